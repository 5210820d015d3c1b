// A window to try by hand, on a real display, the calculators and reference-table editors whose
// date, number and amount boxes come from foundation/ui: one of them (named on the command line)
// over a fresh archive in a temporary folder.
//   velsor_prova_campi devalutazione | ammortamento | conversione | rivalutazione | aggtasso |
//                      aggrend | aggusura | aggindici

#include "foundation/Globali.h"
#include "quick_revaluation/ui/Rivalutazione.h"
#include "quick_tools/ui/Ammortamento.h"
#include "quick_tools/ui/Conversione.h"
#include "quick_tools/ui/Devalutazione.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/ui/AggIndiciISTAT.h"
#include "rate_tables/ui/AggTasso.h"
#include "rate_tables/ui/AggTasso_Rend.h"
#include "rate_tables/ui/AggUsura.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    // Must come before any widget is built, and before applicationDirPath() is asked for below.
    QApplication app(argc, argv);
    // Without an argument the name stays empty, matches no branch and ends in the usage message.
    const QString quale = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Declared before g, so it is destroyed after it: the folder is removed only once g, and the
    // archive handle it holds, are gone.
    QTemporaryDir cartella;
    StatoGlobale g;
    ImpostaEdizione(g, false, QStringLiteral("1.2.2"));
    InizializzaVariabiliGlobali(g);
    // Archive folder and settings file both lie under the temporary folder, so each run starts
    // from nothing; only the resources are read from beside the executable.
    g.strCartellaProgramma = cartella.filePath(QStringLiteral("dati"));
    g.strCartellaDati = g.strCartellaProgramma;
    g.strCartellaRisorse = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    g.strFileImpostazioni = cartella.filePath(QStringLiteral("impostazioni.ini"));
    g.strSimboloEuro = QStringLiteral("€");
    // Reckoned from today, so the limit is always a year ahead whenever the program is run. The
    // archive is created with the same date.
    g.datDataLimite = QDate::currentDate().addYears(1);
    // The "dati" folder does not exist yet in the new temporary one, and has to before the archive
    // is created in it.
    QDir().mkpath(g.strCartellaProgramma);
    // Path and password are asked of g, so this follows the filling of its fields.
    g.dbArchivio = schema::CreaArchivio(g.PercorsoArchivio(), g.PasswordArchivio(), false, g.datDataLimite);
    AmbitoGlobali ambito(g);

    // Declared last, so the window is destroyed first, while g, which its constructor was given,
    // still exists.
    std::unique_ptr<QWidget> w;
    if (quale == QLatin1String("devalutazione"))
        w = std::make_unique<Devalutazione>(g, ModoFinestra::Modale);
    else if (quale == QLatin1String("ammortamento"))
        w = std::make_unique<Ammortamento>(g);
    else if (quale == QLatin1String("conversione"))
        w = std::make_unique<Conversione>(g, true);
    else if (quale == QLatin1String("rivalutazione"))
        w = std::make_unique<Rivalutazione>(g, quick_revaluation::Modo::Modale);
    else if (quale == QLatin1String("aggtasso"))
        w = std::make_unique<rate_tables::AggTasso>(g, rate_tables::TipoDelTasso(g, 0), std::nullopt, std::nullopt);
    else if (quale == QLatin1String("aggrend"))
        w = std::make_unique<rate_tables::AggTasso_Rend>(g, rate_tables::TipoDelTasso(g, rate_tables::kRendistato), std::nullopt, std::nullopt);
    else if (quale == QLatin1String("aggusura"))
        w = std::make_unique<rate_tables::AggUsura>(g, std::nullopt);
    else if (quale == QLatin1String("aggindici"))
        w = std::make_unique<rate_tables::AggIndiciISTAT>(g, 0);
    // Reached for an unknown name too. The archive has already been created by then and goes away
    // with its folder; exit code 2 tells a wrong call from a normal end.
    if (!w) {
        std::fprintf(stderr, "uso: velsor_prova_campi devalutazione|ammortamento|conversione|rivalutazione|"
                             "aggtasso|aggrend|aggusura|aggindici\n");
        return 2;
    }
    // show() returns at once; the window lives through exec(), which by default returns when the
    // last window is closed.
    w->show();
    return app.exec();
}
