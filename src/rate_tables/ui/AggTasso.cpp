#include "rate_tables/ui/AggTasso.h"

#include "foundation/ui/Messaggi.h"
#include "rate_tables/ui/Campi.h"
#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ui/Comune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace rate_tables {

bool ConfermaDataAnteriore(const std::optional<QDate> &ultimaData, const QDate &data)
{
    if (!ultimaData || *ultimaData < data)
        return true;
    return MsgDomandaSiNo(QStringLiteral("La data indicata è anteriore a quella\ndell'ultimo tasso inserito. Continuo?"));
}

AggTasso::AggTasso(StatoGlobale &g, TipoTasso tipo, std::optional<RigaTasso> riga, std::optional<QDate> ultimaData,
                   QWidget *parent)
    : QDialog(parent), m_g(g), m_tipo(std::move(tipo))
{
    PreparaFinestra(*this, QStringLiteral("AggTasso"), [this] { reject(); }, false);
    txtData = NuovoCampoData(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    cmdCalendario = PulsanteCalendario(txtData, QStringLiteral("cmdCalendario"));
    txtTasso = new CampoNumero(999, 3, QStringLiteral("##0.000"), this);
    txtTasso->setObjectName(QStringLiteral("txtTasso"));
    cmdMenu[0] = new QPushButton(QStringLiteral("&Registra"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    CampoData::NonConvalida(cmdMenu[1]);
    for (QPushButton *b : cmdMenu)
        b->setAutoDefault(false);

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
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);
    pulsanti->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(campi);
    l->addStretch(1);
    l->addLayout(pulsanti);
    setTabOrder(txtData, txtTasso);
    setTabOrder(txtTasso, cmdMenu[0]);
    setTabOrder(cmdMenu[0], cmdMenu[1]);

    if (riga) {
        setWindowTitle(QStringLiteral("Modifica tasso"));
        txtData->impostaData(riga->Data);
        m_datPrecedente = riga->Data;
        txtTasso->impostaValore(riga->Tasso);
    } else {
        setWindowTitle(QStringLiteral("Inserimento tasso"));
    }
    txtData->regola = [ultimaData](const QDate &d) { return ConfermaDataAnteriore(ultimaData, d); };

    connect(cmdMenu[0], &QPushButton::clicked, this, &AggTasso::Registra);
    connect(cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);
    // Its layout's size, centred: a share of the screen only adds empty space.
    finestre::PosizionaDialogo(*this, objectName());
    txtData->setFocus();
}

void AggTasso::Registra()
{
    if (!txtData->convalida())
        return;
    if (txtData->vuoto()) {
        MsgAttenzione(QStringLiteral("E' necessario indicare la data"));
        txtData->setFocus();
        return;
    }
    const std::optional<double> tasso = txtTasso->valore();
    if (!tasso) {
        MsgAttenzione(QStringLiteral("E' necessario indicare il tasso"));
        txtTasso->setFocus();
        return;
    }
    const QDate data = *txtData->data();
    const bool ok = Esegui([&] {
        if (m_datPrecedente)
            ModificaTasso(m_g.dbArchivio, m_tipo, *m_datPrecedente, data, *tasso);
        else
            InserisciTasso(m_g.dbArchivio, m_tipo, data, *tasso);
    });
    if (ok)
        accept();
}

void AggTasso::done(int r)
{
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

} // namespace rate_tables
