/*
 * Lets the user enter interest-rate brackets by amount, period by period, for one case and one
 * side (creditor or debtor), then saves the whole list to the archive. The rules live in m_editor:
 * handlers pass it what was typed, call one of its operations, redraw everything through mostra()
 * and show the outcome it returned. Commands that read the boxes first go through verificaCampi(),
 * which checks a pending end date and takes typed values in order. Two flags tie this together:
 * m_aggiornando marks widget changes made by code, m_alDaVerificare an end date typed but not yet
 * checked.
 */
#include "case_form/ui/Scaglioni.h"

#include "case_form/ArchivioScaglioni.h"
#include "case_form/ui/CampiNumerici.h"
#include "case_form/ui/CorrezioneDataFinale.h"
#include "case_form/ui/Risposte.h"

#include "ledger/Calendario.h"

#include "main_window/ui/ComuneFinestre.h"

#include "foundation/Globali.h"
#include "foundation/db/Database.h"
#include "schedules/ui/CampoData.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/FinestraFiglia.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace case_form {
namespace {

constexpr char kNomeFinestra[] = "Scaglioni";
constexpr int kArgomentoGuida = 2275;

// The order is shared by the header labels and by the testi array in mostra(), so a new column has
// to be added in all three places. kColonneLista comes last and so equals the number of columns,
// 7.
enum ColonnaLista { kColId, kColDal, kColAl, kColMinimo, kColMassimo, kColTasso, kColValuta, kColonneLista };

QString testoPulsanteSenzaMassimo(bool attivo)
{
    return attivo ? QStringLiteral("Importo massimo\nnon predefinito") : QStringLiteral("Non predefinire\nimporto massimo");
}

QString TestoNessunaPratica()
{
    return QStringLiteral("Gli scaglioni di tasso si inseriscono per la pratica aperta:\r"
                          "aprire prima una pratica.");
}

} // namespace

// The editor is built from m_caso and not from caso, which has been moved from by then. This needs
// m_caso to be declared ahead of m_editor in the class, since members are initialised in
// declaration order.
Scaglioni::Scaglioni(StatoGlobale &g, CasoPerScaglioni caso, bool bTassoDebitore,
                     const std::vector<RigaScaglioneArchivio> &salvate, QWidget *parent)
    : QDialog(parent), m_g(g), m_caso(std::move(caso)), m_bTassoDebitore(bTassoDebitore),
      m_editor(m_caso.datDataInizio, m_caso.datDataFine, salvate)
{
    setObjectName(QString::fromLatin1(kNomeFinestra));
    setWindowIcon(finestre::IconaEdizione(g));
    setWindowTitle(bTassoDebitore ? QStringLiteral("Tasso debitore variabile a scaglioni (tipo c/c bancario)")
                                  : QStringLiteral("Tasso creditore variabile a scaglioni (tipo c/c bancario)"));
    setModal(true);

    auto *principale = new QVBoxLayout(this);

    auto *intestazione = new QHBoxLayout;
    auto *titoli = new QVBoxLayout;
    // The headings of both sides are built every time and bTassoDebitore picks which are visible,
    // so the object names exist in either mode.
    auto *quadro16 = new QLabel(QStringLiteral("Quadro 16 - Inserimento dei tassi creditori (su capitale positivo)"), this);
    quadro16->setObjectName(QStringLiteral("lblQuadro16"));
    auto *nb = new QLabel(QStringLiteral("(N.B.: per inserire i tassi \"debitori\" (per capitale negativo) utilizzare "
                                         "il successivo quadro 23)"),
                          this);
    nb->setObjectName(QStringLiteral("lblNB"));
    auto *quadro23 = new QLabel(QStringLiteral("Quadro 23 - Inserimento dei tassi debitori (su capitale negativo \"in rosso\")"), this);
    quadro23->setObjectName(QStringLiteral("lblQuadro23"));
    for (QLabel *l : {quadro16, quadro23}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    quadro16->setVisible(!bTassoDebitore);
    nb->setVisible(!bTassoDebitore);
    quadro23->setVisible(bTassoDebitore);
    titoli->addWidget(quadro16);
    titoli->addWidget(nb);
    titoli->addWidget(quadro23);
    intestazione->addLayout(titoli, 1);
    auto *imgHelp = new QPushButton(QStringLiteral("?"), this);
    imgHelp->setObjectName(QStringLiteral("imgHelp"));
    imgHelp->setToolTip(QStringLiteral("Guida"));
    imgHelp->setFixedSize(28, 28);
    imgHelp->setAutoDefault(false);
    imgHelp->setFocusPolicy(Qt::NoFocus);
    imgHelp->setVisible(figlie::MostraPulsantiAiuto(g));
    connect(imgHelp, &QPushButton::clicked, this,
            [this] { MostraArgomentoManuale(this, QStringLiteral("main"), kArgomentoGuida); });
    intestazione->addWidget(imgHelp, 0, Qt::AlignTop);
    principale->addLayout(intestazione);

    // Period and currency.
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Periodo: dal"), this));
    // A label and not a field: the start of the period comes from the editor and cannot be typed
    // here.
    m_txtDal = new QLabel(this);
    m_txtDal->setObjectName(QStringLiteral("txtDal"));
    m_txtDal->setFrameShape(QFrame::StyledPanel);
    m_txtDal->setMinimumWidth(90);
    m_txtDal->setStyleSheet(QStringLiteral("color: #808080;"));
    periodo->addWidget(m_txtDal);
    periodo->addWidget(new QLabel(QStringLiteral("al"), this));
    m_txtAl = new campi::CampoData(this);
    m_txtAl->setObjectName(QStringLiteral("txtAl"));
    m_txtAl->setMaximumWidth(110);
    periodo->addWidget(m_txtAl);
    // Tab walks the entry area in reading order; the calendar is reached by Ctrl+F2 or the mouse.
    m_cmdCalendarioAl = campi::PulsanteCalendario(m_txtAl, QStringLiteral("cmdCalendarioAl"), Qt::ClickFocus, this);
    periodo->addWidget(m_cmdCalendarioAl);
    periodo->addSpacing(24);
    periodo->addWidget(new QLabel(QStringLiteral("Valuta"), this));
    m_optEuro = new QRadioButton(QStringLiteral("Euro"), this);
    m_optEuro->setObjectName(QStringLiteral("optValuta0"));
    m_optLire = new QRadioButton(QStringLiteral("Lire"), this);
    m_optLire->setObjectName(QStringLiteral("optValuta1"));
    InvioComeTab(m_optEuro);
    InvioComeTab(m_optLire);
    periodo->addWidget(m_optEuro);
    periodo->addWidget(m_optLire);
    periodo->addStretch();
    principale->addLayout(periodo);

    // The four bands.
    auto *bande = new QGroupBox(QStringLiteral(" Scaglioni di importo "), this);
    auto *griglia = new QGridLayout(bande);
    griglia->addWidget(new QLabel(QStringLiteral("Tassi"), bande), 0, 7, Qt::AlignCenter);
    const QString rosso = QStringLiteral("color: #FF0000;");
    for (int k = 1; k <= kBande; ++k) {
        // Bands are numbered from 1 towards the editor and in the object names, while the widget
        // arrays start from 0. Each band owns two currency labels, 2*i before the minimum and
        // 2*i+1 before the maximum: band 1 has 0 and 1, band 3 has 4 and 5.
        const size_t i = size_t(k - 1);
        griglia->addWidget(new QLabel(QStringLiteral("%1)  da").arg(k), bande), k, 0);
        m_segni[2 * i] = new QLabel(bande);
        griglia->addWidget(m_segni[2 * i], k, 1);
        m_minimo[i] = new CampoImporto(bande);
        m_minimo[i]->setObjectName(QStringLiteral("txtImportoMinimo%1").arg(k));
        m_minimo[i]->setReadOnly(true);
        m_minimo[i]->setFocusPolicy(Qt::NoFocus);
        griglia->addWidget(m_minimo[i], k, 2);
        griglia->addWidget(new QLabel(QStringLiteral("a"), bande), k, 3);
        m_segni[2 * i + 1] = new QLabel(bande);
        griglia->addWidget(m_segni[2 * i + 1], k, 4);
        m_massimo[i] = new CampoImporto(bande);
        m_massimo[i]->setObjectName(QStringLiteral("txtImportoMassimo%1").arg(k));
        m_massimo[i]->ImpostaMassimo(EditorScaglioni::MassimoImporto());
        InvioComeTab(m_massimo[i]);
        griglia->addWidget(m_massimo[i], k, 5);
        // The caption given here lasts only until the first mostra(), which sets it from the
        // band's senzaMassimo.
        m_senzaMassimo[i] = new QPushButton(testoPulsanteSenzaMassimo(false), bande);
        m_senzaMassimo[i]->setObjectName(QStringLiteral("cmdSenzaMassimo%1").arg(k));
        m_senzaMassimo[i]->setAutoDefault(false);
        griglia->addWidget(m_senzaMassimo[i], k, 6);
        m_tasso[i] = new CampoTasso(2, bande);
        m_tasso[i]->setObjectName(QStringLiteral("txtTasso%1").arg(k));
        m_tasso[i]->ImpostaMassimo(EditorScaglioni::TassoMassimo());
        m_tasso[i]->setMaximumWidth(80);
        InvioComeTab(m_tasso[i]);
        griglia->addWidget(m_tasso[i], k, 7);
        griglia->addWidget(new QLabel(QStringLiteral("%"), bande), k, 8);
        m_minimo[i]->setMinimumWidth(150);
        m_massimo[i]->setMinimumWidth(150);
        // The minima follow from the bands below: shown, never typed.
        const QString colore = bTassoDebitore ? rosso : QString();
        m_minimo[i]->setStyleSheet(colore + QStringLiteral("background: #F0F0F0;"));
        if (bTassoDebitore) {
            m_massimo[i]->setStyleSheet(rosso);
            m_tasso[i]->setStyleSheet(rosso);
        }

        // k is captured by value, as the loop variable is gone when the signal arrives. When the
        // editor refuses the amount there is a beep. mostra() runs in both cases, since an
        // accepted maximum can change what other bands show or allow, and a refused one has to
        // give way to the value the editor holds.
        connect(m_massimo[i], &CampoImporto::valoreDigitato, &m_collegamenti, [this, k](num::Currency v) {
            if (!m_editor.ImpostaMassimo(k, v))
                desktop::current().beep();
            mostra();
        });
        connect(m_tasso[i], &CampoTasso::valoreDigitato, &m_collegamenti, [this, k](num::Currency v) {
            if (!m_editor.ImpostaTasso(k, v))
                desktop::current().beep();
            mostra();
        });
        // Pending entries are taken first, so the editor changes the band on top of what the user
        // sees in the boxes. If one of them is refused, the button does nothing.
        connect(m_senzaMassimo[i], &QPushButton::clicked, this, [this, k] {
            if (!verificaCampi())
                return;
            m_editor.SenzaMassimo(k);
            mostra();
        });
    }
    griglia->setColumnStretch(9, 1);
    principale->addWidget(bande);

    auto *comandiPeriodo = new QHBoxLayout;
    auto *cmdProsegui = new QPushButton(QStringLiteral("Prosegui /\nAltro periodo"), this);
    cmdProsegui->setObjectName(QStringLiteral("cmdProsegui"));
    auto *cmdAnnulla = new QPushButton(QStringLiteral("Annulla questo\nperiodo"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    comandiPeriodo->addStretch();
    comandiPeriodo->addWidget(cmdProsegui);
    comandiPeriodo->addWidget(cmdAnnulla);
    principale->addLayout(comandiPeriodo);

    // The list and its commands.
    auto *riepilogo = new QGroupBox(QStringLiteral(" Quadro di riepilogo "), this);
    auto *r = new QHBoxLayout(riepilogo);
    m_lista = new QTableWidget(0, kColonneLista, riepilogo);
    m_lista->setObjectName(QStringLiteral("grdScaglioni"));
    m_lista->setHorizontalHeaderLabels({QStringLiteral("IDScaglione"), QStringLiteral("Dal"), QStringLiteral("Al"),
                                        QStringLiteral("Importo minimo"), QStringLiteral("Importo massimo"),
                                        QStringLiteral("Tasso"), QStringLiteral("Valuta")});
    m_lista->setColumnHidden(kColId, true);
    m_lista->setColumnHidden(kColValuta, true);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->verticalHeader()->setVisible(false);
    r->addWidget(m_lista, 1);
    auto *comandiLista = new QVBoxLayout;
    auto *cmdModifica = new QPushButton(QStringLiteral("Modifica"), riepilogo);
    cmdModifica->setObjectName(QStringLiteral("cmdModifica"));
    auto *cmdCancella = new QPushButton(QStringLiteral("Cancella periodo"), riepilogo);
    cmdCancella->setObjectName(QStringLiteral("cmdCancella"));
    auto *cmdCancellaTutto = new QPushButton(QStringLiteral("Cancella tutto"), riepilogo);
    cmdCancellaTutto->setObjectName(QStringLiteral("cmdCancellaTutto"));
    auto *cmdTermina = new QPushButton(QStringLiteral("Prosegui\nFine inserimento"), riepilogo);
    cmdTermina->setObjectName(QStringLiteral("cmdTermina"));
    // A QPushButton inside a QDialog is auto-default unless told otherwise, and Enter in a field
    // would then click one of these commands.
    for (QPushButton *b : {cmdProsegui, cmdAnnulla, cmdModifica, cmdCancella, cmdCancellaTutto, cmdTermina})
        b->setAutoDefault(false);
    comandiLista->addWidget(cmdModifica);
    comandiLista->addWidget(cmdCancella);
    comandiLista->addWidget(cmdCancellaTutto);
    comandiLista->addStretch();
    comandiLista->addWidget(cmdTermina);
    r->addLayout(comandiLista);
    principale->addWidget(riepilogo, 1);

    // textChanged also fires when mostra() writes the box; without the m_aggiornando test every
    // redraw would mark the date as typed by the user and have it checked again.
    connect(m_txtAl, &QLineEdit::textChanged, &m_collegamenti, [this] {
        if (!m_aggiornando)
            m_alDaVerificare = true;
    });
    connect(m_txtAl, &QLineEdit::editingFinished, &m_collegamenti, [this] {
        // After the focus has moved: a refusal brings it back.
        QTimer::singleShot(0, this, [this] {
            // By the time this runs a command may already have checked the date, for instance when
            // the focus left the box because its button was clicked. The flag is down in that case
            // and the user is not told twice.
            if (m_alDaVerificare)
                verificaAl();
        });
    });
    // After the calendar, which the button opens first.
    connect(m_cmdCalendarioAl, &QToolButton::clicked, this, [this] { verificaAl(); });
    // clicked comes from the user's action only, not from setChecked(), so mostra() can set the
    // two radio buttons without calling back into the editor.
    connect(m_optEuro, &QRadioButton::clicked, this, [this] {
        m_editor.ScegliValuta(ValutaScaglione::Euro);
        mostra();
    });
    connect(m_optLire, &QRadioButton::clicked, this, [this] {
        m_editor.ScegliValuta(ValutaScaglione::Lire);
        mostra();
    });
    connect(m_lista, &QTableWidget::itemSelectionChanged, this, [this] {
        // mostra() clears the selection and refills the table. Without this guard the clearing
        // would reach the editor as Seleziona(-1), and the row that mostra() means to select again
        // at its end would be lost.
        if (m_aggiornando)
            return;
        // A table row number is also the index into m_editor.righe(), because mostra() fills the
        // table in that order; -1 stands for no selection. Sorting the table on its own would
        // break this match.
        const QList<QTableWidgetSelectionRange> s = m_lista->selectedRanges();
        m_editor.Seleziona(s.isEmpty() ? -1 : s.front().topRow());
    });
    connect(cmdProsegui, &QPushButton::clicked, this, &Scaglioni::Prosegui);
    connect(cmdAnnulla, &QPushButton::clicked, this, &Scaglioni::Annulla);
    connect(cmdModifica, &QPushButton::clicked, this, &Scaglioni::Modifica);
    connect(cmdCancella, &QPushButton::clicked, this, &Scaglioni::Cancella);
    connect(cmdCancellaTutto, &QPushButton::clicked, this, &Scaglioni::CancellaTutto);
    connect(cmdTermina, &QPushButton::clicked, this, &Scaglioni::Termina);

    // Chains the widgets one after the other: end date, currency, then maximum and rate of each
    // band. The buttons that drop a maximum come after all the bands, so Tab is not stopped by
    // them while amounts are typed.
    QWidget *precedente = m_txtAl;
    auto segue = [&precedente](QWidget *w) {
        QWidget::setTabOrder(precedente, w);
        precedente = w;
    };
    segue(m_optEuro);
    segue(m_optLire);
    for (size_t i = 0; i < size_t(kBande); ++i) {
        segue(m_massimo[i]);
        segue(m_tasso[i]);
    }
    for (QPushButton *b : m_senzaMassimo)
        segue(b);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdProsegui, cmdAnnulla, m_lista, cmdModifica, cmdCancella,
                                                       cmdCancellaTutto, cmdTermina})
        segue(w);

    // Comes after all the widgets are created, since mostra() touches nearly every one of them.
    mostra();
    finestre::Posiziona(*this, QString::fromLatin1(kNomeFinestra), 0.8, 0.8);
    m_txtAl->setFocus();
}

// Redraws the whole window from the editor's state, and is called after each operation on it. It
// reads from the editor and does not change it; the handlers that would write back are held off by
// m_aggiornando.
void Scaglioni::mostra()
{
    m_aggiornando = true;
    m_txtDal->setText(ledger::TestoData(m_editor.dal()));
    // A date being typed stays in the box until it is checked.
    if (!m_alDaVerificare)
        m_txtAl->setText(m_editor.al());
    m_txtAl->setEnabled(m_editor.alAbilitato());
    m_txtAl->setStyleSheet(m_editor.alAbilitato() ? QString() : QStringLiteral("color: #C0C0C0;"));
    m_cmdCalendarioAl->setEnabled(m_editor.alAbilitato());
    const bool euro = m_editor.valuta() == ValutaScaglione::Euro;
    m_optEuro->setChecked(euro);
    m_optLire->setChecked(!euro);
    // The sign beside the bands follows the currency being entered. An empty configured symbol
    // falls back to the euro sign; lire show L.
    const QString segno = euro ? m_g.strSimboloEuro.isEmpty() ? QStringLiteral("€") : m_g.strSimboloEuro : QStringLiteral("L");
    for (QLabel *s : m_segni)
        s->setText(segno);
    for (int k = 1; k <= kBande; ++k) {
        const size_t i = size_t(k - 1);
        const BandaScaglione &b = m_editor.banda(k);
        for (CampoImporto *c : {m_minimo[i], m_massimo[i]})
            c->ImpostaDecimali(m_editor.decimali());
        m_minimo[i]->ImpostaValore(b.minimo);
        // While the commands take the typed values one by one, the ones not taken yet stay.
        if (!m_prendendoCampi || !m_massimo[i]->Digitato())
            m_massimo[i]->ImpostaValore(b.massimo);
        m_massimo[i]->setEnabled(b.massimoAbilitato);
        if (!m_prendendoCampi || !m_tasso[i]->Digitato())
            m_tasso[i]->ImpostaValore(b.tasso);
        m_tasso[i]->setEnabled(b.tassoAbilitato);
        m_senzaMassimo[i]->setText(testoPulsanteSenzaMassimo(b.senzaMassimo));
        m_senzaMassimo[i]->setEnabled(b.pulsanteAbilitato);
    }

    // Kept apart from segno because each listed row has its own currency: rows in euro may be on
    // show while the bands are set to lire.
    const QString simbolo = m_g.strSimboloEuro.isEmpty() ? QStringLiteral("€") : m_g.strSimboloEuro;
    const std::vector<RigaListaScaglioni> &righe = m_editor.righe();
    m_lista->setUpdatesEnabled(false);
    // Selection is dropped before the rows are replaced and restored from the editor afterwards,
    // so it follows the editor's choice and not the old row position.
    m_lista->clearSelection();
    m_lista->setRowCount(int(righe.size()));
    for (int i = 0; i < int(righe.size()); ++i) {
        const RigaListaScaglioni &x = righe[size_t(i)];
        // The dates appear only on the first row of a period and the other bands of the same
        // period leave them blank. The period therefore cannot be read back from the text of one
        // row.
        const QString testi[kColonneLista] = {
            QString::number(x.IDScaglione),
            x.primaRiga ? ledger::TestoData(x.dal) : QString(),
            x.primaRiga ? ledger::TestoData(x.al) : QString(),
            TestoImportoScaglione(x.minimo, x.valuta, simbolo),
            TestoImportoScaglione(x.massimo, x.valuta, simbolo),
            TestoTassoScaglione(x.tasso),
            x.valuta == ValutaScaglione::Euro ? QStringLiteral("E") : QStringLiteral("L"),
        };
        for (int c = 0; c < kColonneLista; ++c) {
            auto *item = new QTableWidgetItem(testi[c]);
            if (c >= kColMinimo && c <= kColTasso)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // the same rows does not leak.
            m_lista->setItem(i, c, item);
        }
    }
    if (m_editor.selezione() >= 0)
        m_lista->selectRow(m_editor.selezione());
    m_lista->setUpdatesEnabled(true);
    m_aggiornando = false;
}

// Checks the end date in the box if it was typed since the last check, and returns false only when
// the editor answers with a warning. VerificaAl may be called twice: the first call can return a
// question, and the second gets the user's answer and gives the final outcome.
bool Scaglioni::verificaAl()
{
    if (!m_alDaVerificare)
        return true;
    m_editor.ImpostaAl(m_txtAl->text());
    EsitoScaglioni e = m_editor.VerificaAl();
    if (e.tipo == EsitoScaglioni::Tipo::Domanda) {
        const bool si = DomandaSiNo(e.testo, this);
        if (si) {
            // On yes, the correction dialog is given the proposed date. When it hands back a text,
            // the date goes to the case through ScriviDataFinale if one was set, then to this
            // window's copy, then to the editor, so the second VerificaAl works with the new end
            // of the case.
            ApriCorrezioneDataFinale(this, ledger::TestoData(e.dataProposta), m_caso.datDataInizio,
                                     [this](const QString &testo) {
                                         if (m_caso.ScriviDataFinale)
                                             m_caso.ScriviDataFinale(testo);
                                         m_caso.datDataFine = ledger::LeggiData(testo);
                                         m_editor.ImpostaDataFineCaso(m_caso.datDataFine);
                                     });
        }
        e = m_editor.VerificaAl(si);
    }
    // Lowered before mostra(), which leaves the box alone while the flag is up; this way the box
    // shows the date as the editor holds it.
    m_alDaVerificare = false;
    mostra();
    if (e.tipo == EsitoScaglioni::Tipo::Avviso) {
        // Raised again after the redraw, because the date is still refused. Otherwise the next
        // command would find nothing to check and go on with it, as the text has not changed
        // since.
        m_alDaVerificare = true;
        MsgAttenzione(e.testo);
        m_txtAl->setFocus();
        m_txtAl->selectAll();
        return false;
    }
    return true;
}

// The gate in front of the commands that read the boxes: true when the date and every enabled
// amount and rate have been taken by the editor. On false the caller must stop without touching
// the editor.
bool Scaglioni::verificaCampi()
{
    // The bands shown again meanwhile (the date's check, each value taken) keep what the boxes
    // not taken yet hold.
    m_prendendoCampi = true;
    const bool presi = prendiCampi();
    m_prendendoCampi = false;
    return presi;
}

bool Scaglioni::prendiCampi()
{
    if (!verificaAl())
        return false;
    // A band's amount or rate typed and not taken yet: a refusal told first; then every value
    // taken in order, before the command reads them (a band's rate opens once its maximum is in).
    std::vector<CampoNumero *> campi;
    // The order is maximum 1, rate 1, maximum 2, rate 2 and so on, which is the order in which
    // taking one value can open the next.
    for (size_t i = 0; i < size_t(kBande); ++i)
        for (CampoNumero *c : {static_cast<CampoNumero *>(m_massimo[i]), static_cast<CampoNumero *>(m_tasso[i])})
            campi.push_back(c);
    // The first pass stops only on fields whose content is not acceptable, so a wrong rate in band
    // 3 is reported before the values of bands 1 and 2 have been taken.
    for (CampoNumero *c : campi)
        if (c->isEnabled() && !c->Accettabile() && !c->Verifica())
            return false;
    // isEnabled() is asked again at each field's turn: taking a maximum calls mostra(), which can
    // enable the rate right after it. A list of enabled fields made beforehand would skip that
    // rate.
    for (CampoNumero *c : campi)
        if (c->isEnabled() && !c->Verifica())
            return false;
    return true;
}

// The message comes first and the focus moves once it is closed. When both focus requests are set,
// the end date wins over the list.
void Scaglioni::mostraEsito(const EsitoScaglioni &e)
{
    if (e.tipo == EsitoScaglioni::Tipo::Avviso)
        MsgAttenzione(e.testo);
    if (e.fuocoAl) {
        m_txtAl->setFocus();
        m_txtAl->selectAll();
    } else if (e.fuocoLista) {
        m_lista->setFocus();
    }
}

void Scaglioni::Prosegui()
{
    if (!verificaCampi())
        return;
    const EsitoScaglioni e = m_editor.Prosegui();
    // The redraw goes before the focus changes, since it enables or disables the fields and a
    // disabled widget does not accept the focus. It would also undo a selectAll() by setting the
    // text again.
    mostra();
    mostraEsito(e);
    // With the period accepted the cursor goes to the end date, ready for the next one.
    if (e.tipo == EsitoScaglioni::Tipo::Fatto)
        m_txtAl->setFocus();
}

// The typed values are not checked, since they are about to be thrown away. The flag has to be
// lowered before mostra(), or the discarded date would stay in the box.
void Scaglioni::Annulla()
{
    m_editor.Annulla();
    m_alDaVerificare = false;
    mostra();
    m_txtAl->setFocus();
}

void Scaglioni::Modifica()
{
    if (!verificaCampi())
        return;
    const EsitoScaglioni e = m_editor.Modifica();
    mostra();
    mostraEsito(e);
}

void Scaglioni::Cancella()
{
    if (!verificaCampi())
        return;
    // Called without an answer, the editor may return a question instead of acting; the second
    // call carries the answer. The redraw in between shows its current state behind the question
    // box.
    EsitoScaglioni e = m_editor.Cancella();
    mostra();
    if (e.tipo == EsitoScaglioni::Tipo::Domanda)
        e = m_editor.Cancella(DomandaSiNo(e.testo, this));
    mostra();
    mostraEsito(e);
}

// Skips verificaCampi(), so an invalid entry cannot block the clearing. Whatever the answer to the
// question, an unchecked end date in the box is replaced by the editor's.
void Scaglioni::CancellaTutto()
{
    EsitoScaglioni e = m_editor.CancellaTutto();
    if (e.tipo == EsitoScaglioni::Tipo::Domanda)
        e = m_editor.CancellaTutto(DomandaSiNo(e.testo, this));
    m_alDaVerificare = false;
    mostra();
    mostraEsito(e);
}

void Scaglioni::Termina()
{
    if (!verificaCampi())
        return;
    // The pending period is confirmed first; the save goes on whatever that says.
    const EsitoScaglioni e = m_editor.Termina();
    mostra();
    if (e.tipo == EsitoScaglioni::Tipo::Avviso)
        MsgAttenzione(e.testo);
    CursoreClessidra();
    // The failure is only noted inside the handlers and shown after them, once the normal cursor
    // is back, so the hourglass does not stay over the message box.
    std::optional<QString> errore;
    try {
        SalvaScaglioni(m_g.dbArchivio, m_caso.strChiave, m_bTassoDebitore,
                       m_editor.RigheDaSalvare(m_caso.strChiave, m_bTassoDebitore));
    } catch (const db::Error &x) {
        errore = x.message();
    } catch (const std::exception &x) {
        errore = QString::fromUtf8(x.what());
    }
    // The window stays open with everything entered, and the user can try again.
    if (errore) {
        CursoreNormale();
        MsgErrore(QStringLiteral("Non è stato possibile registrare gli scaglioni: restano quelli registrati prima.\r")
                  + *errore);
        return;
    }
    CursoreNormale();
    // Ends in done(), which stores the window's position.
    accept();
}

void Scaglioni::keyPressEvent(QKeyEvent *e)
{
    // The window ends by its commands or its close box only.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject on Escape and lose the brackets not saved yet.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Scaglioni::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Repeated here and on each resize because the widths are shares of the table's viewport,
    // whose width the layout settles.
    adattaColonne();
}

void Scaglioni::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    adattaColonne();
}

void Scaglioni::adattaColonne()
{
    const int w = m_lista->viewport()->width();
    // Two date columns of about a sixth and two amount columns of a quarter; the rate gets the
    // rest less a fixed margin, but never under 40 pixels. For a viewport of 600 that is 100 and
    // 100, 150 and 150, and 100 less the margin for the rate.
    const int data = int(w * 0.16669292);
    const int importo = int(w * 0.25);
    m_lista->setColumnWidth(kColDal, data);
    m_lista->setColumnWidth(kColAl, data);
    m_lista->setColumnWidth(kColMinimo, importo);
    m_lista->setColumnWidth(kColMassimo, importo);
    m_lista->setColumnWidth(kColTasso, std::max(40, w - 2 * data - 2 * importo - 285 / kTwipPerPixel));
}

// Accepting, rejecting and the close box all pass through here, so the position is saved however
// the window ends.
void Scaglioni::done(int r)
{
    finestre::SalvaPosizione(*this, QString::fromLatin1(kNomeFinestra));
    QDialog::done(r);
}

// Opens the editor on the case now open, or tells the user to open one first.
void ApriScaglioni(QWidget *parent, bool bTassoDebitore)
{
    const std::optional<CasoPerScaglioni> caso = CasoAperto();
    if (!caso) {
        MsgAttenzione(TestoNessunaPratica());
        return;
    }
    ApriScaglioni(parent, *caso, bTassoDebitore);
}

void ApriScaglioni(QWidget *parent, const CasoPerScaglioni &caso, bool bTassoDebitore)
{
    // Without a key the editor would write brackets that no case reads.
    if (caso.strChiave.trimmed().isEmpty()) {
        // A key made of blanks counts as missing too.
        MsgAttenzione(TestoNessunaPratica());
        return;
    }
    StatoGlobale &g = Globali();
    std::vector<RigaScaglioneArchivio> salvate;
    try {
        // Read before the window is built: if the archive fails, the editor does not open at all,
        // instead of opening on an empty list that could be taken for the case's real one.
        salvate = CaricaScaglioni(g.dbArchivio, caso.strChiave, bTassoDebitore);
    } catch (const db::Error &e) {
        MsgErrore(e.message());
        return;
    }
    Scaglioni d(g, caso, bTassoDebitore, salvate, parent);
    desktop::current().execDialog(d);
}

} // namespace case_form
