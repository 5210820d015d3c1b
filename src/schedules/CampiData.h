#pragma once

// The rules every date field of the program follows, as pure functions: the text a field is
// left with (NormalizzaData), the completion of a short year (CompletaAnno) and the date keys
// (GestisciTastiData). The windows bind them to their fields; nothing here knows a widget.

#include "foundation/numeric/Orologio.h"

#include <QDate>
#include <QString>

namespace schedules {

// What an empty masked date field reads: "  -  -    ".
inline const QString kMascheraDataVuota = QStringLiteral("  -  -    ");
// What a date field that holds no date says when it is left.
inline const QString kMessaggioDataNonValida = QStringLiteral("La data è in un formato non valido");

// The text a date field is left with: a date "dd-mm-yyyy", or the empty mask for anything that
// is no date. A two-digit year takes the century 19 from 57 on, 20 below it (01-02-05 is
// 01-02-2005, 01-02-56 is 01-02-2056, 01-02-57 is 01-02-1957); a year of one or three digits is
// no date. Day and month must exist (31-04-2009 is none).
QString NormalizzaData(const QString &testo);

// A year typed with 1, 2 or 3 digits completed with the leading digits of the current year and
// moved back by 10, 100 or 1000 when it would be later than it (in 2009: 7 is 2007, 9 is 2009,
// 05 is 2005, 57 is 1957, 009 is 2009). Any other text comes back unchanged.
QString CompletaAnno(const QString &testo, int annoCorrente = QDate::currentDate().year());

// The keys a date field reacts to. The window maps its key events onto them (the keypad's own
// plus and minus keys, not the ones of the main keyboard).
enum class TastoData { D, F2, PiuTastierino, MenoTastierino, Home, End, Altro };

// Shift state as the key events give it: 1 Shift, 2 Ctrl, 4 Alt, added together.
inline constexpr int kMaiuscolo = 1;
inline constexpr int kControllo = 2;
inline constexpr int kAlt = 4;

struct EsitoTastiData
{
    enum class Azione { Nessuna, ScriviTesto, ApriCalendario };
    Azione azione = Azione::Nessuna;
    QString testo; // the field's new text, "dd-mm-yyyy", for ScriviTesto
    bool operator==(const EsitoTastiData &) const = default;
};

// Ctrl+D: today; Ctrl+F2: the calendar picker on the field. On a field that holds a date:
// Ctrl + keypad plus/minus one calendar month (31-01-2009 gives 28-02-2009), Alt + keypad
// plus/minus seven days, keypad plus/minus with any other shift state one day, Alt+Home the
// first and Alt+End the last day of the month. An empty field, a text that is no date or any
// other key: nothing.
EsitoTastiData GestisciTastiData(const QString &testoCampo, TastoData tasto, int shift,
                                 const QDate &oggi = num::Oggi());

} // namespace schedules
