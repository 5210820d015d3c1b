#pragma once

#include <QString>
#include <stdexcept>

// A failure of the foundation's logic that the command which started the work reports with
// MsgErrore. The message is Italian and meant for the user; it never holds a secret.
class Errore : public std::runtime_error
{
public:
    explicit Errore(const QString &messaggio, int numero = 0)
        : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio), m_numero(numero)
    {
    }
    QString messaggio() const { return m_messaggio; }
    // The platform error number where one applies (70 = permission denied), else 0.
    int numero() const { return m_numero; }

private:
    QString m_messaggio;
    int m_numero;
};
