#pragma once

// "Opzioni Tasso Euribor" (the creditor side) or "Opzioni Tasso Euribor debitore": how the Euribor
// rate of one side of the open case is taken: the tenor, the rule that picks the fixing date and
// the day basis. The case window's wizard opens it from its rate-kind panels (18 creditor, 26
// debtor) when "Tasso Euribor" is chosen:
//
//     richieste.opzioniEuribor = [finestra](Lato lato, const ledger::OpzioniEuribor &attuali) {
//         return rate_tables::ChiediOpzioniEuribor(finestra, lato == Lato::Debitore, attuali);
//     };
//
// "&Conferma" answers the three texts (SceltaEuribor: the lists' own texts, "360" or "365");
// "C&hiudi", Esc and the close box answer nothing and the side keeps its options. Enter in the
// lists and on the basis options moves on as Tab does. No function keys.

#include "foundation/Globali.h"
#include "ledger/PraticaCorrente.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rate_tables {

class OpzioniTassoEuribor : public QDialog
{
    Q_OBJECT
public:
    OpzioniTassoEuribor(StatoGlobale &g, bool bEuriborDebitore, const ledger::OpzioniEuribor &opzioni,
                        QWidget *parent = nullptr);

    bool bEuriborDebitore() const { return m_bEuriborDebitore; }
    // What "&Conferma" wrote; nothing before it, or when the dialog closed another way.
    const std::optional<ledger::OpzioniEuribor> &risposta() const { return m_risposta; }

    QComboBox *cboTipoTasso() const { return m_cboTipoTasso; }
    QComboBox *cboFrequenzaMovimento() const { return m_cboFrequenzaMovimento; }
    QRadioButton *optGiorni(int i) const { return m_optGiorni[i]; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }
    QLabel *imgHelp() const { return m_imgHelp; }

    void Conferma();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    bool m_bEuriborDebitore;
    std::optional<ledger::OpzioniEuribor> m_risposta;
    QComboBox *m_cboTipoTasso;
    QComboBox *m_cboFrequenzaMovimento;
    QRadioButton *m_optGiorni[2] = {};
    QPushButton *m_cmdMenu[2] = {};
    QLabel *m_imgHelp;
    bool m_aperta = false;
};

// The dialog, modally over the window given, on one side's options (bEuriborDebitore: the debtor
// side's): what "&Conferma" wrote, or nothing.
std::optional<ledger::OpzioniEuribor> ChiediOpzioniEuribor(QWidget *parent, bool bEuriborDebitore,
                                                           const ledger::OpzioniEuribor &attuali);
// The same on the side's record itself: true when "&Conferma" changed it.
bool ModificaOpzioniEuribor(QWidget *parent, bool bEuriborDebitore, ledger::OpzioniEuribor &opzioni);

} // namespace rate_tables
