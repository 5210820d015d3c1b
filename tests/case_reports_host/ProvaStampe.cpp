// A window to try the case reports by hand on a real display: a computed case to choose, the two
// routes of the tab "Stampe" and its three buttons. Word documents go to a temporary folder.

#include "case_reports/Pratiche.h"

#include "case_reports/ui/PulsantiStampe.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

using namespace case_reports;
using namespace casereportstest;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Velsor Interessi v1.2.2"));
    // Removed with its contents when main returns, so documents made here last only as long as the
    // program. It is declared before the window, so it is destroyed after it, and the lambda below
    // can hold it by reference.
    QTemporaryDir documenti;

    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Prova delle stampe della pratica"));
    auto *colonna = new QVBoxLayout(&finestra);
    auto *casi = new QComboBox(&finestra);
    casi->addItems({QStringLiteral("Interessi, pagamenti in lire e in euro"), QStringLiteral("Rivalutazione"),
                    QStringLiteral("Verifica usura, tasso-soglia sostitutivo"), QStringLiteral("Capitale negativo"),
                    QStringLiteral("Trenta pagamenti mensili"), QStringLiteral("Nessun risultato")});
    colonna->addWidget(new QLabel(QStringLiteral("Pratica:"), &finestra));
    colonna->addWidget(casi);
    auto *word = new QRadioButton(QStringLiteral("Crea un documento Word (.docx) e lo apre con il programma di videoscrittura predefinito"), &finestra);
    auto *interno = new QRadioButton(
        QStringLiteral("Utilizza modello interno di visualizzazione (formattazione meno accurata ma più veloce in visualizzazione)"),
        &finestra);
    // Radio buttons under one parent exclude each other, so reading the state of the Word button
    // alone is enough to tell the route.
    interno->setChecked(true);
    colonna->addWidget(word);
    colonna->addWidget(interno);

    // No preview link is given, so the preview route opens the program's own window.
    CollegamentiStampe c;
    // The choice is read when the lambda runs, so changing the case needs no new connection. The
    // numbers follow the order of the items added above; the first item, index 0, falls to the
    // default branch.
    c.cattura = [casi]() -> std::optional<DatiStampaPratica> {
        switch (casi->currentIndex()) {
        case 1: return stampa(praticaRivalutazione(false));
        case 2: return stampa(praticaUsura(1));
        case 3: return stampa(praticaNegativa());
        case 4: return stampa(praticaMensile(30));
        // The inputs stay and only the computed outcome is emptied, which brings up the "no
        // results" warning instead of a report.
        case 5: {
            DatiStampaPratica d = stampa(praticaInteressi());
            d.esito = ledger::EsitoConteggio{};
            return d;
        }
        default: return stampa(praticaInteressi());
        }
    };
    c.percorsoWord = [word] { return word->isChecked(); };
    c.impostazioniWord = [&documenti] {
        return ImpostazioniWord{QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli"),
                                documenti.path(), [](const QString &p) { return QDesktopServices::openUrl(QUrl::fromLocalFile(p)); }};
    };
    auto *pulsanti = new PulsantiStampe(c, &finestra);
    colonna->addWidget(pulsanti);
    colonna->addWidget(new QLabel(QStringLiteral("Documenti Word in: ") + documenti.path(), &finestra));
    finestra.resize(720, 220);
    finestra.show();
    return app.exec();
}
