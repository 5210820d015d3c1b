#pragma once

// Reader of the reference-data CSV files: UTF-8, comma-separated, fields holding a comma or a
// quote are double-quoted (inner quotes doubled), one header row. Every record remembers the
// line it starts on, so that a bad value can be reported as "file, line".

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace refdata {

// A malformed reference file or row; message() is the Italian text the user reads, naming the
// file and the line.
class ErroreDatiRiferimento : public std::runtime_error
{
public:
    explicit ErroreDatiRiferimento(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

class FileCsv
{
public:
    struct Record
    {
        int line = 0; // 1-based line of the file where the record starts
        QStringList fields;
    };

    // Reads the whole file; `name` is how messages call it ("legal_rate.csv"). A missing or
    // unreadable file, a header without one of `requiredColumns`, a record with the wrong
    // number of fields or an unclosed quote throw ErroreDatiRiferimento.
    static FileCsv read(const QString &path, const QString &name, const QStringList &requiredColumns);
    // Same, from text already in memory (for tests of the parser).
    static FileCsv parse(const QByteArray &content, const QString &name, const QStringList &requiredColumns);

    const QString &name() const { return m_name; }
    const QList<Record> &records() const { return m_records; }
    // Position of a required column in every record.
    int column(const QString &header) const;

    // The error for one record, in the form every message of the import takes.
    ErroreDatiRiferimento error(const Record &record, const QString &what) const;
    ErroreDatiRiferimento error(int line, const QString &what) const;

private:
    QString m_name;
    QStringList m_header;
    QList<Record> m_records;
};

} // namespace refdata
