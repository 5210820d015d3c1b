#pragma once

// The sensitive-data password: its salted one-way hash, the checks of the login window, the
// access gate of the case commands and the menu command that turns the protection on and off.
// The dialogs are passed in as functions, so the rules run without windows.

#include "foundation/Globali.h"

#include <QString>
#include <functional>

namespace protezione {

// Argon2id through libsodium's crypto_pwhash_str: the salt and the parameters travel inside the
// one text it gives back. Throws Errore when memory for the hash cannot be had.
QString HashPassword(const QString &password);
// True only when the text hashes to the stored value; an empty or malformed value matches nothing.
bool VerificaPassword(const QString &password, const QString &hash);

inline constexpr int kLunghezzaMassima = 10;

// The three settings and the run's grant.
class ProtezioneAccesso
{
public:
    explicit ProtezioneAccesso(const StatoGlobale &g) : m_g(g) {}

    bool bProtezioneDisponibile = true;
    bool bAccessoConsentito = false;

    bool ProteggiConPassword() const; // Preferenze/"ProteggiConPassword" is "1"
    bool ChiediPassword() const;      // Preferenze/"Chiedi password" is not "0"
    bool PasswordImpostata() const;
    // Stores the hash of a new password and grants access.
    void ImpostaPassword(const QString &password);
    bool Verifica(const QString &password) const;
    void ScriviStato(bool bAttiva);
    void Elimina();

    // The gate of every command that reads, changes, copies, restores or deletes cases: true when
    // the command may go on. login shows the login window and answers bLoginOK.
    bool ConsentiAccesso(const std::function<bool()> &login);

    // The menu command. login(strCaption) answers bLoginOK; chiedi() shows the question and
    // answers intAzione (0 = protect, and only once a password is stored). Answers the new check
    // mark.
    bool CommutaProtezione(bool bSegnoAttuale, const std::function<bool(const QString &strCaption)> &login,
                           const std::function<int()> &chiedi);

private:
    const StatoGlobale &m_g;
};

// What "&Conferma" of the login window finds, in the order of its checks.
struct CampiLogin
{
    bool bNuovaPassword = false;
    bool bModifica = false;
    QString txtPrimaPassword;
    QString txtConfermaPrimaPassword;
    QString txtPassword;
    QString txtNuovaPassword;
    QString txtConfermaPassword;
};

enum class CampoLogin { Nessuno, PrimaPassword, ConfermaPrimaPassword, Password, NuovaPassword, ConfermaPassword };

struct EsitoLogin
{
    enum Tipo { Avviso, Concesso, Rifiutato } tipo = Avviso;
    QString messaggio;        // Avviso: MsgAttenzione; Rifiutato: MsgErrore; Concesso: MsgInformazione or empty
    CampoLogin fuoco = CampoLogin::Nessuno;
    bool bSvuota = false;     // Avviso: the two boxes concerned are emptied
};

// Runs the checks and, when they pass, the mode's work on the protection (storing a new or changed
// password, or verifying one). The change mode verifies the current password here as well.
EsitoLogin ConfermaLogin(const CampiLogin &campi, ProtezioneAccesso &protezione);

} // namespace protezione
