#pragma once

// The rate-bracket editor of one side of the open case: the entry area of one period with its
// four bands above, the list of the periods ("Quadro di riepilogo") below. It renders an
// EditorScaglioni and saves through SalvaScaglioni; "Prosegui / Fine inserimento" saves and
// closes, the close box closes without saving.

#include "case_form/CasoAperto.h"
#include "case_form/EditorScaglioni.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QToolButton;
class QRadioButton;
class QTableWidget;
class StatoGlobale;

namespace campi {
class CampoData;
}

namespace case_form {

class CampoImporto;
class CampoTasso;

class Scaglioni : public QDialog
{
    Q_OBJECT
public:
    // `salvate`: the side's stored rows, read by the opener.
    Scaglioni(StatoGlobale &g, CasoPerScaglioni caso, bool bTassoDebitore,
              const std::vector<RigaScaglioneArchivio> &salvate, QWidget *parent = nullptr);

    const QString &strChiave() const { return m_caso.strChiave; }
    bool bTassoDebitore() const { return m_bTassoDebitore; }
    const EditorScaglioni &editor() const { return m_editor; }

    // For tests.
    campi::CampoData *txtAl() const { return m_txtAl; }
    QLabel *txtDal() const { return m_txtDal; }
    CampoImporto *txtImportoMinimo(int k) const { return m_minimo.at(size_t(k - 1)); }
    CampoImporto *txtImportoMassimo(int k) const { return m_massimo.at(size_t(k - 1)); }
    CampoTasso *txtTasso(int k) const { return m_tasso.at(size_t(k - 1)); }
    QPushButton *cmdSenzaMassimo(int k) const { return m_senzaMassimo.at(size_t(k - 1)); }
    QTableWidget *grdScaglioni() const { return m_lista; }

    void done(int r) override;

    // The commands, as their buttons run them.
    void Prosegui();
    void Annulla();
    void Modifica();
    void Cancella();
    void CancellaTutto();
    void Termina();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool verificaAl();
    // The date and every band's boxes checked, as before each command.
    bool verificaCampi();
    bool prendiCampi();
    void mostra();
    void mostraEsito(const EsitoScaglioni &e);
    void adattaColonne();

    StatoGlobale &m_g;
    CasoPerScaglioni m_caso;
    bool m_bTassoDebitore;
    EditorScaglioni m_editor;
    bool m_alDaVerificare = false;
    bool m_aggiornando = false;
    bool m_prendendoCampi = false;

    QLabel *m_txtDal = nullptr;
    campi::CampoData *m_txtAl = nullptr;
    QToolButton *m_cmdCalendarioAl = nullptr;
    QRadioButton *m_optEuro = nullptr;
    QRadioButton *m_optLire = nullptr;
    std::array<QLabel *, 8> m_segni{};
    std::array<CampoImporto *, kBande> m_minimo{};
    std::array<CampoImporto *, kBande> m_massimo{};
    std::array<QPushButton *, kBande> m_senzaMassimo{};
    std::array<CampoTasso *, kBande> m_tasso{};
    QTableWidget *m_lista = nullptr;
    // Context of the connections whose signals the window's own destruction still sends (it
    // hides the window, and the box with the focus is left): they end here, with the last member.
    QObject m_collegamenti;
};

// The bracket editor of the open case for one side, modally: refused (a warning) when no case
// window holds a case (CasoAperto); a table that cannot be read is reported and nothing opens.
void ApriScaglioni(QWidget *parent, bool bTassoDebitore);
// The same on the case given (the wizard's rate-form panels, which know their case).
void ApriScaglioni(QWidget *parent, const CasoPerScaglioni &caso, bool bTassoDebitore);

} // namespace case_form
