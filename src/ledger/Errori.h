#pragma once

#include <QString>
#include <stdexcept>

namespace ledger {

// A condition of the case or of the reference data that stops a computation. The command that
// started the work catches it and shows the Italian text with MsgErrore; nothing is left half done
// by the engine itself, which only reads.
class ErroreMotore : public std::runtime_error
{
public:
    explicit ErroreMotore(const QString &messaggio)
        : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio) {}
    QString messaggio() const { return m_messaggio; }

private:
    QString m_messaggio;
};

} // namespace ledger
