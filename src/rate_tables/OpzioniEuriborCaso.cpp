/*
 * Converts between the Euribor option texts stored with a case and the list positions and flag its
 * dialog works with. SceltaIniziale turns a record into positions and OpzioniDellaScelta turns
 * positions back into texts. Both look into the same lists, so a position means the same entry in
 * either direction.
 */
#include "rate_tables/OpzioniEuriborCaso.h"

#include "foundation/numeric/Testi.h"
#include "rate_tables/VisteTabelle.h"

namespace rate_tables {

const QStringList &RegoleFixingEuribor()
{
    static const QStringList regole = {
        QStringLiteral("1° giorno di ogni mese"),
        QStringLiteral("Ultimo giorno di ogni mese"),
        QStringLiteral("Media mensile mese per mese"),
        QStringLiteral("Trim. 1° gen/1° apr/1° lug/1° ott"),
    };
    return regole;
}

SceltaEuribor SceltaIniziale(const ledger::OpzioniEuribor &o)
{
    SceltaEuribor s;
    // CercaInElenco takes the empty text for the first entry, as an empty record asks.
    s.intDurata = num::CercaInElenco(DurateEuribor(), o.strColonna);
    s.intRegola = num::CercaInElenco(RegoleFixingEuribor(), o.strFrequenza);
    // A basis that is neither empty nor exactly "360" sets the flag, and OpzioniDellaScelta then
    // writes it back as "365" whatever the stored text was.
    s.b365 = !(o.strGiorni.isEmpty() || o.strGiorni == QLatin1String("360"));
    return s;
}

ledger::OpzioniEuribor OpzioniDellaScelta(const SceltaEuribor &s)
{
    ledger::OpzioniEuribor o;
    o.strColonna = s.intDurata >= 0 ? DurateEuribor().value(s.intDurata) : QString();
    o.strFrequenza = s.intRegola >= 0 ? RegoleFixingEuribor().value(s.intRegola) : QString();
    o.strGiorni = s.b365 ? QStringLiteral("365") : QStringLiteral("360");
    return o;
}

QString DidascaliaOpzioniEuribor(bool bEuriborDebitore)
{
    return bEuriborDebitore ? QStringLiteral("Opzioni Tasso Euribor debitore") : QStringLiteral("Opzioni Tasso Euribor");
}

} // namespace rate_tables
