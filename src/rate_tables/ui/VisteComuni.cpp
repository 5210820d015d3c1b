/*
 * Supplies the read-only rate views with buttons, a status line, window placement, grid behaviour
 * and print routes. Placement looks a window up by its object name, so callers must set that name
 * first. The grid helpers expect a view that already has its model: one leaves a listener that
 * refits the columns, the other scrolls once per call. Each print route asks PercorsoWord whether
 * to export through Word or to open a preview.
 */
#include "rate_tables/ui/VisteComuni.h"

#include "foundation/report/IstanzeAnteprima.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ElenchiViste.h"
#include "rate_tables/EsportazioniWordViste.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/ui/StampeProgramma.h"
#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ui/Comune.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace rate_tables {

QPushButton *PulsanteVista(const QString &testo, int indice, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QStringLiteral("cmdMenu%1").arg(indice));
    b->setAutoDefault(false);
    // The minimum grows from the text's own size hint, multiplied before the integer division: a
    // hint of 80 by 24 gives 100 by 36.
    b->setMinimumSize(b->sizeHint().width() * 5 / 4, b->sizeHint().height() * 3 / 2);
    return b;
}

QLabel *RigaStato(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("StatusBar"));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    return l;
}

void PosizionaVista(QWidget &w, double fl, double fa, CentraturaVista centratura)
{
    if (centratura == CentraturaVista::Esatta) {
        finestre::Posiziona(w, w.objectName(), fl, fa);
        return;
    }
    if (RipristinaPosizioneFinestra(w, w.objectName(), MemoriaFinestreProgramma()))
        return;
    const QScreen *s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    // Without any screen a fixed area stands in, so the shares below still give a usable size.
    const QRect a = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    w.resize(QSize(int(a.width() * fl), int(a.height() * fa)).expandedTo(w.minimumSizeHint()));
    CentraFinestra(w);
}

void PosizionaDialogoQuota(QWidget &w, double fl, double fa, CentraturaVista centratura)
{
    if (RipristinaPosizioneFinestra(w, w.objectName(), MemoriaFinestreProgramma()))
        return;
    const QScreen *s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect a = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    // The share is only a starting size: at 0.5 of a 1000-pixel width it gives 500, but a layout
    // hint of 620 wins. The resize comes before the centring, which needs the final size.
    w.resize(QSize(int(a.width() * fl), int(a.height() * fa)).expandedTo(w.sizeHint()).expandedTo(w.minimumSize()));
    if (centratura == CentraturaVista::SopraIlCentro)
        CentraFinestra(w);
    else
        w.move(a.x() + (a.width() - w.width()) / 2, a.y() + (a.height() - w.height()) / 2);
}

namespace {

// Refits the columns whenever the model resets or the viewport changes size. The view is its
// parent and deletes it. It connects to the model the view has at construction, so setModel must
// come first.
class AdattatoreColonne : public QObject
{
public:
    explicit AdattatoreColonne(QTableView *v) : QObject(v), m_v(v)
    {
        // Interactive sections keep the widths that adatta sets; a stretched last section would
        // take the spare pixels for itself.
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        v->horizontalHeader()->setStretchLastSection(false);
        v->viewport()->installEventFilter(this);
        connect(v->model(), &QAbstractItemModel::modelReset, this, &AdattatoreColonne::adatta);
    }

    void adatta()
    {
        const int n = m_v->model() ? m_v->model()->columnCount() : 0;
        // Leaving here also keeps the divisions by n below away from zero.
        if (n == 0)
            return;
        QList<int> naturali;
        int totale = 0;
        for (int c = 0; c < n; ++c) {
            // The cast is needed because QTableView makes sizeHintForColumn protected while its
            // base leaves it public; the virtual call still reaches the table's version.
            const int w = std::max(m_v->horizontalHeader()->sectionSizeHint(c), static_cast<const QAbstractItemView *>(m_v)->sizeHintForColumn(c));
            naturali << w;
            totale += w;
        }
        const int resto = std::max(0, m_v->viewport()->width() - totale);
        // The first resto % n columns take one pixel more, so the widths add up exactly: 50, 60
        // and 70 in a viewport of 200 leave 20, and become 57, 67 and 76.
        for (int c = 0; c < n; ++c)
            m_v->setColumnWidth(c, naturali.at(c) + resto / n + (c < resto % n ? 1 : 0));
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            adatta();
        // The resize is only observed; returning true would keep it from the viewport.
        return false;
    }

private:
    QTableView *m_v;
};

} // namespace

void AdattaColonne(QTableView *griglia)
{
    (new AdattatoreColonne(griglia))->adatta();
}

void MostraDallaRiga(QTableView *griglia, int primaRiga)
{
    if (!griglia->model() || griglia->model()->rowCount() == 0)
        return;
    if (primaRiga <= 0) {
        griglia->scrollToTop();
        return;
    }
    // A row past the end becomes the last one: 50 asked of 10 rows gives row 9.
    const int riga = std::min(primaRiga, griglia->model()->rowCount() - 1);
    // The scroll range follows a reload only at the next layout: bring it up to date first.
    griglia->doItemsLayout();
    griglia->scrollTo(griglia->model()->index(riga, 0), QAbstractItemView::PositionAtTop);
}

void StampaIndici(QWidget *parent, const QString &strTitoloSerie, const QList<AnnoIndici> &anni,
                  const QList<CoefficienteRaccordo> &coefficienti)
{
    StatoGlobale &g = Globali();
    if (PercorsoWord(g)) {
        AutomazioneWord word(ImpostazioniWordProgramma(g));
        CursoreClessidra();
        const EsitoEsportazioneWord e = EsportaIndiciWord(word, TestiPagina(g), strTitoloSerie, anni, coefficienti);
        // The normal cursor comes back before the outcome is shown, so no message appears under
        // the hourglass.
        CursoreNormale();
        MostraEsitoWord(e.stato, e.strMessaggio);
        return;
    }
    // The preview's lambda captures this list by value, so building the document does not depend
    // on the caller's lists or on this stack frame.
    ElencoIndici elenco{strTitoloSerie, anni, coefficienti, TitoloProspetto(g), RigaUtenteProspetti(g)};
    MostraAnteprimaProgramma(g, QStringLiteral("StampaIndiciISTAT"),
                             [elenco](report::Document &doc) { CreaElencoIndici(doc, elenco); },
                             parent, {finestre::IconaEdizione(g), strTitoloSerie});
}

void StampaEuribor(QWidget *parent, int intAnno, const QList<FixingEuribor> &righe)
{
    StatoGlobale &g = Globali();
    if (PercorsoWord(g)) {
        AutomazioneWord word(ImpostazioniWordProgramma(g));
        CursoreClessidra();
        const EsitoEsportazioneWord e = EsportaEuriborWord(word, TestiPagina(g), intAnno, righe);
        CursoreNormale();
        MostraEsitoWord(e.stato, e.strMessaggio);
        return;
    }
    ElencoEuribor elenco{intAnno, righe, TitoloProspetto(g), RigaUtenteProspetti(g)};
    MostraAnteprimaProgramma(g, QStringLiteral("StampaEuribor"),
                             [elenco](report::Document &doc) { CreaTassiEuribor(doc, elenco); },
                             parent, {finestre::IconaEdizione(g)});
}

} // namespace rate_tables
