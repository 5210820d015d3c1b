#pragma once

// The case window "Calcolo completo - Inserimento dei dati della pratica n. ...": a modal dialog in
// which one case is entered, calculated, reviewed, printed and saved. A header frame with the case
// number and parties and the commands "Ann&otazioni sulla pratica", "&Registra" and "C&hiudi", a
// banner for an implied-rate case, and five tabs:
//   0 "Inserimento dati giuridici"            the legal-data wizard (SchedaDatiGiuridici)
//   1 "Pagamenti e/o Nuovi Capitali"          the movements grid (SchedaMovimenti), the calculate
//                                             button and, in an implied-rate case, the yellow
//                                             button that finds the rate
//   2 "Riepilogo rivalutazione ed interessi"  the accounting summary in Lire and Euro
//   3 "Dettaglio dei conteggi"                each period line by line
//   4 "Stampe"                                the print route and the three reports
//
// Everything it does is ModelloPratica's and ComandiPratica's: the window reads its controls into
// the model before a command and shows what comes back. Every change of tab, by the user or by a
// command, goes through the commands' plan first (a refused switch leaves the tab where it is).
//
// Keys: F1 the manual (topic 2240), Ctrl+S the print-route preferences, Esc and the title-bar box
// "C&hiudi" (with its questions), F2 to F10 the program's function keys, F11 and F12 without a
// shift key the quick revaluation and the quick devaluation.

#include "case_form/ComandiPratica.h"

#include "case_entry/CasoAperto.h"

#include "foundation/Globali.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace case_entry {
class SchedaDatiGiuridici;
}
namespace case_reports {
class PulsantiStampe;
}

namespace case_form {

class SchedaMovimenti;
class RichiesteDatiPratica;

class DatiPratica : public QDialog
{
    Q_OBJECT
public:
    // `pannelloTasti`: the main window's status-bar panel of the keys (nothing: none).
    DatiPratica(StatoGlobale &g, case_entry::CasoAperto &caso, QLabel *pannelloTasti = nullptr,
                QWidget *parent = nullptr);
    ~DatiPratica() override;

    // The load: false, after its message, when the case cannot be opened (the window must not
    // show).
    bool Carica(const AperturaPratica &apertura);

    ModelloPratica &modello() { return *m_modello; }
    ComandiPratica &comandi() { return *m_comandi; }


    // Controls, named as the rest of the program names them.
    QTabWidget *SftTabs = nullptr;
    case_entry::SchedaDatiGiuridici *schedaDatiGiuridici = nullptr;
    SchedaMovimenti *schedaMovimenti = nullptr;
    QPushButton *cmdMenu(int i) const;
    QLabel *lblTestata(int i) const { return m_lblTestata.at(size_t(i)); }
    QLabel *pctTassoUsura = nullptr;
    QPushButton *cmdCalcoloTassoUsura2 = nullptr;
    QLabel *lblCalcoloTassoUsura = nullptr;
    // Summary tab.
    QLabel *lblTitolo = nullptr;
    QLineEdit *txtImporto(int i) const { return m_txtImporto.at(size_t(i)); }
    QLineEdit *txtImportoE(int i) const { return m_txtImportoE.at(size_t(i)); }
    QLabel *lblCapitali = nullptr, *lblInteressi = nullptr, *lblMaturati = nullptr, *lblPercInteressi = nullptr,
           *lblRivalutazione = nullptr, *lblPercRivalutazione = nullptr, *Label44 = nullptr, *lblVersamenti = nullptr,
           *Label42 = nullptr, *lblDiCui = nullptr;
    // Detail tab.
    QLineEdit *Text(int i) const { return m_text.at(size_t(i)); }
    QLineEdit *TextE(int i) const { return m_textE.at(size_t(i)); }
    QLabel *Label(int i) const { return m_label.at(size_t(i)); }
    QLabel *lblPeriodoMovimento = nullptr, *lblValutaCapitale = nullptr, *lblValutaMovimento = nullptr,
           *lblMessaggio = nullptr;
    // Print tab.
    QRadioButton *optStampe(int i) const { return m_optStampe.at(size_t(i)); }
    QPushButton *cmdPulsante(int i) const;
    case_reports::PulsantiStampe *pulsantiStampe() const { return m_stampe; }
    // The window's help buttons outside the legal-data panels, by their number: 26 the tabs,
    // 27, 29, 31 the payments tab, 32 the summary, 33 the detail, 34 to 36 the reports.
    QToolButton *imgHelp(int i) const;
    // The window's status line ("Pratica registrata alle 16:12:05").
    QLabel *StatusBar() const { return m_stato; }

    void reject() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class RichiesteDatiPratica;

    QWidget *creaTestata();
    QWidget *creaPagamenti();
    QWidget *creaRiepilogo();
    QWidget *creaDettaglio();
    QWidget *creaStampe();
    void collega();
    void aggiorna();
    void aggiornaRiepilogo();
    void aggiornaDettaglio();
    void selezionaScheda(int i);
    void leggiControlli();
    void fuoco(const QString &controllo);
    void cellaAttiva(int riga, int colonna);
    void chiudi();
    void posiziona();
    void comando(int indice);

    StatoGlobale &m_g;
    QLabel *m_pannelloTasti;
    QLabel *m_stato = nullptr;
    std::unique_ptr<RichiesteDatiPratica> m_richieste;
    std::unique_ptr<ModelloPratica> m_modello;
    std::unique_ptr<ComandiPratica> m_comandi;
    std::array<QLabel *, 8> m_lblTestata{};
    std::array<QPushButton *, 17> m_cmdMenu{};
    std::array<QLineEdit *, kRigheSituazione> m_txtImporto{};
    std::array<QLineEdit *, kRigheSituazione> m_txtImportoE{};
    std::array<QLineEdit *, kBoxDettaglio> m_text{};
    std::array<QLineEdit *, kBoxDettaglio> m_textE{};
    std::array<QLabel *, kLabelDettaglio> m_label{};
    std::array<QRadioButton *, 2> m_optStampe{};
    case_reports::PulsantiStampe *m_stampe = nullptr;
    QToolButton *m_imgHelp26 = nullptr, *m_imgHelp32 = nullptr, *m_imgHelp33 = nullptr;
    QWidget *m_shpMessaggio = nullptr;
    QWidget *m_shape4 = nullptr;
    bool m_interno = false;     // the tab is changed by the commands
    bool m_chiusa = false;
    bool m_mostrata = false;
    bool m_attivata = false;    // the first activation has run
    int m_tastoConModificatori = 0; // F11 or F12 pressed with Shift, Ctrl or Alt, until released
};

// The case window over the open case, modally, on the case whose header the caller has just
// confirmed ("Nuovo", "Modifica" or "Duplica"); with bStampaDirettamente the window calculates the
// case and ends on the print tab. The case lists and the main window open cases through it.
void ApriPratica(const QString &strStato, const QString &strChiavePratica, bool bStampaDirettamente,
                 QWidget *parent = nullptr);

// "Nuova pratica": the open case reset, the header of a new case, then the case window.
void CreaNuovaPratica(QWidget *parent = nullptr);

} // namespace case_form
