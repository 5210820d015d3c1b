// Fills an archive with sample cases, to try the case lists by hand:
//   velsor_riempi_archivio <archive file> <key> <cases>
// Each case (a capital of 1000 Euro per case number, so the start-up keeps it) gets a few movements and answers; one in four is an implied-usury-rate case, one in
// five has a second progressive.

#include "archive_lists/ElencoPratiche.h"
#include "foundation/db/Database.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Returns 2 for a wrong command line, 1 with the message of a database error, and 0 once the cases
// are committed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Four arguments: the program's own name, the archive file, its key and the number of cases.
    if (a.size() != 4) {
        std::fprintf(stderr, "velsor_riempi_archivio <archive file> <key> <cases>\n");
        return 2;
    }
    try {
        const db::Database d = db::Database::open(a[1], a[2], db::OpenMode::ReadWrite);
        // A text that is not a number gives 0; the loop then adds nothing and the program still
        // returns 0.
        const int n = a[3].toInt();
        const QStringList creditori = {"Banca Popolare", "Rossi Mario", "Condominio Aurora", "Comune di Lodi",
                                       "Bianchi & Figli S.r.l.", "alfa leasing", "Zeta Costruzioni"};
        const QStringList debitori = {"Verdi Luigi", "Neri Anna", "Gialli S.p.A.", "Esposito Carmela",
                                      "Ferrari Giuseppe", "Russo Paolo"};
        const QStringList causali = {"Fattura n. 12 del 2008", "Canoni di locazione", "Mutuo ipotecario",
                                     "Risarcimento danni", "Saldo prezzo compravendita", "Spese condominiali"};
        // One transaction covers the whole run, so the cases take effect together at the commit
        // after the loop.
        db::Transaction t(d);
        for (int i = 1; i <= n; ++i) {
            // The years go round from 2005 to 2010: case 5 falls in 2010 and case 6 in 2005 again.
            const int anno = 2005 + i % 6, numero = i;
            // Numbers divisible by five get progressives 1 and 2, so asking for 10 cases writes 12
            // rows.
            for (int prog = 1; prog <= (i % 5 == 0 ? 2 : 1); ++prog) {
                const QString chiave = archive_lists::ChiaveDi(numero, anno, prog);
                // Creditors repeat every seven numbers, debtors and reasons every six. As the last
                // two share the same remainder, a debtor always comes with the same reason: case 6
                // takes the first of both lists.
                d.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, "
                                      "Causale, CalcoloTassoUsura, Movimenti, Capitale, CapitaleE, Precetto, PrecettoE, DataInizio, "
                                      "DataFine) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {anno, numero, prog, chiave, creditori[i % creditori.size()], debitori[i % debitori.size()],
                        causali[i % causali.size()], i % 4 == 0, i % 7, 1936270.0 * i, 1000.0 * i, 1936270.0 * i,
                        1000.0 * i, QStringLiteral("%1-01-15").arg(anno), QStringLiteral("2026-03-31")});
                // Writes as many movements as the Movimenti column states, i % 7: none for case 7,
                // six for case 13, dated from the 1st to the 6th of March. A second progressive
                // gets its own set under its own key.
                for (int m = 0; m < i % 7; ++m)
                    d.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE, TassoDebitore) "
                                          "VALUES (?, ?, ?, ?, 0)"),
                           {chiave, QStringLiteral("%1-03-%2").arg(anno).arg(m + 1, 2, 10, QLatin1Char('0')),
                            1000.0 * m, 0.52 * m});
            }
        }
        t.commit();
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
