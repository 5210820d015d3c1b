/*
 * Exercises the checks that stand before the calculation: VerificaRivalutazioneRapida on the
 * complete input, ControllaDataInizio and ControllaDataFine on one date field as typed, and
 * IndiciAbilitati on a pair of dates. Tables of cases put dates on both sides of a limit, and the
 * calculation itself is not run. A refusal carries its kind, its message, the field to focus and
 * whether to empty that field; an empty optional means the input is accepted.
 */
#include "quick_revaluation/Fixture.h"

#include "quick_revaluation/RivalutazioneRapida.h"
#include "schedules/CampiData.h"

#include <gtest/gtest.h>

using namespace quick_revaluation;
using qrtest::d;
using qrtest::dati;

namespace {

// The list names every required field whichever one is missing: a capital of 0 alone brings it up
// whole in Messaggi.
const QString kCampiObbligatori = QStringLiteral("I campi sottoindicati sono obbligatori:\n"
                                                 "-- Data da cui far decorrere il calcolo\n"
                                                 "-- Data finale\n"
                                                 "-- Somma da rivalutare\n"
                                                 "-- Tasso di interesse convenzionale");
const QString kOrdine = QStringLiteral("La data finale del calcolo non può\nessere antecedente alla data iniziale");
const QString &vuota = schedules::kMascheraDataVuota;

} // namespace

// Every refusal of "&Calcola": its message, the field the focus goes to, and whether the field
// is emptied first. Nothing is computed after one.
TEST(VerificaRivalutazioneRapida, PrimoRifiuto)
{
    struct Caso
    {
        const char *nome;
        std::function<void(DatiRivalutazioneRapida &)> modifica;
        // No kind means the input passes, and campo and svuota of that case are then fillers that
        // nothing compares.
        std::optional<Rifiuto::Tipo> tipo;
        Campo campo;
        bool svuota;
    } casi[] = {
        {"complete", [](DatiRivalutazioneRapida &) {}, std::nullopt, Campo::DataInizio, false},
        {"start missing", [](DatiRivalutazioneRapida &x) { x.datDataInizio = {}; }, Rifiuto::Tipo::Attenzione,
         Campo::DataInizio, false},
        {"both dates missing", [](DatiRivalutazioneRapida &x) { x.datDataInizio = x.datDataFine = {}; },
         Rifiuto::Tipo::Attenzione, Campo::DataInizio, false},
        {"final date missing", [](DatiRivalutazioneRapida &x) { x.datDataFine = {}; }, Rifiuto::Tipo::Attenzione,
         Campo::DataFine, false},
        {"capital 0", [](DatiRivalutazioneRapida &x) { x.dblSommaLire = 0; }, Rifiuto::Tipo::Attenzione, Campo::Somma,
         false},
        {"conventional rate missing",
         [](DatiRivalutazioneRapida &x) { x.interesse = TipoInteresse::Convenzionale; }, Rifiuto::Tipo::Attenzione,
         Campo::TassoConvenzionale, false},
        {"conventional rate 0 given",
         [](DatiRivalutazioneRapida &x) {
             x.interesse = TipoInteresse::Convenzionale;
             // A rate of 0 counts as given; only an unset one is refused, so the two must stay
             // distinguishable.
             x.dblTassoConvenzionale = 0;
         },
         std::nullopt, Campo::DataInizio, false},
        // A date picked in the calendar reaches the field unchecked.
        {"start before 01-01-1957", [](DatiRivalutazioneRapida &x) { x.datDataInizio = d("31-12-1956"); },
         Rifiuto::Tipo::AvvisoDate, Campo::DataInizio, true},
        {"start after the date limit", [](DatiRivalutazioneRapida &x) { x.datDataInizio = d("01-01-2011"); },
         Rifiuto::Tipo::AvvisoDate, Campo::DataInizio, true},
        {"start on the date limit",
         [](DatiRivalutazioneRapida &x) { x.datDataInizio = x.datDataFine = d("31-12-2010"); }, std::nullopt,
         Campo::DataInizio, false},
        {"final before start", [](DatiRivalutazioneRapida &x) { x.datDataFine = d("09-01-2005"); },
         Rifiuto::Tipo::Attenzione, Campo::DataFine, false},
        {"equal dates", [](DatiRivalutazioneRapida &x) { x.datDataFine = x.datDataInizio; }, std::nullopt,
         Campo::DataInizio, false},
        {"+7 points before 08-08-2002",
         [](DatiRivalutazioneRapida &x) {
             x.interesse = TipoInteresse::MoraPiu7;
             // The last refused start: the cases below accept the next day with + 7 points, and
             // this same day at the legal rate.
             x.datDataInizio = d("07-08-2002");
         },
         Rifiuto::Tipo::RegolaNormativa, Campo::DataInizio, false},
        {"+9 points before 08-08-2002",
         [](DatiRivalutazioneRapida &x) {
             x.interesse = TipoInteresse::MoraPiu9;
             x.datDataInizio = d("07-08-2002");
         },
         Rifiuto::Tipo::RegolaNormativa, Campo::DataInizio, false},
        {"+7 points from 08-08-2002",
         [](DatiRivalutazioneRapida &x) {
             x.interesse = TipoInteresse::MoraPiu7;
             x.datDataInizio = d("08-08-2002");
         },
         std::nullopt, Campo::DataInizio, false},
        {"legal rate before 08-08-2002", [](DatiRivalutazioneRapida &x) { x.datDataInizio = d("07-08-2002"); },
         std::nullopt, Campo::DataInizio, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The base input passes, so a case is refused only for what it changes. Each case gets a
        // fresh copy.
        DatiRivalutazioneRapida x = dati("10-01-2005", "10-01-2006");
        c.modifica(x);
        // The first rule broken wins. With the start on 01-01-2011 the final date, 10-01-2006, is
        // also out of order, yet the date warning is expected, not the order message; with both
        // dates missing the focus goes to the start.
        const std::optional<Rifiuto> r = VerificaRivalutazioneRapida(x);
        ASSERT_EQ(r.has_value(), c.tipo.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->tipo, *c.tipo);
        EXPECT_EQ(r->campo, c.campo);
        EXPECT_EQ(r->bSvuotaCampo, c.svuota);
        // The date in the message is the input's datDataLimite, 31-12-2010 from dati(), with two
        // spaces before it.
        if (r->tipo == Rifiuto::Tipo::AvvisoDate)
            EXPECT_TRUE(r->strMessaggio.contains("fino al  31-12-2010.")) << r->strMessaggio.toStdString();
    }
}

TEST(VerificaRivalutazioneRapida, Messaggi)
{
    DatiRivalutazioneRapida x = dati("10-01-2005", "10-01-2006");
    // dblSommaEuro stays at 516,46, so a Lire amount of 0 is enough for the refusal.
    x.dblSommaLire = 0;
    EXPECT_EQ(VerificaRivalutazioneRapida(x)->strMessaggio, kCampiObbligatori);
    x = dati("10-01-2005", "09-01-2005");
    EXPECT_EQ(VerificaRivalutazioneRapida(x)->strMessaggio, kOrdine);
    x = dati("07-08-2002", "10-01-2006", kCostoVita, TipoInteresse::MoraPiu7);
    const QStringList righe = VerificaRivalutazioneRapida(x)->strMessaggio.split(u'\n');
    ASSERT_EQ(righe.size(), 18);
    EXPECT_EQ(righe[0], "La data di decorrenza iniziale impostata dall'utente non è");
    EXPECT_EQ(righe[8], "");
    EXPECT_EQ(righe[9], "REGOLA NORMATIVA");
    EXPECT_EQ(righe[17], "... omissis ...");
    EXPECT_EQ(MessaggioTassoMancante(), "E' necessario indicare il tasso d'interesse");
}

// What leaving a date field does, with 01-01-1957 .. 31-12-2010 as the usable dates.
TEST(ControlloDate, DataIniziale)
{
    // Both ends belong to the range: 01-01-1957 and 31-12-2010 are accepted below, 31-12-1956 and
    // 01-01-2011 refused.
    const QDate inizioIndici = d("01-01-1957"), limite = d("31-12-2010");
    struct Caso
    {
        // Text as the input mask leaves it, with spaces for missing digits. A two-digit year is
        // completed, 03 to 2003 and 57 to 1957; a year of a single digit is refused.
        const char *testo;
        const char *fine;
        const char *atteso;
        bool rifiuto;
        // True for a real date outside the range, false for an impossible one such as 31-04-2009,
        // though the returned text is the empty mask in both.
        bool svuota;
        // Set only when the start is accepted and the final field holds a date.
        bool indici;
    } casi[] = {
        {"  -  -    ", "10-01-2006", "  -  -    ", false, false, false},
        {"01-02-03  ", "10-01-2006", "01-02-2003", false, false, true},
        {"01-02-57  ", "10-01-2006", "01-02-1957", false, false, true},
        {"01-01-1957", "10-01-2006", "01-01-1957", false, false, true},
        {"31-12-1956", "10-01-2006", "  -  -    ", true, true, false},
        {"31-12-2010", "10-01-2006", "31-12-2010", false, false, true},
        {"01-01-2011", "10-01-2006", "  -  -    ", true, true, false},
        {"31-04-2009", "10-01-2006", "  -  -    ", true, false, false},
        {"01-02-0   ", "10-01-2006", "  -  -    ", true, false, false},
        // The final field empty: the options are left as they are.
        {"01-01-1990", "  -  -    ", "01-01-1990", false, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        const EsitoControlloData e = ControllaDataInizio(QString::fromLatin1(c.testo), QString::fromLatin1(c.fine),
                                                         inizioIndici, limite);
        EXPECT_EQ(e.strTesto, QString::fromLatin1(c.atteso));
        ASSERT_EQ(e.rifiuto.has_value(), c.rifiuto);
        if (e.rifiuto) {
            EXPECT_EQ(e.rifiuto->tipo, Rifiuto::Tipo::AvvisoDate);
            EXPECT_EQ(e.rifiuto->strMessaggio, "Date utilizzabili per la rivalutazione\n"
                                               "monetaria: dal 01-01-1957 fino al  31-12-2010.\n"
                                               "Date successive possono essere utilizzate\n"
                                               "solo per il calcolo degli interessi.");
            EXPECT_EQ(e.rifiuto->bSvuotaCampo, c.svuota);
        }
        EXPECT_EQ(e.bAggiornaIndici, c.indici);
    }
}

TEST(ControlloDate, DataFinale)
{
    const QDate limite = d("31-12-2010");
    struct Caso
    {
        const char *testo;
        const char *inizio;
        const char *atteso;
        // The two refusals treat the text differently: a date before the start stays in the field,
        // while a text that is no date comes back as the empty mask.
        std::optional<Rifiuto::Tipo> rifiuto;
        // Needs both dates: an accepted final date with the start empty leaves it false.
        bool indici;
    } casi[] = {
        {"  -  -    ", "10-01-2005", "  -  -    ", std::nullopt, false},
        {"10-01-2006", "10-01-2005", "10-01-2006", std::nullopt, true},
        {"10-01-2005", "10-01-2005", "10-01-2005", std::nullopt, true},
        // Past the covered dates: still good for the interest.
        {"01-01-2030", "10-01-2005", "01-01-2030", std::nullopt, true},
        {"09-01-2005", "10-01-2005", "09-01-2005", Rifiuto::Tipo::Attenzione, false},
        // The same date with the start empty: accepted without the order test.
        {"09-01-2005", "  -  -    ", "09-01-2005", std::nullopt, false},
        {"99-99-9999", "10-01-2005", "  -  -    ", Rifiuto::Tipo::AvvisoDate, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        const EsitoControlloData e =
            ControllaDataFine(QString::fromLatin1(c.testo), QString::fromLatin1(c.inizio), limite);
        EXPECT_EQ(e.strTesto, QString::fromLatin1(c.atteso));
        ASSERT_EQ(e.rifiuto.has_value(), c.rifiuto.has_value());
        if (e.rifiuto) {
            EXPECT_EQ(e.rifiuto->tipo, *c.rifiuto);
            EXPECT_EQ(e.rifiuto->campo, Campo::DataFine);
            if (*c.rifiuto == Rifiuto::Tipo::Attenzione)
                EXPECT_EQ(e.rifiuto->strMessaggio, kOrdine);
        }
        EXPECT_EQ(e.bAggiornaIndici, c.indici);
    }
}

TEST(ControlloDate, IndiciDisponibili)
{
    struct Caso
    {
        const char *inizio, *fine;
        // One flag for each index option, by position. Option 2 turns on with a start of
        // 01-01-1977 and is still off the day before; the end is the same in the first and third
        // rows, so the start decides. Option 4 is off for the start in 1966; 3 and 6 are on only
        // in the 1989 row; 0, 1, 5 and 7 are on in every row.
        std::array<bool, kNumeroOpzioniIndice> attesi;
    } casi[] = {
        {"31-12-1976", "31-12-2008", {true, true, false, false, true, true, false, true}},
        {"01-01-1977", "01-01-1977", {true, true, true, false, true, true, false, true}},
        {"01-01-1980", "31-12-2008", {true, true, true, false, true, true, false, true}},
        {"01-01-1989", "01-01-1989", {true, true, true, true, true, true, true, true}},
        {"31-12-1966", "01-01-2000", {true, true, false, false, false, true, false, true}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.inizio) + " " + c.fine);
        EXPECT_EQ(IndiciAbilitati(d(c.inizio), d(c.fine)), c.attesi);
    }
}
