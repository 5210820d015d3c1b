/*
 * Turns the bytes of a CSV file into a checked header and a list of records. read only loads the
 * file and hands its bytes to parse, which walks the text once, character by character, collecting
 * fields into records. The first record kept becomes the header, and the rest are accepted only
 * when they have as many fields. Failures leave as ErroreDatiRiferimento, and those tied to a line
 * get their wording from error, which needs m_name set first.
 */
#include "schema/data/FileCsv.h"

#include <QFile>

namespace refdata {

ErroreDatiRiferimento::ErroreDatiRiferimento(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

FileCsv FileCsv::read(const QString &path, const QString &name, const QStringList &requiredColumns)
{
    QFile f(path);
    if (!f.exists())
        throw ErroreDatiRiferimento(
            QStringLiteral("Il file dei dati di riferimento \"%1\" non si trova (%2).").arg(name, path));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroreDatiRiferimento(QStringLiteral("Il file dei dati di riferimento \"%1\" non si può leggere: %2.")
                                        .arg(name, f.errorString()));
    return parse(f.readAll(), name, requiredColumns);
}

FileCsv FileCsv::parse(const QByteArray &content, const QString &name, const QStringList &requiredColumns)
{
    FileCsv csv;
    csv.m_name = name;

    QByteArray bytes = content;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);

    QList<Record> all;
    Record current;
    QString field;
    bool inQuotes = false;
    bool fieldWasQuoted = false;
    int line = 1;
    current.line = 1;
    // The line of the latest opening quote. An unclosed quote is noticed only at the end of the
    // text, when line has already moved on.
    int quoteLine = 0;

    auto endField = [&] {
        current.fields.append(field);
        field.clear();
        fieldWasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line is no record.
        if (!(current.fields.size() == 1 && current.fields.first().isEmpty()))
            all.append(current);
        current = Record{};
        current.line = line;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == '"') {
                // Two quotes in a row inside a quoted field stand for one, and the second is
                // skipped: "a""b" gives a"b. A single quote closes the field.
                if (i + 1 < text.size() && text.at(i + 1) == '"') {
                    field.append('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // A newline inside quotes belongs to the field, but it still counts, so that later
                // records report their true line.
                if (c == '\n')
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == '"') {
            if (!field.isEmpty() || fieldWasQuoted)
                throw csv.error(line, QStringLiteral("virgolette in mezzo a un campo"));
            inQuotes = true;
            fieldWasQuoted = true;
            quoteLine = line;
        } else if (c == ',') {
            endField();
        } else if (c == '\r') {
            // CRLF files read like LF ones.
        } else if (c == '\n') {
            ++line;
            endRecord();
        } else {
            if (fieldWasQuoted)
                throw csv.error(line, QStringLiteral("testo dopo le virgolette di chiusura"));
            // The run of ordinary characters up to the next one that means something, at once.
            qsizetype j = i + 1;
            while (j < text.size()) {
                const QChar d = text.at(j);
                if (d == '"' || d == ',' || d == '\r' || d == '\n')
                    break;
                ++j;
            }
            field.append(QStringView(text).mid(i, j - i));
            // The loop's own ++i then lands on the character that ended the run. For ab,c the run
            // is i = 0 to j = 2, i becomes 1, and the comma is read next.
            i = j - 1;
        }
    }
    if (inQuotes)
        throw csv.error(quoteLine, QStringLiteral("virgolette non chiuse"));
    // A last record without a final newline is still held here. After a final newline all three
    // conditions are false and nothing is added.
    if (!field.isEmpty() || !current.fields.isEmpty() || fieldWasQuoted)
        endRecord();

    if (all.isEmpty())
        throw ErroreDatiRiferimento(QStringLiteral("Il file dei dati di riferimento \"%1\" è vuoto.").arg(name));
    csv.m_header = all.takeFirst().fields;
    for (QString &h : csv.m_header)
        h = h.trimmed();
    for (const QString &required : requiredColumns) {
        if (!csv.m_header.contains(required))
            throw csv.error(1, QStringLiteral("manca la colonna \"%1\"").arg(required));
    }
    // With equal lengths, an index from column is valid in the fields of every record kept.
    for (const Record &r : all) {
        if (r.fields.size() != csv.m_header.size())
            throw csv.error(r, QStringLiteral("attesi %1 campi, trovati %2").arg(csv.m_header.size()).arg(r.fields.size()));
    }
    csv.m_records = all;
    return csv;
}

// Never returns -1: an absent column throws, so the caller can index fields directly.
int FileCsv::column(const QString &header) const
{
    const int i = int(m_header.indexOf(header));
    if (i < 0)
        throw error(1, QStringLiteral("manca la colonna \"%1\"").arg(header));
    return i;
}

ErroreDatiRiferimento FileCsv::error(const Record &record, const QString &what) const
{
    return error(record.line, what);
}

ErroreDatiRiferimento FileCsv::error(int line, const QString &what) const
{
    return ErroreDatiRiferimento(
        QStringLiteral("Il file dei dati di riferimento \"%1\" non è valido alla riga %2: %3.").arg(m_name).arg(line).arg(what));
}

} // namespace refdata
