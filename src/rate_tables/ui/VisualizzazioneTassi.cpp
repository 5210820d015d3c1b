/*
 * Lists the kinds of rate on the left and shows the chosen kind's rows and regulatory note on the
 * right, all read-only. A change of row in the list drives everything: ScegliTasso resolves the
 * kind, adapts the grid, loads the rows and then sets the note. The kind in m_tipo also decides
 * which of the grid's two models is filled, yields or plain rates. List positions are indexes into
 * VociVistaTassi, so the two must keep the same order.
 */
#include "rate_tables/ui/VisualizzazioneTassi.h"

#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/VisteTabelle.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaTassi.h"
#include "rate_tables/ui/Stampe.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rate_tables {

// The grid needs a kind when it is built, so m_tipo starts from the first entry; VociVistaTassi
// must therefore not be empty.
VisualizzazioneTassi::VisualizzazioneTassi(StatoGlobale &g, QWidget *parent)
    : QDialog(parent), m_g(g), m_tipo(TipoDelTasso(g, VociVistaTassi().first().intElemento))
{
    PreparaFinestra(*this, QStringLiteral("VisualizzazioneTassi"), [this] { reject(); });
    setWindowTitle(QStringLiteral("Visualizzazione Tassi"));

    m_lstTasso = new QListWidget(this);
    m_lstTasso->setObjectName(QStringLiteral("lstTasso"));
    for (const VoceVistaTassi &v : VociVistaTassi())
        m_lstTasso->addItem(v.strDidascalia);
    m_lstTasso->setWordWrap(true);
    m_lstTasso->setTextElideMode(Qt::ElideNone);

    m_lblTassoSemestrale = new QLabel(kNotaTassoSemestrale, this);
    m_lblTassoSemestrale->setObjectName(QStringLiteral("lblTassoSemestrale"));
    m_lblTassoSemestrale->setVisible(false);
    // Its place stays, so that the buttons under it do not move with the kind.
    QSizePolicy sp = m_lblTassoSemestrale->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    m_lblTassoSemestrale->setSizePolicy(sp);

    // Supplied and user rows alike: the user rows take the grid's own background.
    m_griglia = new GrigliaTassi(m_tipo, palette().color(QPalette::Base), this);

    m_txtAnnotazioni = new QPlainTextEdit(this);
    m_txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    m_txtAnnotazioni->setReadOnly(true);
    m_txtAnnotazioni->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = m_txtAnnotazioni->palette();
    p.setColor(QPalette::Base, finestre::Colore(0xC6FFFF));
    m_txtAnnotazioni->setPalette(p);

    m_cmdMenu[0] = PulsanteVista(QStringLiteral("&Visualizza/Stampa"), 0, this);
    m_cmdMenu[1] = PulsanteVista(QStringLiteral("C&hiudi"), 1, this);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(m_cmdMenu[0]);
    pulsanti->addWidget(m_cmdMenu[1]);
    pulsanti->addStretch(1);

    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(m_lstTasso, 1);
    sinistra->addWidget(m_lblTassoSemestrale);
    sinistra->addLayout(pulsanti);
    sinistra->addStretch(1);
    auto *destra = new QVBoxLayout;
    destra->addWidget(m_griglia, 1);
    destra->addWidget(m_txtAnnotazioni, 1);
    auto *l = new QHBoxLayout(this);
    l->addLayout(sinistra, 1);
    l->addLayout(destra, 2);

    // Connected once the grid, label and note box exist, because ScegliTasso touches all three.
    connect(m_lstTasso, &QListWidget::currentRowChanged, this, &VisualizzazioneTassi::ScegliTasso);
    connect(m_cmdMenu[0], &QPushButton::clicked, this, &VisualizzazioneTassi::VisualizzaStampa);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    // The list has no current row until now, so this change runs ScegliTasso and does the first
    // load.
    m_lstTasso->setCurrentRow(0);
}

void VisualizzazioneTassi::ScegliTasso(int posizione)
{
    // A list without a current row reports -1, which has no entry to look up.
    if (posizione < 0 || posizione >= VociVistaTassi().size())
        return;
    // Resolved into a local, so a failed lookup leaves the previous kind, rows and note together
    // on screen.
    TipoTasso tipo;
    if (!Esegui([&] { tipo = TipoDelTasso(m_g, VociVistaTassi().at(posizione).intElemento); }))
        return;
    m_tipo = tipo;
    // The grid changes kind before the rows are loaded, so that they arrive in a grid already set
    // up for them.
    m_griglia->impostaTipo(m_tipo);
    m_lblTassoSemestrale->setVisible(m_tipo.intElemento == kTipoTassoSemestrale);
    CaricaTassi();
    // A kind without a stored text gives an empty string, which clears the note of the one before.
    QString nota = m_g.arrNormativaTassi.value(m_tipo.intElemento);
    nota.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtAnnotazioni->setPlainText(nota);
}

void VisualizzazioneTassi::CaricaTassi()
{
    CursoreClessidra();
    // Loading and filling share one guarded call, so the model receives rows only when the read
    // has succeeded. The qualified name reaches the free function, not this method.
    Esegui([this] {
        if (m_tipo.bRendimento)
            m_griglia->modelloRendimenti()->imposta(CaricaRendimenti(m_g.dbArchivio, m_tipo));
        else
            m_griglia->modelloTassi()->imposta(TassiVista(rate_tables::CaricaTassi(m_g.dbArchivio, m_tipo)));
    });
    mostraUltime();
    CursoreNormale();
}

void VisualizzazioneTassi::mostraUltime()
{
    // The result may be zero or negative when there are few rows, and MostraDallaRiga then shows
    // the first.
    MostraDallaRiga(m_griglia->griglia(), m_griglia->righe() - kRigheSopraUltima - 1);
}

// Hands over the rows of both models; m_tipo goes with them to tell which kind is being printed.
void VisualizzazioneTassi::VisualizzaStampa()
{
    // The rows as the grid shows them: the plain kinds' descriptions after their three blanks.
    StampaTassi(this, m_tipo, m_griglia->modelloTassi()->righe(), m_griglia->modelloRendimenti()->righe(), true);
}

void VisualizzazioneTassi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A later show keeps the placement, focus and scroll position the user left.
    if (m_aperta)
        return;
    m_aperta = true;
    ImpostaTestoTasti(TestoTastiTabelle());
    PosizionaVista(*this, 0.98, 0.93, CentraturaVista::Esatta);
    // With the focus in the list, the arrow keys step through the kinds at once.
    m_lstTasso->setFocus();
    // The grid scrolled itself to its end when it showed; the view shows from its own row.
    mostraUltime();
}

void VisualizzazioneTassi::done(int r)
{
    // Puts back the main window's key text, which the first show had replaced.
    ImpostaTestoTasti(MDIMain::TestoTasti());
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

} // namespace rate_tables
