// A window to try a case's Euribor options dialog by hand on a real display, until the case
// window opens it: the two sides' records, each edited by its button, shown as the case would
// store them.

#include "foundation/Globali.h"
#include "rate_tables/ui/OpzioniTassoEuribor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Runs the dialog against two records that live on main's stack: each button passes its own one to
// ModificaOpzioniEuribor, and the label is then rebuilt from both. The global state is set up
// first, edition before variables before scope, so that it is in place when the window and the
// dialog are built.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Velsor Interessi v1.2.2"));
    StatoGlobale g;
    ImpostaEdizione(g, false, QStringLiteral("1.2.2"));
    InizializzaVariabiliGlobali(g);
    AmbitoGlobali ambito(g);

    ledger::OpzioniEuribor creditore;
    ledger::OpzioniEuribor debitore{QStringLiteral("3 mesi"), QStringLiteral("ultimo giorno di ogni mese"),
                                    QStringLiteral("365")};
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Prova delle opzioni Euribor della pratica"));
    auto *l = new QVBoxLayout(&finestra);
    auto *testo = new QLabel(&finestra);
    testo->setObjectName(QStringLiteral("lblOpzioni"));
    // Reads both records by reference, so each call shows their current values; the quotes keep an
    // empty field visible as "".
    const auto mostra = [&] {
        const auto riga = [](const char *lato, const ledger::OpzioniEuribor &o) {
            return QStringLiteral("%1: \"%2\", \"%3\", \"%4\"").arg(QString::fromUtf8(lato), o.strColonna, o.strFrequenza,
                                                                     o.strGiorni);
        };
        testo->setText(riga("Creditore", creditore) + QLatin1Char('\n') + riga("Debitore", debitore));
    };
    auto *cmdCreditore = new QPushButton(QStringLiteral("Tasso &creditore Euribor..."), &finestra);
    auto *cmdDebitore = new QPushButton(QStringLiteral("Tasso &debitore Euribor..."), &finestra);
    // The label is redrawn however the dialog was closed. Capturing by reference holds because the
    // window, and its buttons with it, is destroyed before the records declared above it.
    QObject::connect(cmdCreditore, &QPushButton::clicked, [&] {
        rate_tables::ModificaOpzioniEuribor(&finestra, false, creditore);
        mostra();
    });
    QObject::connect(cmdDebitore, &QPushButton::clicked, [&] {
        rate_tables::ModificaOpzioniEuribor(&finestra, true, debitore);
        mostra();
    });
    l->addWidget(testo);
    l->addWidget(cmdCreditore);
    l->addWidget(cmdDebitore);
    mostra();
    finestra.show();
    return app.exec();
}
