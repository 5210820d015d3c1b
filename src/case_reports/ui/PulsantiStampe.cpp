#include "case_reports/ui/PulsantiStampe.h"

#include "case_reports/TestiProspetti.h"

#include "foundation/Globali.h"
#include "foundation/report/IstanzeAnteprima.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/ui/FinestraFiglia.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/StampeProgramma.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>

namespace case_reports {

PulsantiStampe::PulsantiStampe(CollegamentiStampe collegamenti, QWidget *parent)
    : QWidget(parent), m_collegamenti(std::move(collegamenti))
{
    // The access keys avoid the letters of the case window's header buttons ("&Registra",
    // "Ann&otazioni", "C&hiudi"), which stay on show beside this tab.
    const char *testi[] = {"Prospetto r&iepilogativo", "Prospetto &sintetico", "Prospetto &analitico"};
    const char *suggerimenti[] = {"Situazione contabile e sintesi dei movimenti",
                                  "Prospetto sintetico del conteggio, periodo per periodo",
                                  "Prospetto analitico di ogni periodo del conteggio"};
    // The manual's page of each report.
    const int argomenti[] = {2297, 2298, 2299};
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(testi[i]), this);
        b->setObjectName(QStringLiteral("cmdPulsante%1").arg(i));
        b->setToolTip(QString::fromUtf8(suggerimenti[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPulsante_Click(i); });
        riga->addWidget(b);
        m_pulsanti[size_t(i)] = b;
        QToolButton *aiuto = figlie::CreaPulsanteAiuto(Globali(), argomenti[i], this);
        aiuto->setObjectName(QStringLiteral("imgHelp%1").arg(34 + i));
        riga->addWidget(aiuto);
        m_imgHelp[size_t(i)] = aiuto;
    }
}

void PulsantiStampe::ImpostaMostraPulsantiAiuto(bool mostra)
{
    for (QToolButton *b : m_imgHelp)
        b->setVisible(mostra);
}

PulsantiStampe::~PulsantiStampe() = default;

void PulsantiStampe::attenzione(const QString &testo) const
{
    if (m_collegamenti.msgAttenzione)
        m_collegamenti.msgAttenzione(testo);
    else
        MsgAttenzione(testo);
}

void PulsantiStampe::errore(const QString &testo) const
{
    if (m_collegamenti.msgErrore)
        m_collegamenti.msgErrore(testo);
    else
        MsgErrore(testo);
}

void PulsantiStampe::cmdPulsante_Click(int i)
{
    if (!m_collegamenti.cattura)
        return;
    const std::optional<DatiStampaPratica> dati = m_collegamenti.cattura();
    if (!dati)
        return;
    const bool bWord = m_collegamenti.percorsoWord && m_collegamenti.percorsoWord();
    const PreparazioneStampa p = PreparaStampa(i, bWord, *dati);
    if (p.tassoRicavato && m_collegamenti.applicaTassoRicavato)
        m_collegamenti.applicaTassoRicavato(*p.tassoRicavato);
    if (!p.stampa()) {
        attenzione(p.strMessaggio);
        return;
    }
    if (p.scelta.bWord)
        word(*dati, p.scelta);
    else
        anteprima(*dati, p.scelta.prospetto);
}

void PulsantiStampe::anteprima(const DatiStampaPratica &dati, TipoProspetto prospetto)
{
    const QString istanza = IstanzaProspetto(prospetto);
    // Each click builds the report afresh from the record, in a window released on closing.
    const CreaProspetto builder = [&dati, prospetto](report::Document &doc) { CreaProspettoPratica(doc, dati, prospetto); };
    if (m_collegamenti.apriAnteprima) {
        m_collegamenti.apriAnteprima(istanza, builder);
        return;
    }
    // The program's own window: its folder for the saved files, its placement, its help and keys.
    std::optional<OpzioniAnteprima> o = OpzioniAnteprimaProgramma(Globali(), istanza, {});
    if (!o) {
        errore(QStringLiteral("Finestra di stampa non prevista: %1").arg(istanza));
        return;
    }
    // Saved files are named as the case's Word documents are ("Analitico pratica 1-2026 ..."),
    // so that the file tells which case it holds.
    o->strPrefisso = NomeDocumentoProspetto(prospetto, dati.pratica) + u' ';
    o->msgAttenzione = [this](const QString &t) { attenzione(t); };
    o->msgErrore = [this](const QString &t) { errore(t); };
    EseguiAnteprima(*o, builder, this, [this](const QString &t) { errore(t); });
}

AvanzamentoStampa PulsantiStampe::avanzamentoAnalitico(int totale)
{
    m_avanzamento = std::make_unique<QProgressDialog>(QStringLiteral("Stampa del prospetto analitico in corso..."),
                                                      QStringLiteral("Annulla"), 0, totale, this);
    m_avanzamento->setWindowTitle(TitoloMessaggi());
    m_avanzamento->setWindowModality(Qt::WindowModal);
    m_avanzamento->setMinimumDuration(500);
    m_avanzamento->setValue(0);
    QProgressDialog *dialogo = m_avanzamento.get();
    return [dialogo](int fatti, int) {
        dialogo->setValue(fatti);
        // The user's Annulla (or Esc) is seen between two periods.
        QCoreApplication::processEvents();
        return !dialogo->wasCanceled();
    };
}

void PulsantiStampe::word(const DatiStampaPratica &dati, const SceltaStampa &scelta)
{
    if (!m_collegamenti.impostazioniWord) {
        errore(MessaggioErroreWord(static_cast<int>(word::ErrorCode::OutputFolder),
                                   QStringLiteral("Nessuna cartella per i documenti Word.")));
        return;
    }
    AutomazioneWord automazione(m_collegamenti.impostazioniWord());
    AvanzamentoStampa avanzamento;
    if (scelta.prospetto == TipoProspetto::Analitico)
        avanzamento = avanzamentoAnalitico(dati.numeroRisultati());
    EsitoStampaWord esito;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        esito = EseguiStampaWord(automazione, dati, scelta, avanzamento);
        QApplication::restoreOverrideCursor();
    }
    m_avanzamento.reset();
    const bool salvato = MostraEsitoWord(
        esito.esportazione, [this](const QString &t) { attenzione(t); }, [this](const QString &t) { errore(t); });
    if (salvato && esito.bInterrottaDallUtente) {
        // The document of the periods written so far came up in front: the case window comes back
        // before it says that the user stopped the export.
        QWidget *finestra = window();
        finestra->raise();
        finestra->activateWindow();
        attenzione(QString::fromUtf8(kStampaInterrotta));
    }
}

} // namespace case_reports
