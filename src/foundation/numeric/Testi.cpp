/*
 * Stateless helpers that cut, count, replace, pad and search text, answering unusable arguments
 * with a fallback value instead of an error. The searches return positions from 0, while
 * EstraiCampo counts its pieces from 1.
 */
#include "foundation/numeric/Testi.h"

namespace num {

QString EstraiCampo(const QString &text, const QString &separator, int n)
{
    // This test must precede the one on n, or a text without the separator would come back empty
    // for n = 0.
    if (separator.isEmpty() || !text.contains(separator))
        return text;
    if (n < 1)
        return QString();
    const QStringList pieces = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return n <= pieces.size() ? pieces.at(n - 1) : pieces.last();
}

int ContaCarattere(const QString &text, const QString &character)
{
    if (character.size() != 1)
        return 0;
    return int(text.count(character.front()));
}

QString SostituisciCarattere(const QString &text, const QString &character, const QString &replacement)
{
    if (character.size() != 1)
        return text;
    QString out;
    out.reserve(text.size());
    // A single pass over the original, so a replacement that contains the character is not
    // replaced again.
    for (const QChar c : text) {
        if (c == character.front())
            out += replacement;
        else
            out += c;
    }
    return out;
}

QString RiempiASinistra(const QString &text, int width, const QString &fill)
{
    if (width < 1)
        return QString();
    // Only blanks are trimmed, as the case-key parts expect; tabs stay.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    const QString trimmed = text.mid(from, to - from);
    if (trimmed.size() >= width)
        return trimmed.left(width);
    // Here width exceeds the trimmed length, so the fill count below is positive: "12" in 7 gets
    // 5.
    if (fill.isEmpty())
        return trimmed;
    return QString(width - trimmed.size(), fill.front()) + trimmed;
}

QString RiempiASinistra(qint64 number, int width, const QString &fill)
{
    // The minus sign counts as an ordinary character: -5 in 4 with "0" gives "00-5".
    return RiempiASinistra(QString::number(number), width, fill);
}

int CercaInElenco(const QStringList &items, const QString &text, bool caseSensitive)
{
    const QString wanted = caseSensitive ? text : text.toUpper();
    for (int i = 0; i < items.size(); ++i) {
        // Cut before upper-casing, which can lengthen a text ("ß" becomes "SS").
        const QString head = items.at(i).left(text.size());
        if ((caseSensitive ? head : head.toUpper()) == wanted)
            return i;
    }
    return -1;
}

int PosizioneInVettore(const QString &text, const QStringList &elements)
{
    return int(elements.indexOf(text));
}

int OpzioneSelezionata(const QList<bool> &selected)
{
    const qsizetype i = selected.indexOf(true);
    // The fallback is one past the last valid index, so check it before indexing.
    return int(i < 0 ? selected.size() : i);
}

} // namespace num
