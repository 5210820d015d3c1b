/*
 * Builds the modal editor of one dated rate row in two layers: a base with the date box, buttons,
 * title and placement, and an editor on top that adds its value fields. The derived constructor
 * makes its fields first and then calls Completa, which needs them for the layout and the Tab
 * order. At "Registra" the date comes from DataScritta, the numbers are checked, and the write
 * runs inside Esegui; the dialog is accepted only if that succeeds. The state that matters is
 * m_datPrecedente: set, the row with that date is rewritten; empty, a row is inserted.
 */
#include "rate_tables/ui/AggTasso.h"

#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/Messaggi.h"
#include "rate_tables/ui/Campi.h"
#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/VisteComuni.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace rate_tables {

bool ConfermaDataAnteriore(const std::optional<QDate> &ultimaData, const QDate &data)
{
    // Strictly later dates pass without a question, and so does any date when the list is empty.
    // With a latest date of 1 March, 2 March passes at once, while 1 March itself and 28 February
    // both need a yes.
    if (!ultimaData || *ultimaData < data)
        return true;
    return MsgDomandaSiNo(QStringLiteral("La data indicata è anteriore a quella\ndell'ultimo tasso inserito. Continuo?"));
}

EditorRigaTasso::EditorRigaTasso(StatoGlobale &g, TipoTasso tipo, const QString &strNome, QWidget *parent)
    : QDialog(parent), m_g(g), m_tipo(std::move(tipo))
{
    PreparaFinestra(*this, strNome, [this] { reject(); }, false);
    txtData = NuovoCampoData(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    // As wide as a date: the share of the screen widens the window, not the box.
    txtData->setMaximumWidth(txtData->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
    cmdCalendario = PulsanteCalendario(txtData, QStringLiteral("cmdCalendario"));
}

void EditorRigaTasso::Completa(QLayout *campi, QWidget *ultimoCampo, std::optional<QDate> datRiga,
                               std::optional<QDate> ultimaData, double quotaLarghezza)
{
    cmdMenu[0] = new QPushButton(QStringLiteral("&Registra"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    CampoData::NonConvalida(cmdMenu[1]);
    // Qt makes the buttons of a dialog auto-default, so Enter in a field would press one of them;
    // with this off, Enter neither writes nor closes by that route.
    for (QPushButton *b : cmdMenu)
        b->setAutoDefault(false);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);
    pulsanti->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(campi);
    l->addStretch(1);
    l->addLayout(pulsanti);
    setTabOrder(ultimoCampo, cmdMenu[0]);
    setTabOrder(cmdMenu[0], cmdMenu[1]);

    // The presence of datRiga alone decides between modifying and inserting. For a new row
    // m_datPrecedente stays empty, which is what Registra tests later.
    if (datRiga) {
        setWindowTitle(QStringLiteral("Modifica tasso"));
        txtData->impostaData(*datRiga);
        m_datPrecedente = datRiga;
    } else {
        setWindowTitle(QStringLiteral("Inserimento tasso"));
    }
    // ultimaData is captured by value because the rule runs long after this parameter is gone.
    txtData->regola = [ultimaData](const QDate &d) { return ConfermaDataAnteriore(ultimaData, d); };

    // Registra is virtual and is looked up at the click, so the derived editor's version runs
    // although the base makes the connection.
    connect(cmdMenu[0], &QPushButton::clicked, this, [this] { Registra(); });
    connect(cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);
    AlmenoLargaQuantoIlTitolo(*this);
    PosizionaDialogoQuota(*this, quotaLarghezza, 0.3, CentraturaVista::SopraIlCentro);
    txtData->setFocus();
}

std::optional<QDate> EditorRigaTasso::DataScritta()
{
    // Validation comes before the test for an empty box, and the dereference at the end relies on
    // both having passed. An empty result means the caller must stop.
    if (!txtData->convalida())
        return std::nullopt;
    if (txtData->vuoto()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare la data"));
        txtData->setFocus();
        return std::nullopt;
    }
    return *txtData->data();
}

void EditorRigaTasso::done(int r)
{
    // QDialog sends both accept() and reject() through done(), so the placement is stored
    // whichever way the editor is left, and before the base call hides the window.
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

AggTasso::AggTasso(StatoGlobale &g, TipoTasso tipo, std::optional<RigaTasso> riga, std::optional<QDate> ultimaData,
                   QWidget *parent)
    : EditorRigaTasso(g, std::move(tipo), QStringLiteral("AggTasso"), parent)
{
    txtTasso = new CampoNumero(num::LimiteTasso(3, 999), QStringLiteral("##0.000"), this);
    txtTasso->setObjectName(QStringLiteral("txtTasso"));

    auto *lblData = new QLabel(QStringLiteral("&Data"), this);
    lblData->setBuddy(txtData);
    auto *lblTasso = new QLabel(QStringLiteral("&Tasso"), this);
    lblTasso->setBuddy(txtTasso);
    auto *campi = new QGridLayout;
    campi->addWidget(lblData, 0, 0);
    campi->addWidget(lblTasso, 0, 2);
    campi->addWidget(txtData, 1, 0);
    campi->addWidget(cmdCalendario, 1, 1);
    campi->addWidget(txtTasso, 1, 2);
    campi->setColumnStretch(0, 1);
    campi->setColumnStretch(2, 1);
    setTabOrder(txtData, txtTasso);
    if (riga)
        txtTasso->impostaValore(riga->Tasso);
    Completa(campi, txtTasso, riga ? std::optional<QDate>(riga->Data) : std::nullopt, ultimaData, 0.325);
}

void AggTasso::Registra()
{
    const std::optional<QDate> data = DataScritta();
    if (!data)
        return;
    if (!campi::VerificaNumeri(this))
        return;
    const std::optional<double> tasso = txtTasso->valore();
    // The test is on the presence of a value, not on its size: an empty box is refused, a rate of
    // 0 is not.
    if (!tasso) {
        MsgAttenzione(QStringLiteral("E' necessario indicare il tasso"));
        txtTasso->setFocus();
        return;
    }
    // A modification passes two dates, the old one to find the row and the typed one to store, so
    // the date itself can be changed: a row of 1 January retyped as 1 February is looked up by 1
    // January.
    const bool ok = Esegui([&] {
        if (m_datPrecedente)
            ModificaTasso(m_g.dbArchivio, m_tipo, *m_datPrecedente, *data, *tasso);
        else
            InserisciTasso(m_g.dbArchivio, m_tipo, *data, *tasso);
    });
    if (ok)
        accept();
}

} // namespace rate_tables
