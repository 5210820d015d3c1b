/*
 * Checks the date-entry helpers without a form: text normalisation, completion of a short year,
 * and the keyboard commands of a date field. Each test walks a table of cases with EXPECT rather
 * than ASSERT, so one wrong row does not hide the ones after it. The reference year and today's
 * date are passed in as arguments, which keeps the expected results independent of the clock.
 */
#include "Fixture.h"

#include "schedules/CampiData.h"

#include <gtest/gtest.h>

using namespace schedules;
using schedtest::d;
using schedtest::t;

namespace {

TEST(CampiData, NormalizzaData)
{
    struct Caso { const char *nome; const char *testo; QString atteso; };
    // The result is either a full date or the empty mask, so impossible days and half-typed fields
    // end up like an empty field. Two-digit years split between 56 and 57: 56 gives 2056, 57 gives
    // 1957. Years of one or three digits are refused here, although CompletaAnno completes them.
    const Caso casi[] = {
        {"maschera vuota", "  -  -    ", kMascheraDataVuota},
        {"giorno che non esiste", "31-04-2009", kMascheraDataVuota},
        {"29 febbraio bisestile", "29-02-2008", t("29-02-2008")},
        {"29 febbraio non bisestile", "29-02-2009", kMascheraDataVuota},
        {"anno di due cifre con spazi", "01-02-05  ", t("01-02-2005")},
        {"56 e' del 2000", "01-02-56", t("01-02-2056")},
        {"57 e' del 1900", "01-02-57", t("01-02-1957")},
        {"anno di tre cifre", "01-02-200", kMascheraDataVuota},
        {"anno di una cifra", "01-02-5", kMascheraDataVuota},
        {"mese 13", "05-13-2009", kMascheraDataVuota},
        {"testo qualsiasi", "domani", kMascheraDataVuota},
        {"vuoto", "", kMascheraDataVuota},
        {"campo parziale", "12-  -    ", kMascheraDataVuota},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(NormalizzaData(t(c.testo)), c.atteso) << c.nome;
}

TEST(CampiData, CompletaAnno)
{
    struct Caso { const char *testo; int anno; const char *atteso; };
    // The digits typed become the latest year with that ending that is not after the reference
    // year. "9" in 2006 cannot be 2009, so it falls back ten years to 1999; "010" in 2009 falls
    // back a thousand, to 1010. Empty text and non-digits come back unchanged.
    const Caso casi[] = {
        {"7", 2009, "2007"}, {"9", 2009, "2009"}, {"9", 2006, "1999"}, {"05", 2009, "2005"}, {"57", 2009, "1957"},
        {"009", 2009, "2009"}, {"010", 2009, "1010"}, {"2009", 2009, "2009"}, {"", 2009, ""},
        {"9", 2026, "2019"}, {"26", 2026, "2026"}, {"27", 2026, "1927"}, {"026", 2026, "2026"}, {"x", 2026, "x"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(CompletaAnno(t(c.testo), c.anno), t(c.atteso)) << c.testo << " in " << c.anno;
}

TEST(CampiData, GestisciTastiData)
{
    using A = EsitoTastiData::Azione;
    const QDate oggi = d("21-12-2026");
    struct Caso { const char *nome; const char *campo; TastoData tasto; int shift; A azione; const char *atteso; };
    // Plus and minus move by one day, Ctrl by a month, Alt by seven days; Ctrl and Alt together
    // fall back to one day. A month step lands on the last day when the target month is shorter:
    // 31-01-2009 gives 28-02-2009. Shift does not alter plus, but it disables Ctrl+F2.
    const Caso casi[] = {
        {"Ctrl+D su campo vuoto", "  -  -    ", TastoData::D, kControllo, A::ScriviTesto, "21-12-2026"},
        {"Ctrl+D su una data", "01-01-2000", TastoData::D, kControllo, A::ScriviTesto, "21-12-2026"},
        {"D senza Ctrl", "01-01-2000", TastoData::D, 0, A::Nessuna, ""},
        {"Ctrl+F2: il calendario", "  -  -    ", TastoData::F2, kControllo, A::ApriCalendario, ""},
        {"Ctrl+Shift+F2: niente", "01-01-2000", TastoData::F2, kControllo + kMaiuscolo, A::Nessuna, ""},
        {"piu' su campo vuoto", "  -  -    ", TastoData::PiuTastierino, 0, A::Nessuna, ""},
        {"piu': un giorno", "31-12-2008", TastoData::PiuTastierino, 0, A::ScriviTesto, "01-01-2009"},
        {"Shift+piu': un giorno", "31-12-2008", TastoData::PiuTastierino, kMaiuscolo, A::ScriviTesto, "01-01-2009"},
        {"Ctrl+Alt+meno: un giorno", "01-03-2008", TastoData::MenoTastierino, kControllo + kAlt, A::ScriviTesto, "29-02-2008"},
        {"Ctrl+piu' sul 31-03", "31-03-2009", TastoData::PiuTastierino, kControllo, A::ScriviTesto, "30-04-2009"},
        {"Ctrl+piu' sul 31-01", "31-01-2009", TastoData::PiuTastierino, kControllo, A::ScriviTesto, "28-02-2009"},
        {"Ctrl+meno sul 31-03", "31-03-2008", TastoData::MenoTastierino, kControllo, A::ScriviTesto, "29-02-2008"},
        {"Alt+piu': sette giorni", "28-02-2009", TastoData::PiuTastierino, kAlt, A::ScriviTesto, "07-03-2009"},
        {"Alt+meno: sette giorni", "05-01-2009", TastoData::MenoTastierino, kAlt, A::ScriviTesto, "29-12-2008"},
        {"Alt+Home", "17-03-2009", TastoData::Home, kAlt, A::ScriviTesto, "01-03-2009"},
        {"Alt+End bisestile", "10-02-2008", TastoData::End, kAlt, A::ScriviTesto, "29-02-2008"},
        {"Alt+End", "10-02-2009", TastoData::End, kAlt, A::ScriviTesto, "28-02-2009"},
        {"Alt+End aprile", "05-04-2009", TastoData::End, kAlt, A::ScriviTesto, "30-04-2009"},
        {"Home senza Alt", "17-03-2009", TastoData::Home, 0, A::Nessuna, ""},
        {"testo che non e' una data", "31-04-2009", TastoData::PiuTastierino, 0, A::Nessuna, ""},
        {"altro tasto", "17-03-2009", TastoData::Altro, kAlt, A::Nessuna, ""},
    };
    for (const Caso &c : casi) {
        const EsitoTastiData e = GestisciTastiData(t(c.campo), c.tasto, c.shift, oggi);
        EXPECT_EQ(e.azione, c.azione) << c.nome;
        // The text is empty unless the action is ScriviTesto, so a caller must check the action
        // before writing to the field.
        EXPECT_EQ(e.testo, t(c.atteso)) << c.nome;
    }
}

} // namespace
