/*
 * Builds the movements tab: an empty command row, the two applied-rate captions, the grid with its
 * counters and hints, and the entry-mode box with its periodicity choices. The grid and the tab
 * work on one MovimentiModel, either owned by the tab or lent by the caller. Radio button changes
 * end in sceltoTipoInserimento, which reads the buttons and passes mode and month step to the
 * grid. Counter updates asked for by the grid come back through AggiornaContatoriMovimenti, which
 * takes its texts from the model. The constructor installs default grid actions, which a later
 * ImpostaAzioni on the grid is meant to replace.
 */
#include "case_form/ui/SchedaMovimenti.h"

#include "case_form/CasoAperto.h"
#include "case_form/ScritturaMovimenti.h"
#include "case_form/ui/CampiNumerici.h"
#include "case_form/ui/CorrezioneDataFinale.h"

#include "ledger/Calendario.h"

#include "foundation/Globali.h"
#include "foundation/ui/FinestraFiglia.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace case_form {
namespace {

// Indexed like m_optIncremento and the captions in the constructor, so the three must keep the
// same order: index 3 is "Quattro mesi" and gives 4, index 4 is "Sei mesi" and gives 6.
constexpr int kMesiIncremento[] = {1, 2, 3, 4, 6, 12};

// Manual topics of the tab's help buttons.
constexpr int kArgomentoInserimento = 2289;
constexpr int kArgomentoMovimenti = 2292;

// A help button on the corner of a frame, over the blanks its caption begins with.
QToolButton *aiutoDelRiquadro(QGroupBox *riquadro, int numero, int argomento)
{
    // The frame is the button's parent, so it deletes the button and the position below is
    // relative to the frame's corner.
    QToolButton *b = figlie::CreaPulsanteAiuto(Globali(), argomento, riquadro);
    b->setObjectName(QStringLiteral("imgHelp%1").arg(numero));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(20, 20);
    b->move(6, 0);
    b->raise();
    return b;
}

// With the buttons shown, "Periodicità" gets ten blanks before it and one after; with them hidden,
// one blank on each side.
QString didascalia(const QString &testo, bool bMostraPulsantiAiuto)
{
    // Ten blanks leave room for the help button at the frame's corner.
    return (bMostraPulsantiAiuto ? QString(10, u' ') : QStringLiteral(" ")) + testo + u' ';
}

} // namespace

// Makes a model that the tab owns and frees.
SchedaMovimenti::SchedaMovimenti(QWidget *parent) : SchedaMovimenti(std::make_unique<MovimentiModel>(), nullptr, parent) {}

// The model is only referred to, never owned, so it must outlive the tab.
SchedaMovimenti::SchedaMovimenti(MovimentiModel &model, QWidget *parent) : SchedaMovimenti(nullptr, &model, parent) {}

// One of the two arguments must be non-null, and a given model wins over an owned one. The
// initialisers rely on m_proprio being declared before m_model: the owned model has to be in place
// before the reference is bound to it.
SchedaMovimenti::SchedaMovimenti(std::unique_ptr<MovimentiModel> proprio, MovimentiModel *model, QWidget *parent)
    : QWidget(parent), m_proprio(std::move(proprio)), m_model(model ? *model : *m_proprio)
{
    setObjectName(QStringLiteral("SchedaMovimenti"));
    auto *principale = new QVBoxLayout(this);

    // Left empty here; the layout holds the top row for commands added from outside through
    // areaComandi().
    m_areaComandi = new QHBoxLayout;
    principale->addLayout(m_areaComandi);

    auto *tassi = new QHBoxLayout;
    m_lblTassoApplicato = new QLabel(this);
    m_lblTassoApplicato->setObjectName(QStringLiteral("lblTassoApplicato"));
    m_lblTassoApplicato_Deb = new QLabel(this);
    m_lblTassoApplicato_Deb->setObjectName(QStringLiteral("lblTassoApplicato_Deb"));
    for (QLabel *l : {m_lblTassoApplicato, m_lblTassoApplicato_Deb}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    tassi->addWidget(new QLabel(QStringLiteral("Tasso creditorio:"), this));
    tassi->addWidget(m_lblTassoApplicato);
    tassi->addSpacing(24);
    tassi->addWidget(new QLabel(QStringLiteral("Tasso debitorio:"), this));
    tassi->addWidget(m_lblTassoApplicato_Deb);
    tassi->addStretch();
    principale->addLayout(tassi);

    m_fraMovimenti = new QGroupBox(this);
    m_fraMovimenti->setObjectName(QStringLiteral("fraVisualizzazioneMovimenti"));
    auto *movimenti = new QVBoxLayout(m_fraMovimenti);
    m_griglia = new GrigliaMovimenti(m_model, m_fraMovimenti);
    // The stretch of 1 gives spare height to the grid rather than to the counters and hints under
    // it.
    movimenti->addWidget(m_griglia, 1);
    auto *sotto = new QGridLayout;
    m_lblCapitali = new QLabel(m_fraMovimenti);
    m_lblCapitali->setObjectName(QStringLiteral("lblMov_Capitali"));
    m_lblPagamenti = new QLabel(m_fraMovimenti);
    m_lblPagamenti->setObjectName(QStringLiteral("lblMov_Pagamenti"));
    sotto->addWidget(m_lblCapitali, 0, 0);
    sotto->addWidget(m_lblPagamenti, 1, 0);
    const char *const istruzioni[] = {
        "Confermare con i tasti TAB o INVIO",
        "Per inserire una nuova riga premere due volte INVIO sulla colonna \"Causale\"",
        "Per generare movimenti ripetitivi periodici: tasto cursore in basso",
        "Per verificare il superamento dei tassi soglia andare al quadro\n"
        "\"dettaglio dei conteggi\" o stampare il prospetto dei calcoli",
    };
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(QString::fromUtf8(istruzioni[i]), m_fraMovimenti);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #000080;"));
        // Fills two rows column by column beside the counters, which hold column 0: hints 0 and 1
        // go to column 1, hints 2 and 3 to column 2.
        sotto->addWidget(l, i % 2, 1 + i / 2);
    }
    sotto->setColumnStretch(0, 2);
    sotto->setColumnStretch(1, 3);
    sotto->setColumnStretch(2, 4);
    movimenti->addLayout(sotto);
    principale->addWidget(m_fraMovimenti, 1);

    m_frame7 = new QGroupBox(this);
    m_frame7->setObjectName(QStringLiteral("Frame7"));
    auto *procedura = new QHBoxLayout(m_frame7);
    auto *modi = new QVBoxLayout;
    m_optTipoInserimento[0] = new QRadioButton(QStringLiteral("Inserimento libero"), m_frame7);
    m_optTipoInserimento[1] = new QRadioButton(
        // On two lines: in one the tab would be wider than a 1024-pixel screen.
        QStringLiteral("Modalità di inserimento facilitato per movimenti d'importo ripetitivo\n(Per es.: più "
                       "cambiali, ratei di stipendi, pensioni, differenze retributive)"),
        m_frame7);
    for (int i = 0; i < 2; ++i) {
        m_optTipoInserimento[size_t(i)]->setObjectName(QStringLiteral("optTipoInserimento%1").arg(i));
        InvioComeTab(m_optTipoInserimento[size_t(i)]);
        modi->addWidget(m_optTipoInserimento[size_t(i)]);
        // A change of choice sends toggled from both the button switched on and the one switched
        // off, so the slot ignores the signal's argument and reads the buttons themselves.
        connect(m_optTipoInserimento[size_t(i)], &QRadioButton::toggled, this, &SchedaMovimenti::sceltoTipoInserimento);
    }
    modi->addStretch();
    procedura->addLayout(modi, 1);
    // A separate parent for the six periodicity buttons matters: Qt makes radio buttons exclusive
    // among siblings, so placed directly in m_frame7 they would clear the entry-mode choice.
    m_frmPeriodicita = new QGroupBox(m_frame7);
    m_frmPeriodicita->setObjectName(QStringLiteral("frmPeriodicita"));
    auto *periodi = new QGridLayout(m_frmPeriodicita);
    const char *const nomi[] = {"Un mese", "Due mesi", "Tre mesi", "Quattro mesi", "Sei mesi", "Un anno"};
    for (int i = 0; i < 6; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(nomi[i]), m_frmPeriodicita);
        o->setObjectName(QStringLiteral("optIncremento%1").arg(i));
        InvioComeTab(o);
        // Three rows by two columns, filled downwards: index 3, "Quattro mesi", lands at row 0,
        // column 1.
        periodi->addWidget(o, i % 3, i / 3);
        connect(o, &QRadioButton::toggled, this, &SchedaMovimenti::sceltoTipoInserimento);
        m_optIncremento[size_t(i)] = o;
    }
    procedura->addWidget(m_frmPeriodicita);
    principale->addWidget(m_frame7);

    m_imgHelp[0] = aiutoDelRiquadro(m_frame7, 27, kArgomentoInserimento);
    // The periodicity frame is disabled in free entry; its help stays at hand, on the frame
    // around it, over the corner of the periodicity frame.
    m_imgHelp[1] = aiutoDelRiquadro(m_frame7, 29, kArgomentoInserimento);
    // The layout places the periodicity frame later, and moves it again on resizing; the filter
    // lets help button 29 follow it.
    m_frmPeriodicita->installEventFilter(this);
    m_imgHelp[2] = aiutoDelRiquadro(m_fraMovimenti, 31, kArgomentoMovimenti);

    // This already fires sceltoTipoInserimento, so the grid and all the radio buttons must exist
    // by now.
    m_optTipoInserimento[0]->setChecked(true);
    m_optIncremento[0]->setChecked(true);
    ImpostaMostraPulsantiAiuto(true);
    sceltoTipoInserimento();

    connect(m_griglia, &GrigliaMovimenti::contatoriDaAggiornare, this, &SchedaMovimenti::AggiornaContatoriMovimenti);

    // Until the case window says otherwise: the ledger of the program's state, and the
    // correction of the open case's final date.
    AzioniGriglia azioni;
    azioni.ScriviMovimenti = [](MovimentiModel &m) { ScriviMovimentiScal(Globali(), m); };
    azioni.CorreggiDataFinale = [this](const QDate &proposta) {
        MovimentiModel &m = m_model;
        // Looked up when the correction is requested, not when the tab is built, so it is the case
        // open at that moment. The inner callback keeps its own copy of it but refers to the
        // model, which must still exist when the callback runs.
        const std::optional<CasoPerScaglioni> caso = CasoAperto();
        ApriCorrezioneDataFinale(this, ledger::TestoData(proposta), m.Contesto().datDataInizio,
                                 [&m, caso](const QString &testo) {
                                     // With no open case, or one without a writer for the final
                                     // date, only the model below receives the date.
                                     if (caso && caso->ScriviDataFinale)
                                         caso->ScriviDataFinale(testo);
                                     m.ImpostaDataFinale(ledger::LeggiData(testo));
                                 });
    };
    m_griglia->ImpostaAzioni(std::move(azioni));
    AggiornaContatoriMovimenti();
}

// The rate captions are filled only here, so they stay blank until a first context arrives.
void SchedaMovimenti::ImpostaContesto(const ContestoGriglia &contesto)
{
    m_model.ImpostaContesto(contesto);
    m_lblTassoApplicato->setText(contesto.creditore.lblTassoApplicato);
    m_lblTassoApplicato_Deb->setText(contesto.debitore.lblTassoApplicato);
}

bool SchedaMovimenti::eventFilter(QObject *o, QEvent *e)
{
    // The filter only watches: the event still goes on to the frame through the base class's
    // answer.
    if (o == m_frmPeriodicita && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
        // Button and frame are both children of m_frame7, so their positions share one origin: a
        // frame at (300, 20) puts the button at (306, 20). As siblings they can overlap, hence the
        // raise.
        m_imgHelp[1]->move(m_frmPeriodicita->pos() + QPoint(6, 0));
        m_imgHelp[1]->raise();
    }
    return QWidget::eventFilter(o, e);
}

// Takes the button's number, not an array index; a number other than 27, 29 or 31 gives nullptr.
QToolButton *SchedaMovimenti::imgHelp(int i) const
{
    switch (i) {
    case 27: return m_imgHelp[0];
    case 29: return m_imgHelp[1];
    case 31: return m_imgHelp[2];
    default: return nullptr;
    }
}

void SchedaMovimenti::ImpostaMostraPulsantiAiuto(bool mostra)
{
    // Stored before the counters are refreshed at the end, because that call reads the flag to get
    // the movements frame's caption, the one title not set here.
    m_bMostraPulsantiAiuto = mostra;
    for (QToolButton *b : m_imgHelp)
        b->setVisible(mostra);
    m_frame7->setTitle(didascalia(QStringLiteral("Procedura di inserimento"), mostra));
    m_frmPeriodicita->setTitle(didascalia(QStringLiteral("Periodicità"), mostra));
    AggiornaContatoriMovimenti();
}

void SchedaMovimenti::AggiornaContatoriMovimenti()
{
    // The flag goes to the model because the model composes the whole frame caption, which depends
    // on whether the help button is shown.
    const ContatoriMovimenti c = m_model.AggiornaContatoriMovimenti(m_bMostraPulsantiAiuto);
    m_fraMovimenti->setTitle(c.strDidascalia);
    m_lblCapitali->setText(c.strCapitali);
    m_lblPagamenti->setText(c.strPagamenti);
}

ModoInserimento SchedaMovimenti::modoInserimento() const
{
    // Only the second button is asked, so with neither checked, as early in construction, the mode
    // is free entry.
    return m_optTipoInserimento[1]->isChecked() ? ModoInserimento::Facilitato : ModoInserimento::Libero;
}

int SchedaMovimenti::mesiIncremento() const
{
    for (int i = 0; i < 6; ++i)
        if (m_optIncremento[size_t(i)]->isChecked())
            return kMesiIncremento[i];
    // Reached while no periodicity is checked yet, as when the constructor checks the entry mode
    // first; the step is then 1 month.
    return kMesiIncremento[0];
}

void SchedaMovimenti::sceltoTipoInserimento()
{
    const bool facilitato = modoInserimento() == ModoInserimento::Facilitato;
    m_frmPeriodicita->setEnabled(facilitato);
    for (QRadioButton *o : m_optIncremento)
        o->setEnabled(facilitato);
    // The month step is passed in free entry too; disabling the buttons does not clear the choice,
    // so returning to assisted entry finds the same periodicity.
    m_griglia->ImpostaModoInserimento(modoInserimento(), mesiIncremento());
}

} // namespace case_form
