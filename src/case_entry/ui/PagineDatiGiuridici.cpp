/*
 * Turns each legal-data panel into a page of controls and ties those controls to the wizard
 * controller. A change made by the user runs comando: the pages are read into the record, a
 * handler of the controller runs, and the pages are written again from the result. A rate or date
 * the rules refuse stays out of the record, and ConfermaModifica runs the same checks as leaving a
 * box, but reports the outcome. The factory at the end picks the page for a panel index and hands
 * each one the same controller.
 */
#include "case_entry/ui/PagineDatiGiuridici.h"

#include "case_entry/GestoriRisposte.h"
#include "case_entry/ui/CampiPannelli.h"

#include "foundation/Globali.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace case_entry {
namespace {

// Gives the control name for a side: "txtTasso1" stays as it is for the creditor and becomes
// "txtTasso1_Deb" for the debtor. These names are also what the controller receives in
// SelezionaOpzione and LasciaTasso, so changing one here changes what the wizard is asked about.
QString nomeLato(const char *base, Lato lato)
{
    return QString::fromLatin1(base) + (lato == Lato::Debitore ? QStringLiteral("_Deb") : QString());
}

// Climbs from the widget through its parents to the tab that holds it. Null when the page stands
// outside a tab; comando then reads and shows that page alone.
SchedaDatiGiuridici *schedaDi(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *s = qobject_cast<SchedaDatiGiuridici *>(p))
            return s;
    return nullptr;
}

// A handler of the wizard run for a page's control: the tab's controls read first, the answer
// shown after. While a box is being left, or an option chosen with the arrow keys (the key moves
// the focus after the click), the focus cannot move at once: it moves once the event has ended.
template <typename F> void comando(PaginaPannello *pagina, ControlloreDatiGiuridici &w, F &&f, bool differito = false)
{
    // The suspension spans the reading, the handler and the showing. Without it, writing the final
    // date into its box would raise textChanged and start a second command inside this one;
    // PaginaData tests Sospesa() for that.
    CasellaPannello::Sospendi(true);
    SchedaDatiGiuridici *s = schedaDi(pagina);
    // All pages are read, not just the one that changed, so that the handler decides on what the
    // user sees in the whole tab.
    if (s)
        s->LeggiPagine();
    else
        pagina->Leggi(w.ingressi());
    VistaWizard v = f();
    std::optional<QString> fuoco;
    // The swap empties v.fuoco as it fills the local one, so the tab's Mostra finds no focus
    // request in the view and the move is left to the timer below. When the command is not
    // deferred and there is a tab, the request stays in the view and the local one stays empty.
    if (differito)
        std::swap(fuoco, v.fuoco);
    if (s) {
        s->Mostra(v);
    } else {
        pagina->Mostra(w.ingressi());
        if (v.fuoco)
            fuoco = v.fuoco;
    }
    CasellaPannello::Sospendi(false);
    if (fuoco) {
        // The name is looked up on this page only. If it belongs to a control of another page, the
        // result is null and the focus stays where it is.
        if (QWidget *c = pagina->Controllo(*fuoco)) {
            // The control is also the context of the timer: if it is destroyed before the event
            // loop comes round, the call is dropped instead of reaching a dead pointer. The text
            // is selected so that typing replaces it.
            QTimer::singleShot(0, c, [c] {
                c->setFocus(Qt::OtherFocusReason);
                if (auto *e = qobject_cast<QLineEdit *>(c))
                    e->selectAll();
            });
        }
    }
}

// Leaving a rate box, or confirming its panel: the wizard's check of every number box. False when
// the text is refused (the message shown, the box kept as typed with the focus back).
bool lasciaTasso(PaginaPannello *pagina, ControlloreDatiGiuridici &w, const CasellaTasso *casella, bool differito)
{
    // comando runs the lambda before it returns, so the flag captured by reference holds the
    // verdict by the time it is read. The view is asked for after LasciaTasso, so that it reflects
    // what the check did.
    bool accettato = true;
    comando(pagina, w, [&] {
        accettato = w.LasciaTasso(casella->objectName(), casella->text());
        return w.Vista();
    }, differito);
    return accettato;
}

// The record's rate shown in the box, unless the box holds a text the rule has not taken: that
// stays for correction.
void mostraTasso(const ControlloreDatiGiuridici &w, CasellaTasso *casella, num::Currency tasso)
{
    if (w.TassoAccettato(casella->objectName(), casella->text()))
        casella->MostraValore(tasso.toDouble());
}

// A visible rate box holding a text the rule has not taken.
bool tassoInSospeso(const ControlloreDatiGiuridici &w, const CasellaTasso *casella)
{
    // isHidden() speaks of the box itself, not of its parents: a box on a page that is not the one
    // on top still counts, where isVisible() would be false for it and let a refused text go
    // unnoticed.
    return !casella->isHidden() && !w.TassoAccettato(casella->objectName(), casella->text());
}

// The box's rate into the record when the rule takes it.
void leggiTasso(const ControlloreDatiGiuridici &w, const CasellaTasso *casella, num::Currency &tasso)
{
    // When the text is refused the record keeps the rate it had, so a half-typed number never
    // reaches a calculation through here.
    if (const std::optional<num::Currency> t = w.TassoAccettato(casella->objectName(), casella->text()))
        tasso = *t;
}

// Enter presses "&Avanti" once the key event has ended.
void invioDifferito(PaginaPannello *pagina)
{
    QMetaObject::invokeMethod(pagina, &PaginaPannello::invio, Qt::QueuedConnection);
}

bool tastoInvio(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    // The keypad's Enter carries KeypadModifier, which is not in the excluded set, so it counts
    // like Return. With Ctrl, Alt or Shift held, the key is left to whoever else wants it.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// The label goes to the end of the body's layout, so a page asks its question before it adds any
// control.
QLabel *domanda(PaginaPannello *p, const QString &testo)
{
    auto *d = new QLabel(testo, p->corpo());
    d->setWordWrap(true);
    QFont f = d->font();
    f.setBold(true);
    d->setFont(f);
    p->layoutCorpo()->addWidget(d);
    return d;
}

// The texts hold accented letters, as in "Sì", and are decoded as UTF-8. Their order in the list
// becomes the numbering of the options.
QStringList voci(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *v : l)
        out << QString::fromUtf8(v);
    return out;
}

// The rows of the category grid.
class ModelloCategorie : public QAbstractTableModel
{
public:
    enum Colonne { IDCategoria, Categoria, NumeroColonne };
    using QAbstractTableModel::QAbstractTableModel;

    void Imposta(const QList<VoceCategoria> &righe)
    {
        // Mostra calls this after each command, mostly with the same rows. A reset makes the view
        // lose its current row and selection, so it is done only when the list really differs.
        if (righe == m_righe)
            return;
        beginResetModel();
        m_righe = righe;
        endResetModel();
    }
    const QList<VoceCategoria> &righe() const { return m_righe; }

    // A table has no children: for a valid parent both counts are 0, as Qt's item views expect of
    // a flat model.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_righe.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : NumeroColonne; }
    QVariant data(const QModelIndex &i, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || !i.isValid())
            return {};
        // The row is used unchecked: indexes come from this model and are void after a reset, so
        // the row lies within m_righe.
        const VoceCategoria &v = m_righe.at(i.row());
        return i.column() == IDCategoria ? QVariant(v.IDCategoria) : QVariant(v.Categoria);
    }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return sezione == IDCategoria ? QStringLiteral("IDCategoria") : QStringLiteral("Categoria");
    }

private:
    QList<VoceCategoria> m_righe;
};

} // namespace

// ---- option panels ----------------------------------------------------------------------------

PaginaScelta::PaginaScelta(ControlloreDatiGiuridici &w, int indice, const QString &testo, const QString &nome,
                           const QStringList &elenco, Gruppo gruppo, bool avanza, QWidget *parent)
    : PaginaOpzioni(indice, testo, nome, elenco, std::move(gruppo), parent), m_w(w), m_avanza(avanza)
{
    // Every click is the wizard's: it takes the selection and, for the groups that act, runs
    // their handler.
    for (int i = 0; i < elenco.size(); ++i)
        connect(opzione(i), &QRadioButton::clicked, this,
                [this, nome, i] { comando(this, m_w, [&] { return m_w.SelezionaOpzione(nome, i); }, true); });
}

// Replaces the filter of PaginaOpzioni and calls the one of PaginaPannello, skipping the class
// between. That one would emit invio at once and for Enter with any modifier; here the signal is
// queued and a modified Enter passes through.
bool PaginaScelta::eventFilter(QObject *o, QEvent *e)
{
    if (tastoInvio(e)) {
        // A group that does not move on leaves the key to the radio button, and from there to the
        // widgets above it.
        if (!m_avanza)
            return false;
        invioDifferito(this);
        return true;
    }
    return PaginaPannello::eventFilter(o, e);
}

PaginaTipoTasso::PaginaTipoTasso(ControlloreDatiGiuridici &w, int indice, Lato lato, QWidget *parent)
    : PaginaScelta(w, indice, QStringLiteral("Tasso di interessi legale o altri tassi?"), nomeLato("optTipoTasso", lato),
                   voci({"Tasso legale", "Altri tassi", "Tasso mora commerciale ex D.Lgs. n. 231/2002"}),
                   [lato](IngressiPannelli &in) -> GruppoOpzioni & { return in.lato(lato).optTipoTasso; }, true, parent),
      m_lato(lato)
{
    m_riga = new QLabel(corpo());
    m_riga->setObjectName(nomeLato("lblTassoAnnuale", lato));
    // A long line wraps instead of widening the case window.
    m_riga->setWordWrap(true);
    QFont f = m_riga->font();
    f.setBold(true);
    m_riga->setFont(f);
    // The base class has filled the body with the question, three options and a stretch, five
    // items, so count() - 1 is 4: the line lands under the options and the stretch stays last.
    // Appended at the end, it would be pushed to the bottom of the page.
    layoutCorpo()->insertWidget(layoutCorpo()->count() - 1, m_riga);
}

void PaginaTipoTasso::Mostra(const IngressiPannelli &in)
{
    PaginaScelta::Mostra(in);
    // The text is the wizard's result and is only shown, so this page needs no Leggi of its own.
    m_riga->setText(in.lato(m_lato).lblTassoAnnuale);
}

PaginaTassoVF::PaginaTassoVF(ControlloreDatiGiuridici &w, int indice, Lato lato, QWidget *parent)
    : PaginaScelta(w, indice, QStringLiteral("Il tasso d'interesse convenzionale è variabile o fisso?"),
                   nomeLato("optTassoVF", lato),
                   voci({"Tassi variabili (liberi o fissati da Autorità terze)", "Tasso fisso",
                         "Tassi variabili a scaglioni indicati da utente (tipo c/c bancario)"}),
                   [lato](IngressiPannelli &in) -> GruppoOpzioni & { return in.lato(lato).optTassoVF; }, true, parent),
      m_lato(lato)
{
    auto *riga = new QHBoxLayout;
    m_etichetta = new QLabel(corpo());
    m_etichetta->setObjectName(nomeLato("lblTasso1", lato));
    m_tasso = new CasellaTasso(corpo());
    m_tasso->setObjectName(nomeLato("txtTasso1", lato));
    m_tasso->setMaximumWidth(90);
    m_etichetta->setBuddy(m_tasso);
    m_percento = new QLabel(QStringLiteral("%"), corpo());
    m_percento->setObjectName(nomeLato("lblPercentoTasso1", lato));
    riga->addWidget(m_etichetta);
    riga->addWidget(m_tasso);
    riga->addWidget(m_percento);
    riga->addStretch();
    // Placed before the stretch that ends the option group, so the rate sits right under the
    // options.
    layoutCorpo()->insertLayout(layoutCorpo()->count() - 1, riga);
    // The signal arrives while the focus is on its way out of the box, hence the deferred form.
    // The verdict is not needed here: a refused text shows up later through NumeroInSospeso.
    connect(m_tasso, &CasellaPannello::lasciata, this, [this] { lasciaTasso(this, m_w, m_tasso, true); });
    connect(m_tasso, &CasellaPannello::invio, this, [this] { invioDifferito(this); });
}

void PaginaTassoVF::Mostra(const IngressiPannelli &in)
{
    PaginaScelta::Mostra(in);
    const IngressiLato &l = in.lato(m_lato);
    // Option 1 is "Tasso fisso", the only one that needs a rate typed on this page. With 0, 2 or
    // no choice (-1) the label, the box and the percent sign are hidden together.
    const bool fisso = l.optTassoVF.scelta == 1;
    m_etichetta->setText(l.lblTasso1);
    m_etichetta->setVisible(fisso);
    m_tasso->setVisible(fisso);
    m_percento->setVisible(fisso);
    // The box is filled even while hidden, so it already holds the record's rate when the user
    // switches to the fixed one.
    mostraTasso(m_w, m_tasso, l.txtTasso1);
}

void PaginaTassoVF::Leggi(IngressiPannelli &in) const
{
    PaginaScelta::Leggi(in);
    // A hidden box is read as well. It does no harm to the record: Mostra has put the record's own
    // rate there, and a text the rule refuses is not taken.
    leggiTasso(m_w, m_tasso, in.lato(m_lato).txtTasso1);
}

bool PaginaTassoVF::NumeroInSospeso() const { return tassoInSospeso(m_w, m_tasso); }

bool PaginaTassoVF::ConfermaModifica()
{
    // Through the whole tab: the free-rate box of the list's page shows the rate copied before the
    // tab reads its pages again.
    if (m_w.ingressi().lato(m_lato).optTassoVF.scelta == 1)
        return lasciaTasso(this, m_w, m_tasso, false);
    return true;
}

// ---- amounts -----------------------------------------------------------------------------------

PaginaImporto::PaginaImporto(ControlloreDatiGiuridici &w, int indice, QWidget *parent)
    : PaginaPannello(indice, parent), m_w(w), m_nome(indice == 0 ? QStringLiteral("txtCapitale") : QStringLiteral("txtPrecetto"))
{
    // Index 0 is the capital, with the choice of currency beside it; the other index is the
    // precetto, which has the amount alone.
    domanda(this, indice == 0 ? QStringLiteral("Primo capitale puro originario")
                              : QStringLiteral("Importo lordo (con eventuali spese già comprese)"));
    auto *riga = new QHBoxLayout;
    m_simbolo = new QLabel(corpo());
    m_casella = new CasellaImporto(corpo());
    m_casella->setObjectName(m_nome);
    m_casella->setMaximumWidth(200);
    riga->addWidget(m_simbolo);
    riga->addWidget(m_casella);
    // On the other page m_valute stays empty, so the loop in Mostra and the test in eventFilter
    // need no check of the index.
    if (indice == 0) {
        riga->addSpacing(24);
        riga->addWidget(new QLabel(QStringLiteral("Valuta:"), corpo()));
        auto *gruppo = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            auto *r = new QRadioButton(i == 0 ? QStringLiteral("Lire") : QStringLiteral("Euro"), corpo());
            r->setObjectName(QStringLiteral("optValuta%1").arg(i));
            // The id is 0 for lire and 1 for euro, the values optValuta.scelta is compared with in
            // Mostra.
            gruppo->addButton(r, i);
            r->installEventFilter(this);
            m_valute << r;
            riga->addWidget(r);
            // clicked() comes from the user only: the setChecked() calls in Mostra do not raise
            // it, so showing the page cannot choose a currency.
            connect(r, &QRadioButton::clicked, this, [this, i] {
                // The display currency set next is taken from the wizard after the command, not
                // from i, so it follows the currency the wizard actually holds.
                comando(this, m_w, [&] { return m_w.ScegliValuta(i); }, true);
                // The program's display currency follows the case's.
                if (m_w.membri().intValuta == 1)
                    ImpostaValutaEuro(Globali());
                else
                    ImpostaValutaLire(Globali());
            });
        }
    }
    riga->addStretch();
    layoutCorpo()->addLayout(riga);
    layoutCorpo()->addStretch();
    connect(m_casella, &CasellaPannello::lasciata, this, &PaginaImporto::lascia);
    connect(m_casella, &CasellaPannello::invio, this, [this] { invioDifferito(this); });
}

bool PaginaImporto::eventFilter(QObject *o, QEvent *e)
{
    // Enter on a currency option moves on, as it does from the amount beside it.
    if (tastoInvio(e) && m_valute.contains(qobject_cast<QRadioButton *>(o))) {
        invioDifferito(this);
        return true;
    }
    return PaginaPannello::eventFilter(o, e);
}

void PaginaImporto::Mostra(const IngressiPannelli &in)
{
    const bool lire = in.Lire();
    m_simbolo->setText(lire ? QStringLiteral("L.") : m_w.ambiente().strSimboloEuro);
    // The decimals come before the value, because the currency may just have changed: none for
    // lire, two for euro.
    m_casella->ImpostaDecimali(lire ? 0 : 2);
    m_casella->MostraValore(indice() == 0 ? in.txtCapitale : in.txtPrecetto);
    for (int i = 0; i < m_valute.size(); ++i)
        m_valute[i]->setChecked(in.optValuta.scelta == i);
}

// Reads the amount alone. The currency is not taken from the buttons, since their click hands it
// straight to ScegliValuta.
void PaginaImporto::Leggi(IngressiPannelli &in) const
{
    // A text that is no amount stays out of the record: leaving the box says so.
    if (const std::optional<double> v = m_casella->valore())
        (indice() == 0 ? in.txtCapitale : in.txtPrecetto) = *v;
}

// The verdict is dropped: the box is being left already, and what the user has to see comes with
// the view. The name tells the controller which of the two amounts the text belongs to.
void PaginaImporto::lascia()
{
    comando(this, m_w, [&] {
        m_w.LasciaImporto(m_nome, m_casella->text());
        return m_w.Vista();
    }, true);
}

// An empty valore() means the text cannot be read as an amount, the same test that keeps it out of
// the record in Leggi.
bool PaginaImporto::NumeroInSospeso() const { return !m_casella->valore(); }

// The same check as lascia, with two differences: no focus change is under way, so nothing is
// deferred, and the verdict goes back to the caller, who stops on false.
bool PaginaImporto::ConfermaModifica()
{
    bool accettato = true;
    comando(this, m_w, [&] {
        accettato = m_w.LasciaImporto(m_nome, m_casella->text());
        return m_w.Vista();
    });
    return accettato;
}

// ---- dates -------------------------------------------------------------------------------------

PaginaData::PaginaData(ControlloreDatiGiuridici &w, int indice, QWidget *parent) : PaginaPannello(indice, parent), m_w(w)
{
    domanda(this, indice == 2 ? QStringLiteral("Data da cui decorrono interessi e/o rivalutazione")
                              : QStringLiteral("Data finale del calcolo interessi e/o rivalutazione"));
    auto *riga = new QHBoxLayout;
    m_casella = new CasellaData(corpo());
    m_casella->setObjectName(indice == 2 ? QStringLiteral("txtDataInizio") : QStringLiteral("txtDataFine"));
    m_calendario = new QPushButton(QStringLiteral("..."), corpo());
    m_calendario->setObjectName(indice == 2 ? QStringLiteral("cmdCalendario") : QStringLiteral("cmdCalendario2"));
    m_calendario->setToolTip(QStringLiteral("Calendario"));
    // Pressing the button must not take the focus from the date box, which would count as leaving
    // it.
    m_calendario->setFocusPolicy(Qt::NoFocus);
    m_calendario->setMaximumWidth(32);
    riga->addWidget(m_casella);
    riga->addWidget(m_calendario);
    riga->addStretch();
    layoutCorpo()->addLayout(riga);
    layoutCorpo()->addStretch();
    connect(m_calendario, &QPushButton::clicked, m_casella, &CasellaData::ApriCalendario);
    connect(m_casella, &CasellaPannello::lasciata, this, [this] { lascia(); });
    connect(m_casella, &CasellaPannello::invio, this, [this] { invioDifferito(this); });
    // Only the final date is followed while it changes. The initial date, index 2, reaches the
    // wizard's check when the box is left or the page confirmed.
    if (indice == 3) {
        // The final date follows the box as it changes, typed or written by another window.
        connect(m_casella, &QLineEdit::textChanged, this, [this] {
            // Nothing to do while comando is writing the boxes, or while the text is neither empty
            // nor a date, as in the middle of typing. An empty box passes: it is a valid answer
            // meaning no date.
            if (CasellaPannello::Sospesa() || (!m_casella->vuota() && !m_casella->data()))
                return;
            // The same date again starts no command. Two empty optionals compare equal, so an
            // empty box with no date in the record stops here too.
            if (m_casella->data() == m_w.ingressi().txtDataFine)
                return;
            comando(this, m_w, [&] { return m_w.CambiaDataFine(m_casella->data()); });
        });
    }
}

void PaginaData::Mostra(const IngressiPannelli &in)
{
    m_casella->MostraData(indice() == 2 ? in.txtDataInizio : in.txtDataFine);
}

void PaginaData::Leggi(IngressiPannelli &in) const
{
    // A date only: a text that is no date is left to the box's check.
    std::optional<QDate> &d = indice() == 2 ? in.txtDataInizio : in.txtDataFine;
    // Three outcomes: an empty box clears the record's date, a readable date replaces it, and
    // anything else leaves the earlier date in place.
    if (m_casella->vuota())
        d.reset();
    else if (const std::optional<QDate> letta = m_casella->data())
        d = letta;
}

// The text goes to the check as the box displays it, since Leggi has not taken one that is no
// date. The handler connected to lasciata ignores the result; the message and the focus are the
// wizard's business.
bool PaginaData::lascia()
{
    bool accettata = true;
    comando(this, m_w, [&] {
        accettata = indice() == 2 ? m_w.ValidaDataInizio(m_casella->displayText())
                                  : m_w.ValidaDataFine(m_casella->displayText());
        return m_w.Vista();
    }, true);
    return accettata;
}

// Not deferred, unlike lascia: it is called by a command, not by a focus change, and the result
// decides whether that command goes on.
bool PaginaData::ConfermaModifica()
{
    bool accettata = true;
    comando(this, m_w, [&] {
        accettata = indice() == 2 ? m_w.ValidaDataInizio(m_casella->displayText())
                                  : m_w.ValidaDataFine(m_casella->displayText());
        return m_w.Vista();
    });
    return accettata;
}

// ---- the special-rate list ---------------------------------------------------------------------

PaginaListaTassi::PaginaListaTassi(ControlloreDatiGiuridici &w, int indice, Lato lato, QWidget *parent)
    : PaginaPannello(indice, parent), m_w(w), m_lato(lato)
{
    domanda(this, QStringLiteral("Indicare il tipo di tasso da utilizzare:"));
    layoutCorpo()->addWidget(new QLabel(QStringLiteral("(non utilizzabili i tassi non in vigore alle date selezionate)"), corpo()));
    m_lista = new QListWidget(corpo());
    m_lista->setObjectName(nomeLato("lstTasso", lato));
    const QStringList &nomi = w.ambiente().arrNomiTassiDaUtilizzare;
    // value() gives an empty text past the end of the names, so the list has exactly kVociTasso
    // rows whatever the length of the array. Mostra relies on this when it takes item(v) without
    // testing for null.
    for (int v = 0; v < kVociTasso; ++v)
        m_lista->addItem(nomi.value(v));
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->installEventFilter(this);
    layoutCorpo()->addWidget(m_lista, 1);

    m_riquadroLibero = new QWidget(corpo());
    auto *libero = new QHBoxLayout(m_riquadroLibero);
    libero->setContentsMargins(0, 0, 0, 0);
    auto *etichetta = new QLabel(lato == Lato::Creditore ? QStringLiteral("Tasso percentuale creditore:")
                                                         : QStringLiteral("Tasso percentuale debitore:"),
                                 m_riquadroLibero);
    m_libero = new CasellaTasso(m_riquadroLibero);
    m_libero->setObjectName(nomeLato("txtTassoConvenzionale", lato));
    m_libero->setMaximumWidth(90);
    etichetta->setBuddy(m_libero);
    libero->addWidget(etichetta);
    libero->addWidget(m_libero);
    libero->addWidget(new QLabel(QStringLiteral("alla data iniziale"), m_riquadroLibero));
    libero->addStretch();
    // The name is on the strip that holds label, box and trailing text, so that showing or hiding
    // it treats them as one.
    m_riquadroLibero->setObjectName(nomeLato("lblTassoConvenzionale", lato));
    layoutCorpo()->addWidget(m_riquadroLibero);

    m_riga = new QLabel(corpo());
    m_riga->setObjectName(lato == Lato::Creditore ? QStringLiteral("lbl") : QStringLiteral("lbl_Deb"));
    // The prime rate's line after 2004 is longer than a screen is wide: it wraps.
    m_riga->setWordWrap(true);
    QFont f = m_riga->font();
    f.setBold(true);
    m_riga->setFont(f);
    layoutCorpo()->addWidget(m_riga);

    connect(m_lista, &QListWidget::currentRowChanged, this, [this](int riga) {
        // setCurrentRow() in Mostra raises this signal too. Without the flag, showing the page
        // would select the entry again, and that command would show the page once more. A row of
        // -1 means there is no current entry.
        if (m_mostrando || riga < 0)
            return;
        comando(this, m_w, [&] { return m_w.SelezionaVoceTasso(m_lato, riga); });
    });
    connect(m_libero, &CasellaPannello::invio, this, [this] { invioDifferito(this); });
    connect(m_libero, &CasellaPannello::lasciata, this, [this] { lasciaTasso(this, m_w, m_libero, true); });
}

void PaginaListaTassi::Mostra(const IngressiPannelli &in)
{
    const IngressiLato &l = in.lato(m_lato);
    m_mostrando = true;
    for (int v = 0; v < kVociTasso; ++v) {
        QListWidgetItem *it = m_lista->item(v);
        // A disabled entry can be neither selected nor made current by the keys.
        it->setFlags(l.lstTassoAbilitate[std::size_t(v)] ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    }
    // A choice outside the list, -1 included, leaves no entry current. The selection is cleared
    // separately, because the current row and the selected row are two things in an item view.
    if (l.lstTasso >= 0 && l.lstTasso < kVociTasso) {
        m_lista->setCurrentRow(l.lstTasso);
    } else {
        m_lista->setCurrentRow(-1);
        m_lista->clearSelection();
    }
    m_mostrando = false;
    m_riquadroLibero->setVisible(l.txtTassoConvenzionaleVisibile);
    // Filled whether or not the strip is visible, and left alone if the user's text is still
    // waiting for correction.
    mostraTasso(m_w, m_libero, l.txtTassoConvenzionale);
    m_riga->setText(l.lbl);
}

// Reads only the free rate. The chosen entry is already in the wizard's hands, since
// SelezionaVoceTasso ran when the row changed.
void PaginaListaTassi::Leggi(IngressiPannelli &in) const
{
    leggiTasso(m_w, m_libero, in.lato(m_lato).txtTassoConvenzionale);
}

bool PaginaListaTassi::NumeroInSospeso() const
{
    // Here the strip is hidden, not the box, and the box's own isHidden() stays false in that
    // case. Without the first test, a refused text in an invisible box would hold the user on the
    // page with nothing to correct.
    return !m_riquadroLibero->isHidden() && tassoInSospeso(m_w, m_libero);
}

// The record's flag decides, the same one that Mostra uses for the strip. With no free rate asked
// for there is nothing to check and the command may go on.
bool PaginaListaTassi::ConfermaModifica()
{
    if (m_w.ingressi().lato(m_lato).txtTassoConvenzionaleVisibile)
        return lasciaTasso(this, m_w, m_libero, false);
    return true;
}

bool PaginaListaTassi::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_lista && tastoInvio(e)) {
        invioDifferito(this);
        return true;
    }
    return PaginaPannello::eventFilter(o, e);
}

// ---- points and minimum ------------------------------------------------------------------------

PaginaTasso::PaginaTasso(ControlloreDatiGiuridici &w, int indice, const QString &testo, const QString &nome,
                         num::Currency IngressiLato::*campo, Lato lato, QWidget *parent)
    : PaginaPannello(indice, parent), m_w(w), m_campo(campo), m_lato(lato)
{
    // One class serves four panels, the points and the minimum of each side. The question, the
    // control's name and the record field all come from the factory.
    domanda(this, testo);
    auto *riga = new QHBoxLayout;
    m_casella = new CasellaTasso(corpo());
    m_casella->setObjectName(nome);
    m_casella->setMaximumWidth(90);
    riga->addWidget(m_casella);
    riga->addWidget(new QLabel(QStringLiteral("%"), corpo()));
    riga->addStretch();
    layoutCorpo()->addLayout(riga);
    layoutCorpo()->addStretch();
    connect(m_casella, &CasellaPannello::invio, this, [this] { invioDifferito(this); });
    connect(m_casella, &CasellaPannello::lasciata, this, [this] { lasciaTasso(this, m_w, m_casella, true); });
}

void PaginaTasso::Mostra(const IngressiPannelli &in)
{
    // The side picks the IngressiLato and the member pointer picks the field in it: with
    // Lato::Debitore and &IngressiLato::txtPunti this is the debtor's points.
    mostraTasso(m_w, m_casella, in.lato(m_lato).*m_campo);
}

void PaginaTasso::Leggi(IngressiPannelli &in) const
{
    leggiTasso(m_w, m_casella, in.lato(m_lato).*m_campo);
}

// No condition before the check, as on the other rate pages: this box is always on show.
bool PaginaTasso::ConfermaModifica() { return lasciaTasso(this, m_w, m_casella, false); }

bool PaginaTasso::NumeroInSospeso() const { return tassoInSospeso(m_w, m_casella); }

// ---- the operation categories ------------------------------------------------------------------

PaginaCategorie::PaginaCategorie(ControlloreDatiGiuridici &w, int indice, QWidget *parent)
    : PaginaPannello(indice, parent), m_w(w)
{
    domanda(this, QStringLiteral("Categorie di operazioni creditizie (selezionarne una):"));
    auto *modello = new ModelloCategorie(this);
    m_modello = modello;
    m_griglia = new QTableView(corpo());
    m_griglia->setObjectName(QStringLiteral("grdCategorie"));
    m_griglia->setModel(modello);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The identifier stays in the model, where it is part of the row, but the user chooses by the
    // category's text.
    m_griglia->setColumnHidden(ModelloCategorie::IDCategoria, true);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    m_griglia->verticalHeader()->hide();
    // Rows follow the font: a font 16 pixels high gives rows of 22.
    m_griglia->verticalHeader()->setDefaultSectionSize(m_griglia->fontMetrics().height() + 6);
    m_griglia->setWordWrap(false);
    m_griglia->installEventFilter(this);
    layoutCorpo()->addWidget(m_griglia, 1);
    // The view gets its selection model from setModel(), so this connection has to come after it.
    // A later setModel() would bring another one and leave this handler without signals.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &corrente) {
                // Both the reset of the rows and selectRow() in Mostra can move the current row;
                // only a move made by the user is an answer.
                if (m_mostrando || !corrente.isValid())
                    return;
                comando(this, m_w, [&] { return m_w.ScegliCategoria(corrente.row()); });
            });
    // The first click of the two has already made the row current and so chosen the category; the
    // double click only moves on.
    connect(m_griglia, &QTableView::doubleClicked, this, [this] { invioDifferito(this); });
}

void PaginaCategorie::Mostra(const IngressiPannelli &in)
{
    auto *modello = static_cast<ModelloCategorie *>(m_modello);
    m_mostrando = true;
    modello->Imposta(in.righeCategorie);
    // Hidden again after the rows are set, because a model reset makes the header rebuild its
    // sections.
    m_griglia->setColumnHidden(ModelloCategorie::IDCategoria, true);
    // The record keeps the chosen category itself, not its row, so the row is searched for by
    // equality each time. The result is -1 when nothing is chosen or when the category is not
    // among the rows now shown.
    const int riga = in.grdCategorie ? int(modello->righe().indexOf(*in.grdCategorie)) : -1;
    if (riga >= 0) {
        m_griglia->selectRow(riga);
    } else {
        // The current index is cleared along with the selection. If it stayed, a click on that
        // same row would raise no currentRowChanged and the choice would be lost.
        m_griglia->clearSelection();
        m_griglia->setCurrentIndex(QModelIndex());
    }
    m_mostrando = false;
}

bool PaginaCategorie::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_griglia && tastoInvio(e)) {
        invioDifferito(this);
        return true;
    }
    // No search by typing: a letter would make the first category it matches the answer without
    // the user seeing the choice. The arrow keys and the mouse still move the current row.
    if (o == m_griglia && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // "a" and the space bar are printable and stop here. The arrows give no text and Tab gives
        // a control character, so they go on to the grid, as do combinations with Ctrl or Alt.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !k->text().isEmpty()
            && k->text().at(0).isPrint())
            return true;
    }
    return PaginaPannello::eventFilter(o, e);
}

// ---- the factory -------------------------------------------------------------------------------

SchedaDatiGiuridici::FabbricaPagine FabbricaPagineDatiGiuridici(ControlloreDatiGiuridici &w)
{
    // The controller is held by reference, here and in each page made, so it must outlive them
    // all. The index counts from 0, one less than the number on the page's badge.
    return [&w](int i, QWidget *parent) -> PaginaPannello * {
        using G = GruppoOpzioni IngressiPannelli::*;
        const auto scelta = [&](const char *testo, const char *nome, QStringList elenco, G g, bool avanza = true) {
            // The accessor is kept by the page and used long after this call has ended, so it
            // captures the member pointer by value. The helper itself may capture by reference, as
            // it is used only during the call.
            return new PaginaScelta(w, i, QString::fromUtf8(testo), QString::fromLatin1(nome), elenco,
                                    [g](IngressiPannelli &in) -> GruppoOpzioni & { return in.*g; }, avanza, parent);
        };
        // The same question for both sides; the side settles the name of the group and the record
        // it writes to.
        const auto segno = [&](Lato lato) {
            return new PaginaScelta(w, i, QStringLiteral("Il tasso va aumentato, diminuito o deve essere standard?"),
                                    nomeLato("optSegnoTasso", lato), voci({"Standard", "Aumentato", "Diminuito"}),
                                    [lato](IngressiPannelli &in) -> GruppoOpzioni & { return in.lato(lato).optSegnoTasso; },
                                    true, parent);
        };
        const QString punti = QStringLiteral("Di quanti punti percentuali è la variazione?");
        const QString minimo = QStringLiteral("Inserire il tasso minimo");
        const Lato C = Lato::Creditore, D = Lato::Debitore;
        // Panels 15 to 17 and 19 to 21 ask about the creditor's rate, and 23 to 28 repeat them in
        // the same order for the debtor. Panel 18 has no second copy: its answer is one field for
        // both.
        switch (i) {
        case 0:
        case 1: return new PaginaImporto(w, i, parent);
        case 2:
        case 3: return new PaginaData(w, i, parent);
        case 4:
            // The position of a text is the number kept in scelta: "di valuta" is 0 and "di lavoro
            // derivante da rapporti privati" is 7. Inserting or moving a text would change the
            // meaning of the numbers after it, so the order is fixed.
            return scelta("Indicare il tipo (natura giuridica) dei crediti:", "optCredito",
                          voci({"di valuta (solo interessi, event. maggior danno e Tasso Mora BCE)",
                                "di valore (con rivalutazione monetaria)",
                                "di lavoro (rapporti pubblici) maturato entro il 31-12-1994",
                                "di lavoro (rapp. pubblici) maturato dal 01-01-1995 (come di valuta)",
                                "previdenziali o assistenziali maturati entro il 30-12-1991",
                                "previdenziali o assistenziali maturati dal 31-12-1991",
                                "Senza vincoli (tutte le scelte sono possibili)",
                                "di lavoro derivante da rapporti privati"}),
                          &IngressiPannelli::optCredito);
        case 5:
            return scelta("Scegliere se il giorno iniziale del conteggio debba essere o non produttivo di interessi:",
                          "optProduttivo", voci({"Produttivo di interessi", "NON produttivo di interessi"}),
                          &IngressiPannelli::optProduttivo);
        case 6:
            return scelta("Solo interessi o anche maggior danno?", "optSoloInteressi",
                          voci({"Solo interessi (legali - di mora commerciale - convenzionali - speciali)",
                                "Maggior danno (tra interessi legali e svalutazione = ISTAT)",
                                "Maggior danno (tra interessi legali e Titoli Stato ultrannuali = Rendistato)",
                                "Maggior danno (tra interessi legali e Titoli Stato annuali = BOT)"}),
                          &IngressiPannelli::optSoloInteressi);
        case 7:
            // "Sì" comes first and is therefore 0, with "No" as 1: scelta cannot be read as a
            // truth value. Panels 10, 22 and 32 follow the same order.
            return scelta("Si applica la rivalutazione monetaria?", "optRivSuCapitale", voci({"Sì", "No"}),
                          &IngressiPannelli::optRivSuCapitale);
        case 8:
            return scelta("Calcolare gli interessi e/o la rivalutazione", "optRivSuCosa",
                          voci({"Solo sul capitale puro", "Su capitale puro ed anche su accessori"}),
                          &IngressiPannelli::optRivSuCosa);
        case 9:
            // The ampersands mark the letters for the Alt keys: O, M and Z for the first three
            // options. The other texts have none.
            return scelta("Indicare il tipo di indici da utilizzare per la rivalutazione:", "optIndice",
                          voci({"c.d. C&osto della vita (famiglie operai ed impiegati: FOI)",
                                "Indici scala &mobile-sindacali (fino al 31-12-1997)",
                                "Pre&zzi al consumo - (Intera Collettività Nazionale: NIC)",
                                "Prezzi alla produzione di prodotti industriali", "Costo delle costruzioni residenziali",
                                "c.d. Costo della vita (famiglie operai ed impiegati: FOI) Prov. BZ",
                                "Prezzi al consumo Provincia di Bolzano"}),
                          &IngressiPannelli::optIndice);
        case 10:
            return scelta("Alla rivalutazione si aggiungono anche gli interessi?", "optRivPiuInteressi", voci({"Sì", "No"}),
                          &IngressiPannelli::optRivPiuInteressi);
        case 11:
            return scelta("Interessi calcolati sul capitale puro o rivalutato?", "optCapitalePuro",
                          voci({"Capitale puro", "Capitale rivalutato"}), &IngressiPannelli::optCapitalePuro);
        case 12:
            return scelta("Su capitale rivalutato integralmente o via-via?", "optTipoRivalutazione",
                          voci({"Integralmente", "Rivalutato via-via"}), &IngressiPannelli::optTipoRivalutazione);
        case 13:
            return scelta("Integralmente con metodo assoluto o frazionato?", "optMetodo", voci({"Assoluto", "Frazionato"}),
                          &IngressiPannelli::optMetodo);
        case 14:
            return scelta("Via via rivalutata annualmente, mensilmente o dopo 365 giorni?", "optMetodoRivalutazione",
                          voci({"Annualmente", "Mensilmente", "Dopo 365 giorni"}), &IngressiPannelli::optMetodoRivalutazione);
        case 15: return new PaginaTipoTasso(w, i, C, parent);
        case 16: return new PaginaTassoVF(w, i, C, parent);
        case 17: return new PaginaListaTassi(w, i, C, parent);
        case 18:
            return scelta("Calcolo interessi alla decorrenza del cambio del tasso", "optDecorrenzaInteressi",
                          voci({"dal giorno seguente alla data ufficiale del cambio", "nello stesso giorno"}),
                          &IngressiPannelli::optDecorrenzaInteressi);
        case 19: return segno(C);
        // The name and the member pointer must point to the same box. The wizard checks the text
        // under the name while the page stores the rate through the pointer, so a mismatch would
        // check one rate and write another.
        case 20: return new PaginaTasso(w, i, punti, QStringLiteral("txtPunti"), &IngressiLato::txtPunti, C, parent);
        case 21: return new PaginaTasso(w, i, minimo, QStringLiteral("txtTassoMin"), &IngressiLato::txtTassoMin, C, parent);
        case 22:
            return scelta("Inserire un tasso debitore?", "optTassoDebitore", voci({"Sì", "No"}), &IngressiPannelli::optTassoDebitore);
        case 23: return new PaginaTipoTasso(w, i, D, parent);
        case 24: return new PaginaTassoVF(w, i, D, parent);
        case 25: return new PaginaListaTassi(w, i, D, parent);
        case 26: return segno(D);
        case 27: return new PaginaTasso(w, i, punti, QStringLiteral("txtPunti_Deb"), &IngressiLato::txtPunti, D, parent);
        case 28: return new PaginaTasso(w, i, minimo, QStringLiteral("txtTassoMin_Deb"), &IngressiLato::txtTassoMin, D, parent);
        case 29:
            return scelta("Indicare il numero di giorni annuali per il calcolo degli interessi", "optGiorniInAnno",
                          voci({"365 (anno civile)", "360 (anno commerciale)"}), &IngressiPannelli::optGiorniInAnno);
        // The convention of 30 days is option 0 and the actual days are option 1, the reverse of
        // the order in which the question names them.
        case 30:
            return scelta("Scegliere se nei calcoli i mesi vadano calcolati in giorni effettivi, oppure tutti "
                          "convenzionalmente sempre di 30 giorni",
                          "optMesi30Giorni", voci({"Mesi convenzionali di 30 giorni", "Mesi con giorni effettivi"}),
                          &IngressiPannelli::optMesi30Giorni);
        case 31:
            return scelta("Vi è capitalizzazione degli interessi (anatocismo)?", "optCapit",
                          voci({"Nessuna capitalizzazione degli interessi",
                                "Capitalizzazione trimestrale: 31 mar/30 giu/30 set/31 dic",
                                "Capitalizzazione semestrale: 30 giu/31 dic", "Capitalizzazione annuale: 31 dic"}),
                          &IngressiPannelli::optCapit);
        case 32:
            return scelta("Si vuole controllare il livello del tasso-soglia (legge anti usura 108/1996)?", "optTassoUsura",
                          voci({"Sì", "No"}), &IngressiPannelli::optTassoUsura);
        case 33:
            return scelta("In caso di superamento del tasso-soglia", "optSuperamentoSoglia",
                          voci({"Mostra solo un avviso", "Sostituisci il tasso convenzionale con il tasso-soglia"}),
                          &IngressiPannelli::optSuperamentoSoglia);
        case 34: return new PaginaCategorie(w, i, parent);
        // An index with no page here gives null, and the caller has to allow for it.
        default: return nullptr;
        }
    };
}

} // namespace case_entry
