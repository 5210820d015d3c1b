#pragma once

// The quick devaluation calculator and its result window, each in two modes: a child of the
// main window (Devalutazione, RisultatoDevalutazione, preview StampaDevalutazione) or modal
// dialogs opened from the case window with F12 (DevalutazioneModale, RisultatoDevalutazioneModale,
// StampaDevalutazioneModale).
//
// The calculator reads its fields into DatiDevalutazione and calls CalcolaDevalutazione; the
// result window keeps the RisultatoDevalutazione it was given, so the report, the Word document
// and the reasoned text describe the calculation shown even after the calculator was edited or
// closed. Nothing is written to the archive.

#include "quick_tools/Devalutazione.h"
#include "quick_tools/ui/CampiRapidi.h"

#include <QTimer>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

enum class ModoFinestra { Figlia, Modale };

class Devalutazione : public FinestraRapida
{
    Q_OBJECT
public:
    Devalutazione(StatoGlobale &g, ModoFinestra modo, QWidget *parent = nullptr);

    ModoFinestra modo() const { return m_modo; }

    CampoData *txtDataInizio;
    CampoData *txtDataFine;
    CampoImporto *txtSommaE;
    CampoImporto *txtSomma;
    std::array<QRadioButton *, quick_tools::kNumeroOpzioniIndice> optIndice;
    QPushButton *cmdMenu[2];

    // Where the reference tables come from (tests give their own).
    std::function<ledger::DatiRiferimento()> caricaRiferimenti;

    // The commands, as the buttons run them.
    void Calcola();
    // The inputs as the fields hold them.
    quick_tools::DatiDevalutazione LeggiDati() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

    // Checks a date field (both are checked on leaving); false when the focus must stay in it.
    bool VerificaCampo(QWidget *campo) override;

private:
    ModoFinestra m_modo;
    QString m_strValutaCorrente; // "Lire", "Euro" or empty: the field that drives the other
};

class RisultatoDevalutazione : public FinestraRapida
{
    Q_OBJECT
public:
    RisultatoDevalutazione(StatoGlobale &g, ModoFinestra modo, QWidget *parent = nullptr);

    // Writes the whole window from a result (data frame, indices, warning, values).
    void Mostra(const quick_tools::RisultatoDevalutazione &risultato);
    const quick_tools::RisultatoDevalutazione &risultato() const { return m_risultato; }

    QLabel *lblDataInizio, *lblDataFine, *lblSomma, *lblIndice;
    QLineEdit *txtIndiceInizio, *txtIndiceFine, *txtCoeffCorrezione;
    QLabel *lblPeriodoInizio, *lblPeriodoFine, *lblIndiceNonCorretto;
    QLabel *lblCapitaleAttuale, *lblValoreDevalutato, *lblPercDevalutazione;
    QLineEdit *txtValoreAttualeE, *txtValoreAttuale, *txtValoreDevalutatoE, *txtValoreDevalutato;
    QPushButton *cmdMenu[3];
    QTimer Timer1;
    bool bLampeggio = false;

    // Opens a file with the desktop (the reasoned text); tests record it instead.
    std::function<bool(const QString &percorso)> apriFile;

    void VisualizzaStampa();
    void CreaTestoMotivazione();
    void StampaConWord();
    void Lampeggia();

private:
    ModoFinestra m_modo;
    quick_tools::RisultatoDevalutazione m_risultato;
};

// The calculator as a child of the main window, brought forward when already open.
void MostraDevalutazione(QMdiArea *area, StatoGlobale &g);
