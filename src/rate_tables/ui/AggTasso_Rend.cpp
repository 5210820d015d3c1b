/*
 * Edits a row made of a date, a gross yield, a tax and a net yield, on top of the shared date
 * editor. The net is kept in m_netto, and the locked box only displays it. Changing the gross or
 * the tax goes through ricalcola, which updates both, and Registra writes m_netto as it stands.
 * The constructor therefore fills the boxes and m_netto before it connects the change signals, and
 * calls Completa last.
 */
#include "rate_tables/ui/AggTasso_Rend.h"

#include "foundation/ui/CasellaNumero.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/Messaggi.h"
#include "rate_tables/ui/Campi.h"
#include "rate_tables/ui/Comune.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace rate_tables {

namespace {

// An empty box counts as 0, so the callers cannot tell it from a typed 0.
num::Currency comeValuta(const CampoNumero *c) { return num::Currency::fromDouble(c->valore().value_or(0.0)); }

} // namespace

AggTasso_Rend::AggTasso_Rend(StatoGlobale &g, TipoTasso tipo, std::optional<RigaRendimento> riga,
                             std::optional<QDate> ultimaData, QWidget *parent)
    : EditorRigaTasso(g, std::move(tipo), QStringLiteral("AggTasso_Rend"), parent)
{
    txtLordo = new CampoNumero(num::LimiteTasso(3, 999), QStringLiteral("##0.000"), this);
    txtLordo->setObjectName(QStringLiteral("txtLordo"));
    txtImposta = new CampoNumero(num::LimiteTasso(2, 999, false), QStringLiteral("##0.00"), this);
    txtImposta->setObjectName(QStringLiteral("txtImposta"));
    txtImposta->bInvioSegue = false;
    txtNetto = new CampoNumero(num::LimiteTasso(6, 999, false), QStringLiteral("##0.000000"), this);
    txtNetto->setObjectName(QStringLiteral("txtNetto"));
    // The net box takes neither typing nor focus, and the grey background shows it; its content
    // comes from the stored row or from ricalcola.
    txtNetto->impostaBloccato(true);
    txtNetto->setFocusPolicy(Qt::NoFocus);
    QPalette grigio = txtNetto->palette();
    grigio.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtNetto->setPalette(grigio);

    auto *campi = new QGridLayout;
    auto *lblData = new QLabel(QStringLiteral("&Data"), this);
    lblData->setBuddy(txtData);
    campi->addWidget(lblData, 0, 0);
    campi->addWidget(new QLabel(QStringLiteral("Lordo"), this), 0, 2);
    campi->addWidget(new QLabel(QStringLiteral("Imposta"), this), 0, 3);
    campi->addWidget(new QLabel(QStringLiteral("Netto"), this), 0, 4);
    campi->addWidget(txtData, 1, 0);
    campi->addWidget(cmdCalendario, 1, 1);
    campi->addWidget(txtLordo, 1, 2);
    campi->addWidget(txtImposta, 1, 3);
    campi->addWidget(txtNetto, 1, 4);
    setTabOrder(txtData, txtLordo);
    setTabOrder(txtLordo, txtImposta);

    if (riga) {
        txtLordo->impostaValore(riga->Lordo.toDouble());
        txtImposta->impostaValore(riga->Imposta.toDouble());
        txtNetto->impostaValore(riga->Netto.toDouble());
        // The stored net is taken over as it is, not worked out again. Registra writes m_netto, so
        // changing only the date of a row writes back the same net.
        m_netto = riga->Netto;
    }
    // Connected only after the boxes are filled, so that loading a row cannot set off a
    // recalculation that replaces its stored net.
    connect(txtLordo, &CampoNumero::valoreModificato, &m_collegamenti, [this] { ricalcola(true); });
    connect(txtImposta, &CampoNumero::valoreModificato, &m_collegamenti, [this] { ricalcola(false); });
    Completa(campi, txtImposta, riga ? std::optional<QDate>(riga->Data) : std::nullopt, ultimaData, 0.475);
}

void AggTasso_Rend::ricalcola(bool daLordo)
{
    // A change of one value recomputes the net only while the other is above 0.
    const num::Currency lordo = comeValuta(txtLordo), imposta = comeValuta(txtImposta);
    const num::Currency zero;
    // For a new row, typing a gross of 3 while the tax is empty changes nothing; typing a tax of
    // 10 afterwards finds the gross above 0 and works out the net. Emptying the tax then
    // recalculates with a tax of 0, since only the other value is tested.
    if ((daLordo && imposta > zero) || (!daLordo && lordo > zero)) {
        m_netto = CalcolaNetto(lordo, imposta);
        // The box gets a double for display, while the fixed-point result stays in m_netto for the
        // write.
        txtNetto->impostaValore(m_netto.toDouble());
    }
}

void AggTasso_Rend::Registra()
{
    const std::optional<QDate> data = DataScritta();
    if (!data)
        return;
    if (!campi::VerificaNumeri(this))
        return;
    const num::Currency lordo = comeValuta(txtLordo), imposta = comeValuta(txtImposta);
    // Compared as an amount, so an empty box and a 0 are both refused, here and for the tax below.
    // The plain rate editor refuses only the empty box.
    if (lordo == num::Currency()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare il tasso lordo"));
        txtLordo->setFocus();
        return;
    }
    if (imposta == num::Currency()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare la percentuale dell'imposta"));
        txtImposta->setFocus();
        return;
    }
    // As in the plain editor, the old date finds the row and the typed one is stored. The net is
    // passed from m_netto, not read back from its box.
    const bool ok = Esegui([&] {
        if (m_datPrecedente)
            ModificaRendimento(m_g.dbArchivio, m_tipo, *m_datPrecedente, *data, lordo, imposta, m_netto);
        else
            InserisciRendimento(m_g.dbArchivio, m_tipo, *data, lordo, imposta, m_netto);
    });
    if (ok)
        accept();
}

} // namespace rate_tables
