// The import window on sample archives, to try it by hand:
//   velsor_prova_importazione <folder>
// The folder gets a live archive ("dati") and an earlier installation ("precedente", 25 cases
// with movements, search-index rows and overdraft scales) when they are missing; the window then
// opens with an empty path field.

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/ui/ImportaDati.h"
#include "foundation/Globali.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

// Returns 2 for a wrong command line, 1 when an archive cannot be opened or prepared, otherwise
// the result of the event loop.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Two arguments are the program's own name and the folder.
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "velsor_prova_importazione <folder>\n");
        return 2;
    }
    const QDir base(app.arguments().at(1));
    StatoGlobale &g = Globali();
    ImpostaEdizione(g, false, QStringLiteral("1.2.3"));
    // The program folder and the settings file are set before the globals are initialised; the
    // data folder follows afterwards, so that its value is the one that stays.
    g.strCartellaProgramma = base.filePath(QStringLiteral("programma"));
    g.strFileImpostazioni = base.filePath(QStringLiteral("impostazioni.ini"));
    InizializzaVariabiliGlobali(g);
    g.strCartellaDati = base.filePath(QStringLiteral("dati"));
    QDir().mkpath(g.strCartellaDati);
    // Stored before the first call of PasswordArchivio(). Both archives are created and opened
    // with what that call returns.
    g.Impostazioni()->setValue(QString::fromLatin1(kChiavePasswordArchivio), QStringLiteral("prova-importazione"));
    QApplication::setApplicationDisplayName(g.strTitoloVersione);
    try {
        // An archive from an earlier run is opened again, so cases imported then are still in it;
        // otherwise an empty one is created.
        g.dbArchivio = QFileInfo::exists(g.PercorsoArchivio())
                           ? db::Database::open(g.PercorsoArchivio(), g.PasswordArchivio())
                           : schema::CreaArchivio(g.PercorsoArchivio(), g.PasswordArchivio(), false, QDate(2026, 1, 1));
        const QString precedente = base.filePath(QStringLiteral("precedente/") + g.strNomeDatabase);
        // Only the file's presence is tested: an installation already there is used as it stands
        // and not filled again.
        if (!QFileInfo::exists(precedente)) {
            QDir().mkpath(QFileInfo(precedente).path());
            db::Database d = schema::CreaArchivio(precedente, g.PasswordArchivio(), false, QDate(2026, 1, 1));
            // This table is created separately, before the overdraft scales are inserted into it
            // below.
            schema::CreaTabella(d, QStringLiteral("TassiDebitori"));
            db::Transaction t(d);
            for (int i = 1; i <= 25; ++i) {
                // The key ties the rows of the four tables to one case. Year and progressive are
                // fixed, so the number alone keeps the 25 keys apart.
                const QString k = archive_lists::ChiaveDi(i, 2004, 1);
                // The rate column is 11 for numbers divisible by three (8 of the 25 cases) and
                // null for the rest; TassoFisso is 1 for odd numbers and 0 for even ones.
                d.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, "
                                      "Causale, TassoDaUtilizzare_19_1_9, TassoFisso) VALUES (2004, ?, 1, ?, ?, ?, ?, ?, ?)"),
                       {i, k, QStringLiteral("Creditore %1").arg(i), QStringLiteral("Debitore %1").arg(i),
                        QStringLiteral("Fattura %1").arg(i), i % 3 == 0 ? QVariant(11) : QVariant(), i % 2});
                // Four movements, dated 2004-01-10 to 2004-04-10. The zero in the date pattern is
                // fixed, which holds while the month has one digit.
                for (int m = 0; m < 4; ++m)
                    d.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE) VALUES (?, ?, ?, ?)"),
                           {k, QStringLiteral("2004-0%1-10").arg(m + 1), 1936270.0 * (m + 1), 1000.0 * (m + 1)});
                d.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, 0, 'Sì')"), {k});
                // Cases 5, 10, 15, 20 and 25 get an overdraft scale, so the import meets cases
                // with and without one.
                if (i % 5 == 0)
                    d.exec(QStringLiteral("INSERT INTO TassiDebitori (Chiave, ScopertoDa_0, ScopertoFinoA_0, TassoDebitore_0) "
                                          "VALUES (?, 0, 5000, 12.5)"),
                           {k});
            }
            t.commit();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The window is built outside the try block, once both archives are there, and lives on the
    // stack until the event loop ends.
    archive_lists::ImportaDati finestra(g);
    finestra.show();
    return app.exec();
}
