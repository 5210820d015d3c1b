/*
 * Shows whether the indices and the program need updating and records the user's choice in
 * strAzione. The constructor leaves the two state labels empty; the caller sets the two flags
 * afterwards, and Apri turns them into text and colour when the window is shown. The dialog starts
 * no update itself: the caller reads strAzione once it has closed.
 */
#include "main_window/ui/msgAggiornamento.h"

#include "main_window/ui/ComuneFinestre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Text and colour follow the same flag. The up-to-date wording comes from the caller because
// Italian needs the plural for the indices and the singular for the program.
void stato(QLabel *l, bool daAggiornare, const QString &aggiornato)
{
    l->setText(daAggiornare ? QStringLiteral("DA AGGIORNARE") : aggiornato);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, finestre::Colore(daAggiornare ? 0xFF : 0x8000));
    l->setPalette(p);
}

QLabel *grassetto(const QString &t, QWidget *parent, bool centrato)
{
    auto *l = new QLabel(t, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    l->setFont(f);
    if (centrato)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

msgAggiornamento::msgAggiornamento(StatoGlobale &g, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("msgAggiornamento"));
    setWindowTitle(QStringLiteral("Aggiornamento dei dati"));
    setWindowIcon(finestre::IconaEdizione(g));
    auto *v = new QVBoxLayout(this);
    v->addWidget(grassetto(QStringLiteral("Velsor Interessi e Rivalutazione"), this, true));
    v->addWidget(grassetto(QStringLiteral("Aggiornamento dinamico del programma"), this, true));
    v->addWidget(new QLabel(QStringLiteral("La situazione degli aggiornamenti è la seguente:"), this));
    auto *gr = new QGridLayout;
    gr->addWidget(new QLabel(QStringLiteral("-- Indici ISTAT e tassi:"), this), 0, 0);
    lblAggiornaIndici = grassetto(QString(), this, false);
    lblAggiornaIndici->setObjectName(QStringLiteral("lblAggiornaIndici"));
    gr->addWidget(lblAggiornaIndici, 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("-- Programma:"), this), 1, 0);
    lblAggiornaEseguibile = grassetto(QString(), this, false);
    lblAggiornaEseguibile->setObjectName(QStringLiteral("lblAggiornaEseguibile"));
    gr->addWidget(lblAggiornaEseguibile, 1, 1);
    v->addLayout(gr);
    auto *h = new QHBoxLayout;
    auto *ora = new QPushButton(QStringLiteral("Aggiorna ora"), this);
    ora->setObjectName(QStringLiteral("cmdAggiornaOra"));
    auto *dopo = new QPushButton(QStringLiteral("Aggiorna in seguito"), this);
    dopo->setObjectName(QStringLiteral("cmdAggiornaInSeguito"));
    h->addWidget(ora);
    h->addStretch();
    h->addWidget(dopo);
    v->addLayout(h);
    connect(ora, &QPushButton::clicked, this, [this] {
        strAzione = QStringLiteral("Aggiorna");
        accept();
    });
    // The close box runs neither handler, so strAzione then keeps the value it had, initially
    // "Annulla" as here.
    connect(dopo, &QPushButton::clicked, this, [this] {
        strAzione = QStringLiteral("Annulla");
        reject();
    });
}

// Runs at every show, so flags changed while the window was hidden appear at the next one; flags
// changed while it is visible need a direct call.
void msgAggiornamento::Apri()
{
    stato(lblAggiornaIndici, bIndiciDaAggiornare, QStringLiteral("AGGIORNATI"));
    stato(lblAggiornaEseguibile, bEseguibileDaAggiornare, QStringLiteral("AGGIORNATO"));
    finestre::PosizionaDialogo(*this, objectName());
}

void msgAggiornamento::showEvent(QShowEvent *e)
{
    Apri();
    QDialog::showEvent(e);
}

// Both buttons and the close box end here, so the position is saved on each of these ways out,
// under the name Apri uses to place the window.
void msgAggiornamento::done(int r)
{
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}
