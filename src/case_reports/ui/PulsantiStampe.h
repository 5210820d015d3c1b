#pragma once

// The three report buttons of the case window's tab "Stampe" (cmdPulsante 0 summary, 1 concise,
// 2 analytic), as a widget the tab holds. It knows nothing of the case window: what it needs
// comes through CollegamentiStampe, filled by the window that holds it.
//
// A click: the record of the case is captured (after the tab's replay), the dispatch chooses the
// report and searches an implied rate again, then the preview window is shown modally or the
// Word document is filled, saved and opened; notices and errors are shown to the user. The
// analytic report in Word shows its progress with an "Annulla" button (Esc), checked between
// periods.

#include "case_reports/DatiStampa.h"
#include "case_reports/Prospetti.h"
#include "case_reports/Stampe.h"

#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/word/AutomazioneWord.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QPushButton;
class QToolButton;

namespace case_reports {

struct CollegamentiStampe
{
    // The record of the case after the tab's replay; nothing: the click does nothing.
    std::function<std::optional<DatiStampaPratica>()> cattura;
    // optStampe(0) (the Word document) is selected.
    std::function<bool()> percorsoWord;
    // An implied rate found again: the case window writes it into its conventional rate and the
    // rate cells of the movements grid.
    std::function<void(const ledger::EsitoTassoRicavato &)> applicaTassoRicavato;
    // Shows the preview window `istanza` ("StampaSintetica" ...) modally over the document the
    // builder writes. Unset: the program's window of that instance (MostraAnteprimaProgramma's
    // options: the exported-reports folder, the stored placement, the manual topic, the keys).
    std::function<void(const QString &istanza, const CreaProspetto &builder)> apriAnteprima;
    // Templates folder, documents folder and the desktop's opener of a saved document.
    std::function<ImpostazioniWord()> impostazioniWord;
    // Unset: MsgAttenzione and MsgErrore.
    std::function<void(const QString &)> msgAttenzione;
    std::function<void(const QString &)> msgErrore;
};

class PulsantiStampe : public QWidget
{
    Q_OBJECT
public:
    explicit PulsantiStampe(CollegamentiStampe collegamenti, QWidget *parent = nullptr);
    ~PulsantiStampe() override;

    QPushButton *cmdPulsante(int i) const { return m_pulsanti.at(size_t(i)); }
    // The help button beside report button i (icons 34, 35, 36 of the window), each opening the
    // manual at its report; shown only while the preference "MostraPulsantiAiuto" holds.
    QToolButton *imgHelp(int i) const { return m_imgHelp.at(size_t(i)); }
    void ImpostaMostraPulsantiAiuto(bool mostra);
    // The click of cmdPulsante(i).
    void cmdPulsante_Click(int i);

protected:
    // The progress of the analytic report in Word: a progress dialog whose "Annulla" (or Esc)
    // stops the export before the next period. A test puts its own answer in place.
    virtual AvanzamentoStampa avanzamentoAnalitico(int totale);

private:
    void attenzione(const QString &testo) const;
    void errore(const QString &testo) const;
    void anteprima(const DatiStampaPratica &dati, TipoProspetto prospetto);
    void word(const DatiStampaPratica &dati, const SceltaStampa &scelta);

    CollegamentiStampe m_collegamenti;
    std::array<QPushButton *, 3> m_pulsanti{};
    std::array<QToolButton *, 3> m_imgHelp{};
    std::unique_ptr<QProgressDialog> m_avanzamento;
};

} // namespace case_reports
