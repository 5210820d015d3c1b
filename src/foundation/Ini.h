#pragma once

#include <QString>
#include <QStringList>

// Reads and writes single keys of an INI file ("[section]" lines, "key=value" lines), by the
// usual rules of such files:
//  - section and key names are matched without regard to letter case, and blanks around names
//    and values do not count;
//  - lines that are neither (comments, blank lines, text before the first section) are kept
//    as they are when the file is rewritten;
//  - a missing file, section or key reads as the default; a write creates what is missing.
//
// Every call reads the file again, so two objects over one file never disagree. Writes replace
// the file in one step (a failed write leaves the old file whole) and report failure by their
// return value only: callers that treat the file as a convenience may ignore it.
//
// The file is UTF-8; what the program writes into it (window names, numbers) is plain ASCII.
class Ini
{
public:
    Ini() = default;
    explicit Ini(const QString &iniFile) : m_iniFile(iniFile) {}

    QString IniFile() const { return m_iniFile; }
    void setIniFile(const QString &iniFile) { m_iniFile = iniFile; }

    // Into ItemValue(): the value of strItem in strSection, cut to kMaxValueLength characters,
    // or strDefault when the file, the section or the key is missing.
    void GetItemValue(const QString &strSection, const QString &strItem, const QString &strDefault);
    QString ItemValue() const { return m_itemValue; }

    bool WriteItemValue(const QString &strSection, const QString &strItem, const QString &strValue);

    // Into ItemList(): the key names of the section, joined by ";".
    void GetSectionItems(const QString &strSection);
    // Into ItemList(): the section's entries "key=value", joined by ";".
    void GetItemAndValue(const QString &strSection);
    // Into SectionList(): the section names of the file, joined by ";".
    void GetSections();

    // Replaces the section's entries with those of ItemList() ("key=value;key=value").
    bool WriteSection(const QString &strSection);
    bool DeleteSection(const QString &strSection);
    bool DeleteItem(const QString &strSection, const QString &strItem);

    QString ItemList() const { return m_itemList; }
    void setItemList(const QString &itemList) { m_itemList = itemList; }
    QString SectionList() const { return m_sectionList; }
    void setSectionList(const QString &sectionList) { m_sectionList = sectionList; }

    // A value reads at most this many characters: what the file format allows a value.
    static constexpr int kMaxValueLength = 254;

private:
    QStringList readLines() const;
    bool writeLines(const QStringList &lines) const;

    QString m_iniFile;
    QString m_itemValue;
    QString m_itemList;
    QString m_sectionList;
};
