/*
 * Reads a case's modification stamp from the forms a database value can take, makes the next stamp
 * to write, and words the question about another station's change. The last two both use the
 * reader, so an unreadable value counts as no stamp.
 */
#include "case_entry/UltimaModifica.h"

#include "foundation/numeric/Formati.h"

namespace case_entry {

std::optional<QDateTime> LeggiUltimaModifica(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // The stored forms (date and time, or a date alone at midnight), and the copies' text form.
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(s, QString::fromLatin1(formato));
        if (t.isValid())
            return t;
    }
    // Reached by a date alone, since the formats above must match the whole text; 03/04/2009 is 3
    // April.
    for (const char *formato : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(s, QString::fromLatin1(formato));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

QDateTime NuovaUltimaModifica(const QVariant &stored, const QDateTime &adesso)
{
    QDateTime t = adesso.isValid() ? adesso : QDateTime::currentDateTime();
    t = t.addMSecs(-t.time().msec());
    // Keeps each new stamp later than the stored one, even within one second or with a slow clock:
    // stored 10:15:30 and now 10:15:30.400, cut to 10:15:30, give 10:15:31.
    if (const std::optional<QDateTime> prima = LeggiUltimaModifica(stored); prima && *prima >= t)
        t = prima->addSecs(1);
    return t;
}

QString DomandaModificataAltrove(const QVariant &stored)
{
    const std::optional<QDateTime> t = LeggiUltimaModifica(stored);
    if (!t)
        return QStringLiteral("La pratica è stata modificata da un'altra postazione: sovrascrivere le modifiche "
                              "dell'altra postazione?");
    return QStringLiteral("La pratica è stata modificata da un'altra postazione il %1 alle %2: sovrascrivere le "
                          "modifiche dell'altra postazione?")
        .arg(num::formatDate(t->date()), t->time().toString(QStringLiteral("HH:mm")));
}

} // namespace case_entry
