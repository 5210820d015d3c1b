/*
 * Handles an INI file as a list of text lines: a call loads the lines, finds the section as a
 * range of indexes, searches that range, then either leaves its result in a member or edits the
 * list and writes the whole file back. Lines that the two parsers reject stay in the list, which
 * is how comments survive a change to a single key. m_itemList is both the output of the listing
 * calls and the input of WriteSection, so a GetSectionItems in between replaces what WriteSection
 * would store.
 */
#include "foundation/Ini.h"

#include "foundation/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

namespace {

// The name ends at the first "]" and anything after it is ignored: " [ Main ] ; x" gives "Main".
// "[]" gives an empty name, not nullopt, so it still counts as a header and closes the section
// above it.
std::optional<QString> sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

std::optional<std::pair<QString, QString>> entryOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Only the first "=" separates, so "a=b=c" is key "a" with value "b=c". An "=" in first place
    // leaves no key and the line is no entry.
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    const QString key = t.left(eq).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return std::make_pair(key, t.mid(eq + 1).trimmed());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [first, last) of a section, header included; first is -1 when there is none.
struct Range
{
    qsizetype first = -1;
    qsizetype last = -1;
};

Range findSection(const QStringList &lines, const QString &section)
{
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (!name)
            continue;
        // Tested before the name is compared, so the next header closes the range whatever it is
        // called, even if it repeats the same name. Only the first of two sections with one name
        // is therefore found.
        if (r.first >= 0) {
            r.last = i;
            return r;
        }
        if (sameName(*name, section))
            r.first = i;
    }
    if (r.first >= 0)
        r.last = lines.size();
    return r;
}

qsizetype findItem(const QStringList &lines, Range r, const QString &item)
{
    // Starts past the header and returns the first match, so of two equal keys the upper one
    // counts.
    for (qsizetype i = r.first + 1; i < r.last; ++i) {
        const auto e = entryOf(lines[i]);
        if (e && sameName(e->first, item))
            return i;
    }
    return -1;
}

// Where a new entry goes: after the section's last non-blank line.
qsizetype insertionPoint(const QStringList &lines, Range r)
{
    // The new entry goes above the blank lines that separate two sections. With the header at 4,
    // an entry at 5, blanks at 6 and 7 and r.last 8, the loop stops at 6. The bound on r.first
    // keeps the result below the header.
    qsizetype at = r.last;
    while (at - 1 > r.first && lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

QStringList entriesOf(const QStringList &lines, Range r, bool withValues)
{
    QStringList out;
    for (qsizetype i = r.first + 1; i < r.last; ++i) {
        if (const auto e = entryOf(lines[i]))
            out << (withValues ? e->first + QLatin1Char('=') + e->second : e->first);
    }
    return out;
}

} // namespace

QStringList Ini::readLines() const
{
    QFile f(m_iniFile);
    if (m_iniFile.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // Text ending in a line feed splits into one empty piece too many: "a\nb\n" gives "a", "b" and
    // "". As writeLines ends each line with a line feed, keeping that piece would add a blank line
    // at every rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool Ini::writeLines(const QStringList &lines) const
{
    if (m_iniFile.isEmpty())
        return false;
    if (!files::makePrivateFolder(QFileInfo(m_iniFile).absolutePath()))
        return false;
    QByteArray data;
    for (const QString &l : lines)
        data += l.toUtf8() + '\n';
    return files::writeFile(m_iniFile, data);
}

void Ini::GetItemValue(const QString &strSection, const QString &strItem, const QString &strDefault)
{
    // Set first, so that both early returns below leave the default in place.
    m_itemValue = strDefault;
    const QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    if (r.first < 0)
        return;
    const qsizetype i = findItem(lines, r, strItem);
    if (i < 0)
        return;
    // The optional needs no check here: findItem returns only indexes of lines that entryOf
    // accepts.
    m_itemValue = entryOf(lines[i])->second.left(kMaxValueLength);
}

bool Ini::WriteItemValue(const QString &strSection, const QString &strItem, const QString &strValue)
{
    if (strSection.trimmed().isEmpty() || strItem.trimmed().isEmpty())
        return false;
    // A line break in a value would start a new line of the file when read back.
    QString value = strValue;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = strItem.trimmed() + QLatin1Char('=') + value;

    QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    if (r.first < 0) {
        lines << QLatin1Char('[') + strSection.trimmed() + QLatin1Char(']') << line;
    } else if (const qsizetype i = findItem(lines, r, strItem); i >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling while its position
        // stays.
        lines[i] = line;
    } else {
        lines.insert(insertionPoint(lines, r), line);
    }
    return writeLines(lines);
}

void Ini::GetSectionItems(const QString &strSection)
{
    const QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    m_itemList = r.first < 0 ? QString() : entriesOf(lines, r, false).join(QLatin1Char(';'));
}

void Ini::GetItemAndValue(const QString &strSection)
{
    const QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    m_itemList = r.first < 0 ? QString() : entriesOf(lines, r, true).join(QLatin1Char(';'));
}

void Ini::GetSections()
{
    QStringList names;
    for (const QString &l : readLines()) {
        if (const auto name = sectionOf(l))
            names << *name;
    }
    m_sectionList = names.join(QLatin1Char(';'));
}

bool Ini::WriteSection(const QString &strSection)
{
    if (strSection.trimmed().isEmpty())
        return false;
    QStringList entries;
    // Pieces that entryOf rejects are dropped: "a=1;note;b=2" stores only "a=1" and "b=2".
    for (const QString &e : m_itemList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entryOf(e))
            entries << e.trimmed();
    }
    QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    if (r.first < 0) {
        lines << QLatin1Char('[') + strSection.trimmed() + QLatin1Char(']') << entries;
    } else {
        lines.remove(r.first + 1, r.last - r.first - 1);
        for (qsizetype i = 0; i < entries.size(); ++i)
            lines.insert(r.first + 1 + i, entries[i]);
    }
    return writeLines(lines);
}

bool Ini::DeleteSection(const QString &strSection)
{
    QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    // Nothing to delete counts as success, and the file is not rewritten.
    if (r.first < 0)
        return true;
    lines.remove(r.first, r.last - r.first);
    return writeLines(lines);
}

bool Ini::DeleteItem(const QString &strSection, const QString &strItem)
{
    QStringList lines = readLines();
    const Range r = findSection(lines, strSection);
    if (r.first < 0)
        return true;
    const qsizetype i = findItem(lines, r, strItem);
    if (i < 0)
        return true;
    lines.removeAt(i);
    return writeLines(lines);
}
