#pragma once

#include <QString>

#include <stdexcept>

namespace word {

// Numbers of this library's own failures; the export's error message shows them after "Errore #".
enum class ErrorCode {
    Other = 1000,
    TemplateNotFound = 1001,
    InvalidPackage = 1002,
    MacroContent = 1003,
    ExternalLink = 1004,
    BookmarkNotFound = 1010,
    AutoTextNotFound = 1011,
    NotInTable = 1012,
    UnsupportedContent = 1013,
    SaveFailed = 1020,
    OutputFolder = 1021,
};

// A failure of a document operation; the description is Italian, ready for the user.
class Error final : public std::runtime_error
{
public:
    Error(ErrorCode code, const QString &description)
        : std::runtime_error(description.toStdString()), m_code(code), m_description(description)
    {
    }

    ErrorCode code() const { return m_code; }
    int number() const { return static_cast<int>(m_code); }
    const QString &description() const { return m_description; }

private:
    ErrorCode m_code;
    QString m_description;
};

} // namespace word
