/*
 * A warning dialog put together entirely in its constructor: three static functions turn the date
 * limit into sentences, which are laid out with the fixed ones as a heading and a numbered list.
 * The window's place is handled at both ends of its life, since the first show positions it and
 * done() stores where it was left. Both use the object name as key, so that name has to be set
 * before the first show.
 */
#include "case_form/ui/Avviso2.h"

#include "foundation/ui/TastiFunzione.h"
#include "ledger/Calendario.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char kNome[] = "Avviso2";

QLabel *etichetta(const QString &testo, const char *nome, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

} // namespace

// The lower bound is part of the wording; just the upper end follows the date passed in.
QString Avviso2::TestoDate(const QDate &d)
{
    return QStringLiteral("Le date non sono comprese tra quelle ammesse: dal 1957 fino al ") + ledger::TestoData(d) + u'.';
}

QString Avviso2::TestoTassiSpeciali(const QDate &d)
{
    return QStringLiteral("non sono esatti i tassi \"speciali\" dopo il ") + ledger::TestoData(d) + u';';
}

// Reads no more than the year of the date, so 30-06-2024 gives "31-12-2024".
QString Avviso2::TestoTassoLegale(const QDate &d)
{
    return QStringLiteral("il tasso legale è esatto fino al 31-12-") + QString::number(d.year());
}

Avviso2::Avviso2(const StatoGlobale &g, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(kNome));
    setWindowTitle(g.strTitoloVersione);
    setWindowIcon(finestre::IconaEdizione(g));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);

    auto *v = new QVBoxLayout(this);
    auto *alto = new QHBoxLayout;
    auto *icona = new QLabel(this);
    icona->setObjectName(QStringLiteral("imgIcona3"));
    icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icona->setAlignment(Qt::AlignTop);
    alto->addWidget(icona);
    auto *testi = new QVBoxLayout;
    Label1 = etichetta(QStringLiteral("Edizione di Velsor non aggiornata!"), "Label1", this);
    // The bold font starts from the label's own font, so it keeps the face and size the label took
    // from the dialog.
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    Label2 = etichetta(TestoDate(g.datDataLimite), "Label2", this);
    testi->addWidget(Label1);
    testi->addWidget(Label2);
    alto->addLayout(testi, 1);
    v->addLayout(alto);

    Label3 = etichetta(QStringLiteral("La rivalutazione dopo tale data non sarà calcolata per mancanza degli indici ISTAT;"),
                       "Label3", this);
    Label4 = etichetta(TestoTassiSpeciali(g.datDataLimite), "Label4", this);
    Label5 = etichetta(TestoTassoLegale(g.datDataLimite), "Label5", this);
    Label10 = etichetta(QStringLiteral("sono, invece, esatti i tassi convenzionali direttamente indicati dall'utente"),
                        "Label10", this);
    auto *punti = new QGridLayout;
    const QList<QLabel *> voci = {Label3, Label4, Label5, Label10};
    // The number comes from the position in the list and not from the label's name: Label10 is
    // shown as "4)".
    for (int i = 0; i < voci.size(); ++i) {
        auto *n = new QLabel(QString::number(i + 1) + u')', this);
        n->setAlignment(Qt::AlignRight | Qt::AlignTop);
        punti->addWidget(n, i, 0);
        punti->addWidget(voci.at(i), i, 1);
    }
    punti->setColumnStretch(1, 1);
    v->addLayout(punti);
    v->addStretch();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(cmdOK);
    h->addStretch();
    v->addLayout(h);

    InoltraTastiFunzione(this);
}

void Avviso2::showEvent(QShowEvent *e)
{
    // A dialog can receive several show events. The flag limits the placement to the first, so a
    // window hidden and shown again stays where the user moved it.
    if (!m_posizionata) {
        m_posizionata = true;
        finestre::Posiziona(*this, objectName(), 0.45, 0.367);
    }
    QDialog::showEvent(e);
}

void Avviso2::done(int r)
{
    // The OK button and the close box both end here, so the position is stored whichever way the
    // notice is closed.
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}
