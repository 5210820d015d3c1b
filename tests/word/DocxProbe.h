#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    QString shown = s;
    shown.replace(QChar(11), QStringLiteral("<VT>")).replace(QLatin1Char('\n'), QStringLiteral("<LF>"))
        .replace(QLatin1Char('\r'), QStringLiteral("<CR>")).replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
    *os << '"' << shown.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[';
    for (const QString &s : l) {
        PrintTo(s, os);
        *os << ", ";
    }
    *os << ']';
}
inline void PrintTo(const QList<QStringList> &rows, std::ostream *os)
{
    for (const QStringList &r : rows) {
        PrintTo(r, os);
        *os << '\n';
    }
}

// Reads a saved .docx back with libzip and pugixml, independently of the library under test.
class DocxProbe
{
public:
    explicit DocxProbe(const QString &path);

    bool valid() const { return m_valid; }
    QStringList entryNames() const { return m_names; }
    QByteArray part(const QString &name) const;

    QString contentTypeOf(const QString &partName) const;
    QString bookmarkText(const QString &name) const;
    // Cell texts of the index-th table of the body (paragraphs of a cell joined by "\n").
    QList<QStringList> table(int index) const;
    int tableCount() const;
    // Texts of the body's top-level paragraphs.
    QStringList paragraphs() const;
    QString headerText() const;
    QString footerText() const;
    int pageBreaks() const;
    const pugi::xml_document &main() const { return *m_main; }

private:
    bool m_valid = false;
    QStringList m_names;
    QList<QByteArray> m_data;
    std::unique_ptr<pugi::xml_document> m_main;
};

QString probeParagraphText(pugi::xml_node paragraph);
