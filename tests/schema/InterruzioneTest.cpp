// A start killed inside an upgrade step, with no chance to roll back: the archive file on disk
// is found as it was before that step by the next open, and the next start completes it.

#include "Fixtures.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kChiave = QStringLiteral("chiave di prova");

// An archive file of the oldest layout with one case, a finished case and a bracket.
void creaFileVecchio(const QString &path)
{
    db::Database db = db::Database::open(path, kChiave, db::OpenMode::Create);
    fixtures::creaArchivioVecchio(db);
    fixtures::inserisci(db, "Dati", {{"Anno", 2001}, {"Numero", 1}, {"ProgressivoPratica", 1},
                                     {"Chiave", "000000120010001"}, {"Euro", true}, {"Capitale", 0.0},
                                     {"Precetto", 0.0}, {"CapitaleE", 12.34}, {"PrecettoE", 20.0},
                                     {"TassoFisso", true}, {"TassoDaUtilizzare", 3}});
    fixtures::inserisci(db, "Dati", {{"Anno", 2001}, {"Numero", 2}, {"ProgressivoPratica", 1},
                                     {"Chiave", "000000220010001"}, {"Capitale", 0.0}, {"Precetto", 0.0},
                                     {"CapitaleE", 0.0}, {"PrecettoE", 0.0}});
    fixtures::inserisci(db, "PraticheEsaurite", {{"Anno", 2000}, {"Numero", 9}, {"Capitale", 250.5}});
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, ImportoMinimo, Valuta) VALUES (1, 1936.27, 'L')"));
}

QString dumpFile(const QString &path)
{
    return fixtures::dump(db::Database::open(path, kChiave, db::OpenMode::ReadWrite));
}

TEST(ProcessoTerminato, InsideAStepLeavesTheFileAsBeforeThatStep)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must write the parent's file
    testsupport::TempFolder folder;
    const QString completo = [&] {
        const QString p = folder.file(QStringLiteral("completo.mdb"));
        creaFileVecchio(p);
        schema::AggiornaArchivioAllAvvio(db::Database::open(p, kChiave));
        return dumpFile(p);
    }();

    for (const char *step : {"A", "C4", "C12:CapitaleE", "C22"}) {
        const QString passo = QString::fromUtf8(step);
        SCOPED_TRACE(step);
        // What the steps before it leave: the same start, failing in that step and rolled back.
        const QString atteso = [&] {
            const QString p = folder.file(passo + QStringLiteral("-atteso.mdb"));
            creaFileVecchio(p);
            schema::OpzioniAvvio o;
            o.puntoDiControllo = [&](const QString &x) {
                if (x == passo)
                    throw db::Error(QStringLiteral("interrotto"));
            };
            EXPECT_THROW(schema::AggiornaArchivioAllAvvio(db::Database::open(p, kChiave), o), db::Error);
            return dumpFile(p);
        }();

        const QString path = folder.file(passo + QStringLiteral(".mdb"));
        creaFileVecchio(path);
        // The process ends on the spot, its transaction neither committed nor rolled back.
        EXPECT_EXIT(
            {
                schema::OpzioniAvvio o;
                o.puntoDiControllo = [&](const QString &x) {
                    if (x == passo)
                        ::_exit(3);
                };
                schema::AggiornaArchivioAllAvvio(db::Database::open(path, kChiave), o);
                ::_exit(0);
            },
            ::testing::ExitedWithCode(3), "");
        // The killed transaction is still on disk, for the next open to undo.
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
        EXPECT_EQ(dumpFile(path), atteso);
        schema::AggiornaArchivioAllAvvio(db::Database::open(path, kChiave));
        EXPECT_EQ(dumpFile(path), completo);
    }
}

} // namespace
