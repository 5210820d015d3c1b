#pragma once

// The Lire/Euro converter: a child of the main window (Conversione) or a modal dialog
// (ConversioneModale). Typing in one field converts into the other at 1936,27; the copy command
// puts one sentence stating both amounts (optionally in words) on the clipboard.

#include "quick_tools/LireEuro.h"
#include "quick_tools/ui/CampiRapidi.h"

class QCheckBox;
class QPushButton;

class Conversione : public FinestraRapida
{
    Q_OBJECT
public:
    Conversione(StatoGlobale &g, bool bModale, QWidget *parent = nullptr);

    CampoImporto *txtLire;
    CampoImporto *txtEuro;
    QCheckBox *chkLettere;
    QPushButton *cmdCopia;

    void Copia();
    quick_tools::CampoAttivo campoAttivo() const { return m_strCampoAttivo; }

protected:
    void Caricamento() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    quick_tools::CampoAttivo m_strCampoAttivo = quick_tools::CampoAttivo::Nessuno;
};

// MostraConvertitore of the function keys, the menu item and the tool button: "Modeless" shows
// the child of the main window (the open one brought forward), anything else a new modal one.
void MostraConvertitoreQuickTools(const QString &strModo);
