/*
 * Checks the CSV reader from both sides: one well-formed text whose fields and line numbers are
 * read back, then malformed texts and an absent file that must end in ErroreDatiRiferimento. The
 * messages are part of what is tested, since they have to lead the user to the file and line at
 * fault.
 */
#include "schema/data/FileCsv.h"

#include <gtest/gtest.h>

using refdata::ErroreDatiRiferimento;
using refdata::FileCsv;

TEST(FileCsv, QuotedFieldsCrLfBomAndBlankLines)
{
    // The literal is split after the byte order mark because the "f" of "from" is a hex digit and
    // would be taken into the \xBF escape.
    const QByteArray text = "\xEF\xBB\xBF" "from,rate_percent,act\r\n"
                            "1942-04-21,5.0,\"art. 1284, testo \"\"originario\"\"\"\r\n"
                            "\r\n"
                            "1990-12-16,10.0,\"due\nrighe\"\n"
                            "1997-01-01,5.0,L. 662/1996\n";
    const FileCsv f = FileCsv::parse(text, "legal_rate.csv", {"from", "act"});
    ASSERT_EQ(f.records().size(), 3);
    EXPECT_EQ(f.records().at(0).fields.at(f.column("act")), "art. 1284, testo \"originario\"");
    EXPECT_EQ(f.records().at(0).line, 2);
    EXPECT_EQ(f.records().at(1).fields.at(2), "due\nrighe");
    EXPECT_EQ(f.records().at(1).line, 4);
    // The record after a field that spans two lines starts on the line after them.
    EXPECT_EQ(f.records().at(2).line, 6);
    EXPECT_EQ(f.records().at(2).fields.at(2), "L. 662/1996");
}

TEST(FileCsv, MalformedFilesNameTheFileAndTheLine)
{
    struct Caso
    {
        const char *nome;
        QByteArray testo;
        QString messaggio;
    } casi[] = {
        {"field missing", "a,b\n1,2\n3\n",
         "Il file dei dati di riferimento \"x.csv\" non è valido alla riga 3: attesi 2 campi, trovati 1."},
        {"field too many", "a,b\n1,2,3\n",
         "Il file dei dati di riferimento \"x.csv\" non è valido alla riga 2: attesi 2 campi, trovati 3."},
        {"unclosed quote", "a,b\n1,2\n\"3,4\n",
         "Il file dei dati di riferimento \"x.csv\" non è valido alla riga 3: virgolette non chiuse."},
        {"quote inside a field", "a,b\n1,2\"x\"\n",
         "Il file dei dati di riferimento \"x.csv\" non è valido alla riga 2: virgolette in mezzo a un campo."},
        {"required column missing", "a,c\n1,2\n",
         "Il file dei dati di riferimento \"x.csv\" non è valido alla riga 1: manca la colonna \"b\"."},
        {"empty file", "", "Il file dei dati di riferimento \"x.csv\" è vuoto."},
    };
    for (const Caso &c : casi) {
        try {
            FileCsv::parse(c.testo, "x.csv", {"a", "b"});
            // Reached only if parse did not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const ErroreDatiRiferimento &e) {
            EXPECT_EQ(e.message(), c.messaggio) << c.nome;
        }
    }
}

TEST(FileCsv, MissingFileIsReported)
{
    try {
        FileCsv::read("/nessuna/cartella/legal_rate.csv", "legal_rate.csv", {});
        ADD_FAILURE() << "accepted";
    } catch (const ErroreDatiRiferimento &e) {
        // Only the start is compared, which leaves the rest of the message free; it must show the
        // name given as second argument, not the path.
        EXPECT_TRUE(e.message().startsWith("Il file dei dati di riferimento \"legal_rate.csv\" non si trova")) << e.what();
    }
}
