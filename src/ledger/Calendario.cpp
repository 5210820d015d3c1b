/*
 * Parses and writes ten-character dates and counts the days between them; a text must pass the
 * shape check, then the calendar check, before a QDate is built.
 */
#include "ledger/Calendario.h"

namespace ledger {

int GiorniDelMese(const QDate &d)
{
    return d.daysInMonth();
}

bool FineMese(const QDate &d)
{
    return d.addDays(1).day() == 1;
}

int GiorniConMesiDi30(const QDate &da, const QDate &a)
{
    const int n = (a.year() - da.year()) * 12 + (a.month() - da.month());
    const int start = 31 - da.day();
    const int end = FineMese(a) ? 30 : a.day();
    // Within one month n is 0 and the middle term takes back 30: 10 to 20 March gives 21 - 30 + 20
    // = 11.
    return start + (n - 1) * 30 + end;
}

namespace {

bool leggiParti(const QString &testo, int &g, int &m, int &a)
{
    const QString t = testo.trimmed();
    if (t.size() != 10)
        return false;
    const QChar s1 = t.at(2), s2 = t.at(5);
    if (!((s1 == u'-' && s2 == u'-') || (s1 == u'/' && s2 == u'/')))
        return false;
    // isDigit also accepts digits of other scripts; the bound at 127 keeps 0 to 9.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!t.at(i).isDigit() || t.at(i).unicode() > 127)
            return false;
    g = t.mid(0, 2).toInt();
    m = t.mid(3, 2).toInt();
    a = t.mid(6, 4).toInt();
    return true;
}

} // namespace

bool DataValida(const QString &testo)
{
    int g = 0, m = 0, a = 0;
    if (!leggiParti(testo, g, m, a))
        return false;
    if (m < 1 || m > 12 || a < 1)
        return false;
    return g >= 1 && g <= GiorniDelMese(QDate(a, m, 1));
}

int GiorniTra(const QDate &da, const QDate &a)
{
    // Negative when `a` comes first, 0 when either date is null.
    return static_cast<int>(da.daysTo(a));
}

QDate LeggiData(const QString &testo)
{
    if (!DataValida(testo))
        return {};
    int g = 0, m = 0, a = 0;
    // The result can be ignored: DataValida has already parsed this same text.
    leggiParti(testo, g, m, a);
    return QDate(a, m, g);
}

QString TestoData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace ledger
