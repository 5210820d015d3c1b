/*
 * Builds the editor of one usury row, with its period, amount range, average rate and operation
 * category, and writes it to the archive. The constructor makes the fields, then one radio button
 * per category, and only then reads the row to modify, because it fills those controls. The
 * position in m_categorie ties everything together: it is the index in optCategorie and the
 * button's id in the group, so the checked id leads straight to the category's archive ID.
 * Registra runs its checks in order, stops at the first that fails, and closes the dialog only
 * after a successful write.
 */
#include "rate_tables/ui/AggUsura.h"

#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/Messaggi.h"
#include "rate_tables/ui/Campi.h"
#include "rate_tables/ui/Comune.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace rate_tables {

namespace {

// The eleven options shown as the list has always shown them (0 to 7, 9, 10, 8), then the rest.
QList<int> ordineSchermo(int n)
{
    QList<int> o;
    // Gives each position below n exactly once, also for a short list: n = 9 gives 0 to 7 and then
    // 8, n = 11 ends with 9, 10, 8, and n = 13 adds 11 and 12 after those.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8})
        if (i < n)
            o << i;
    for (int i = 11; i < n; ++i)
        o << i;
    return o;
}

} // namespace

AggUsura::AggUsura(StatoGlobale &g, std::optional<qint32> lngIDTassoUsura, QWidget *parent)
    : QDialog(parent), m_g(g), m_id(lngIDTassoUsura)
{
    PreparaFinestra(*this, QStringLiteral("AggUsura"), {}, false, false);
    txtDal = NuovoCampoData(this);
    txtDal->setObjectName(QStringLiteral("txtDal"));
    cmdCalendario = PulsanteCalendario(txtDal, QStringLiteral("cmdCalendario"));
    txtAl = NuovoCampoData(this);
    txtAl->setObjectName(QStringLiteral("txtAl"));
    cmdCalendarioAl = PulsanteCalendario(txtAl, QStringLiteral("cmdCalendarioAl"));
    const QString formatoImporto = QStringLiteral("###,###,###,##0.00");
    txtImportoMinimo = new CampoNumero(num::LimiteImporto(2, 999999999999.0), formatoImporto, this);
    txtImportoMinimo->setObjectName(QStringLiteral("txtImportoMinimo"));
    txtImportoMassimo = new CampoNumero(num::LimiteImporto(2, 999999999999.0), formatoImporto, this);
    txtImportoMassimo->setObjectName(QStringLiteral("txtImportoMassimo"));
    txtTasso = new CampoNumero(num::LimiteTasso(3, 999), QStringLiteral("##0.000"), this);
    txtTasso->setObjectName(QStringLiteral("txtTasso"));
    cmdMenu[0] = new QPushButton(QStringLiteral("&Registra"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    CampoData::NonConvalida(cmdMenu[1]);
    // Without this, Enter in a field could press a button, since Qt makes dialog buttons
    // auto-default.
    for (QPushButton *b : cmdMenu)
        b->setAutoDefault(false);

    // If the read fails or finds nothing, the built-in names fill the list without an ID. The
    // options can then be seen and selected, but Registra refuses them for want of an ID.
    Esegui([this] { m_categorie = CategorieEditor(m_g.dbArchivio); });
    if (m_categorie.isEmpty())
        for (const QString &n : CategorieOpzioni())
            m_categorie.append({n, std::nullopt});
    auto *riquadro = new QGroupBox(QStringLiteral("Categorie di operazioni"), this);
    auto *opzioni = new QVBoxLayout;
    m_gruppo = new QButtonGroup(this);
    for (int i = 0; i < m_categorie.size(); ++i) {
        // Made without a parent: the buttons go to the content widget when it receives the layout
        // that holds them.
        auto *o = new QRadioButton(m_categorie.at(i).strNome);
        o->setObjectName(QStringLiteral("optCategorie%1").arg(i));
        optCategorie << o;
        // The id is the position in m_categorie, not the place on screen. Registra uses it as an
        // index, so the two must stay equal.
        m_gruppo->addButton(o, i);
    }
    // Only the layout follows the screen order; optCategorie keeps the order of the categories.
    for (int i : ordineSchermo(int(m_categorie.size())))
        opzioni->addWidget(optCategorie.at(i));
    opzioni->addStretch(1);
    auto *contenuto = new QWidget;
    contenuto->setLayout(opzioni);
    auto *scorrimento = new QScrollArea(riquadro);
    // The content already has its layout at this point, as the scroll area needs in order to size
    // it; the area then owns the widget.
    scorrimento->setWidget(contenuto);
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);
    auto *lr = new QVBoxLayout(riquadro);
    lr->addWidget(scorrimento);

    auto *campi = new QGridLayout;
    campi->addWidget(new QLabel(QStringLiteral("Dal"), this), 0, 0);
    campi->addWidget(new QLabel(QStringLiteral("Al"), this), 0, 2);
    campi->addWidget(txtDal, 1, 0);
    campi->addWidget(cmdCalendario, 1, 1);
    campi->addWidget(txtAl, 1, 2);
    campi->addWidget(cmdCalendarioAl, 1, 3);
    campi->addWidget(new QLabel(QStringLiteral("Importo minimo"), this), 0, 4);
    campi->addWidget(new QLabel(QStringLiteral("Importo massimo"), this), 0, 5);
    campi->addWidget(new QLabel(QStringLiteral("Tasso medio"), this), 0, 6);
    campi->addWidget(txtImportoMinimo, 1, 4);
    campi->addWidget(txtImportoMassimo, 1, 5);
    campi->addWidget(txtTasso, 1, 6);
    campi->setColumnStretch(4, 2);
    campi->setColumnStretch(5, 2);
    campi->setColumnStretch(6, 1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);
    pulsanti->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(campi);
    l->addWidget(riquadro, 1);
    l->addLayout(pulsanti);
    setTabOrder(txtDal, txtAl);
    setTabOrder(txtAl, txtImportoMinimo);
    setTabOrder(txtImportoMinimo, txtImportoMassimo);
    setTabOrder(txtImportoMassimo, txtTasso);

    connect(cmdMenu[0], &QPushButton::clicked, this, &AggUsura::Registra);
    connect(cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    if (m_id) {
        setWindowTitle(QStringLiteral("Modifica tasso usura"));
        std::optional<TassoUsuraMemorizzato> r;
        bCaricata = Esegui([&] { r = LeggiTassoUsura(m_g.dbArchivio, *m_id); });
        // The read itself worked but the row is gone, for example deleted after the list was
        // loaded. This counts as not loaded too, so the caller does not show an empty editor under
        // the title of a modification.
        if (bCaricata && !r) {
            MsgErrore(QStringLiteral("Il tasso di usura %1 non è più presente nell'archivio").arg(*m_id));
            bCaricata = false;
        }
        if (r) {
            txtDal->impostaData(r->dati.PeriodoDal);
            txtAl->impostaData(r->dati.PeriodoAl);
            // A category the options lack opens with none selected.
            for (int i = 0; i < m_categorie.size(); ++i)
                if (!r->strCategoria.isEmpty() && m_categorie.at(i).strNome == r->strCategoria) {
                    // The match is by name, since the row read carries the category's name; the
                    // first equal one is taken. With no match nothing is checked, and Registra
                    // asks for a choice before it writes.
                    optCategorie.at(i)->setChecked(true);
                    break;
                }
            txtImportoMinimo->impostaValore(r->dati.ImportoMinimo.toDouble());
            txtImportoMassimo->impostaValore(r->dati.ImportoMassimo.toDouble());
            txtTasso->impostaValore(r->dati.TassoMedio);
        }
    } else {
        setWindowTitle(QStringLiteral("Inserimento tasso usura"));
        // A new row starts on position 0, which is also the first on screen. first() needs at
        // least one option, so this relies on the list having been filled above.
        optCategorie.first()->setChecked(true);
    }

    // Its default share of the screen, centred; never stored.
    const QSize schermo = screen() ? screen()->availableSize() : QSize(1280, 1024);
    // On the fallback size of 1280 by 1024 this gives 883 by 785, the fractions being cut off. The
    // layout's minimum wins wherever it is larger.
    resize(QSize(int(schermo.width() * 0.69), int(schermo.height() * 0.767)).expandedTo(minimumSizeHint()));
    txtDal->setFocus();
}

int AggUsura::categoriaScelta() const { return m_gruppo->checkedId(); }

void AggUsura::Registra()
{
    // Both dates are validated before either is tested for being empty, and the second is not
    // validated if the first is refused.
    if (!txtDal->convalida() || !txtAl->convalida())
        return;
    if (txtDal->vuoto()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare la data iniziale"));
        txtDal->setFocus();
        return;
    }
    if (txtAl->vuoto()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare la data finale"));
        txtAl->setFocus();
        return;
    }
    // Both boxes are known to hold a date here, so the dereferences are valid. Equal dates pass,
    // which allows a period of a single day.
    if (*txtAl->data() < *txtDal->data()) {
        MsgAttenzione(kMessaggioFineAnterioreUsura);
        txtAl->setFocus();
        return;
    }
    if (!campi::VerificaNumeri(this))
        return;
    // The maximum is compared as an amount, so empty and 0 are both refused. This check also
    // guarantees that the box has a value when it is dereferenced further down.
    if (num::Currency::fromDouble(txtImportoMassimo->valore().value_or(0.0)) == num::Currency()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare l'importo massimo"));
        txtImportoMassimo->setFocus();
        return;
    }
    const std::optional<double> tasso = txtTasso->valore();
    // Only a missing rate is refused; a rate of 0 passes this test.
    if (!tasso) {
        MsgAttenzione(QStringLiteral("E' necessario indicare il tasso"));
        txtTasso->setFocus();
        return;
    }
    const int scelta = categoriaScelta();
    // No selection is possible when a row was opened whose category is not among the options.
    if (scelta < 0) {
        MsgAttenzione(QStringLiteral("E' necessario selezionare la categoria di operazioni"));
        if (!optCategorie.isEmpty())
            optCategorie.first()->setFocus();
        return;
    }
    // An option without an ID, such as one from the built-in names, cannot be stored. The check
    // must come before the ID is dereferenced below.
    if (!m_categorie.at(scelta).id) {
        MsgAttenzione(QStringLiteral("La categoria di operazioni scelta non è presente nell'archivio"));
        optCategorie.at(scelta)->setFocus();
        return;
    }
    TassoUsuraDigitato d;
    d.PeriodoDal = *txtDal->data();
    d.PeriodoAl = *txtAl->data();
    d.IDCategoriaOperazione = *m_categorie.at(scelta).id;
    // The minimum is optional: left empty, it is written as 0.
    d.ImportoMinimo = num::Currency::fromDouble(txtImportoMinimo->valore().value_or(0.0));
    d.ImportoMassimo = num::Currency::fromDouble(*txtImportoMassimo->valore());
    d.TassoMedio = *tasso;
    // m_id decides the kind of write: set, that row is updated; empty, a new one is inserted. A
    // failed write leaves the dialog open with what was typed.
    const bool ok = Esegui([&] {
        if (m_id)
            ModificaTassoUsura(m_g.dbArchivio, *m_id, d);
        else
            InserisciTassoUsura(m_g.dbArchivio, d);
    });
    if (ok)
        accept();
}

void AggUsura::keyPressEvent(QKeyEvent *e)
{
    // No key of its own: Esc leaves the dialog open.
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own handler would turn Esc into reject(), so the event has to end here; the
        // other keys still go to it.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace rate_tables
