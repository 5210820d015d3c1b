#pragma once

// The case-number prompt (SelezionaPratica) and what its answer opens: the texts it hands to its
// caller, and the look-up of the case with that number and year.

#include "foundation/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace archive_lists {

// How "&OK" answers.
struct ConfermaNumero
{
    // A field is empty and the other is not: the warning is shown, the focus goes to the
    // number and nothing is handed over.
    bool bIncompleta = false;
    // A number or a year past what its field holds (the whole text typed): the reason, with the
    // focus on that box; nothing is handed over.
    QString strMotivo;
    bool bFuocoAnno = false;
    // "-" for two empty fields (the caller shows the whole list), else the number as typed.
    QString strNumero;
    // The year as typed (already completed); nothing for two empty fields, which leave the
    // caller's year as it was.
    std::optional<QString> strAnno;
};

ConfermaNumero ConfermaSelezione(const QString &txtNumero, const QString &txtAnno);

// The year field when the focus leaves it: one, two or three digits take the leading digits of
// the current year (a result later than it goes back 10, 100 or 1000 years); anything else stays.
QString CompletaAnnoSelezione(const QString &txtAnno, const QDate &oggi = QDate::currentDate());

// The answer that means "list every case".
inline const QString kTuttePratiche = QStringLiteral("-");

inline const QString kMsgNumeroEAnno = QStringLiteral("E' necessario indicare il numero e l'anno della pratica");
inline constexpr int kCifreNumero = 7;
inline constexpr int kCifreAnno = 4;

// The case opened by number: progressive 1 when it exists, else the lowest progressive stored
// under that number and year; nothing when no case has them (or a text is not a number).
std::optional<QString> ChiaveDaAprire(const db::Database &archivio, const QString &strNumero, const QString &strAnno);

} // namespace archive_lists
