/*
 * Keeps one password, stored as a hash in the settings, between the user and the case commands.
 * ConfermaLogin checks what was typed in the login window, then calls Verifica or ImpostaPassword;
 * success raises bAccessoConsentito, which ConsentiAccesso reads so that later commands pass
 * without asking again. CommutaProtezione writes or removes the settings that decide whether the
 * gate asks. Settings are read afresh at each call, while the grant lives only in the object.
 */
#include "main_window/ProtezioneAccesso.h"

#include "foundation/Errore.h"

#include <sodium.h>

namespace protezione {

namespace {

const QString kProteggi = QStringLiteral("Preferenze/ProteggiConPassword");
const QString kChiedi = QStringLiteral("Preferenze/Chiedi password");
const QString kPassword = QStringLiteral("Preferenze/Password");

void inizializzaSodium()
{
    // The static runs sodium_init once and keeps its result, so after a failure later calls throw
    // too. The library answers 1 when it was already initialised, hence only a negative value
    // counts as an error.
    static const int esito = sodium_init();
    if (esito < 0)
        throw Errore(QStringLiteral("Impossibile inizializzare la libreria crittografica"));
}

} // namespace

QString HashPassword(const QString &password)
{
    inizializzaSodium();
    // VerificaPassword uses the same UTF-8 form; changing one side alone would lock out passwords
    // with accented letters. The length passed on is in bytes, so "è" counts as 2.
    const QByteArray testo = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, testo.constData(), quint64(testo.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Errore(QStringLiteral("Memoria insufficiente per proteggere la password"));
    return QString::fromLatin1(hash);
}

bool VerificaPassword(const QString &password, const QString &hash)
{
    if (hash.isEmpty())
        return false;
    inizializzaSodium();
    const QByteArray h = hash.toLatin1();
    // A valid text fits in crypto_pwhash_STRBYTES with its terminator, so a stored value of that
    // length or more cannot be a hash.
    if (h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray testo = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), testo.constData(), quint64(testo.size())) == 0;
}

bool ProtezioneAccesso::ProteggiConPassword() const
{
    return m_g.Impostazioni()->value(kProteggi, QStringLiteral("0")).toString() == QLatin1String("1");
}

// Looser than ProteggiConPassword: a stored "2" or empty text counts as on here and as off there.
// A missing key falls back to "0" and is off in both.
bool ProtezioneAccesso::ChiediPassword() const
{
    return m_g.Impostazioni()->value(kChiedi, QStringLiteral("0")).toString() != QLatin1String("0");
}

bool ProtezioneAccesso::PasswordImpostata() const
{
    return !m_g.Impostazioni()->value(kPassword).toString().isEmpty();
}

void ProtezioneAccesso::ImpostaPassword(const QString &password)
{
    // Hashed before the settings are touched, so a failure here leaves the old password in force.
    const QString hash = HashPassword(password);
    auto s = m_g.Impostazioni();
    s->setValue(kPassword, hash);
    // Forces the write, so that status can report a failure before access is granted.
    s->sync();
    if (s->status() != QSettings::NoError)
        throw Errore(QStringLiteral("Impossibile registrare la password"));
    bAccessoConsentito = true;
}

bool ProtezioneAccesso::Verifica(const QString &password) const
{
    return VerificaPassword(password, m_g.Impostazioni()->value(kPassword).toString());
}

void ProtezioneAccesso::ScriviStato(bool bAttiva)
{
    auto s = m_g.Impostazioni();
    const QString v = bAttiva ? QStringLiteral("1") : QStringLiteral("0");
    s->setValue(kProteggi, v);
    s->setValue(kChiedi, v);
}

// Dropping the hash makes Verifica refuse everything until a new password is set; the grant of
// this run is withdrawn too.
void ProtezioneAccesso::Elimina()
{
    auto s = m_g.Impostazioni();
    s->remove(kProteggi);
    s->remove(kPassword);
    s->remove(kChiedi);
    bAccessoConsentito = false;
}

bool ProtezioneAccesso::ConsentiAccesso(const std::function<bool()> &login)
{
    // login is called only when protection is available, switched on and not yet granted; an empty
    // function counts as a refusal.
    if (!bProtezioneDisponibile || !ProteggiConPassword() || bAccessoConsentito)
        return true;
    return login && login();
}

bool ProtezioneAccesso::CommutaProtezione(bool bSegnoAttuale,
                                          const std::function<bool(const QString &strCaption)> &login,
                                          const std::function<int()> &chiedi)
{
    if (ChiediPassword()) {
        if (!login(QStringLiteral("Richiesta password")))
            return bSegnoAttuale;
        const bool segno = !bSegnoAttuale;
        if (!segno)
            Elimina();
        return segno;
    }
    // chiedi runs before PasswordImpostata, so a password stored while the question is open
    // counts. An answer of 0 with none stored gives false: both settings become "0" and the mark
    // is off.
    const bool segno = chiedi() == 0 && PasswordImpostata();
    ScriviStato(segno);
    return segno;
}

EsitoLogin ConfermaLogin(const CampiLogin &c, ProtezioneAccesso &p)
{
    auto avviso = [](const QString &m, CampoLogin f, bool svuota = false) {
        EsitoLogin e;
        e.messaggio = m;
        e.fuoco = f;
        e.bSvuota = svuota;
        return e;
    };
    if (!c.bModifica && c.txtPrimaPassword.isEmpty())
        return avviso(QStringLiteral("Il campo \"Password\" non può essere vuoto"), CampoLogin::PrimaPassword);
    if (c.bNuovaPassword && c.txtConfermaPrimaPassword.isEmpty())
        return avviso(QStringLiteral("Il campo \"Conferma password\" non può essere vuoto"), CampoLogin::ConfermaPrimaPassword);
    if (c.bModifica && c.txtPassword.isEmpty())
        return avviso(QStringLiteral("Il campo \"Password\" non può essere vuoto"), CampoLogin::Password);
    if (c.bModifica && c.txtNuovaPassword.isEmpty())
        return avviso(QStringLiteral("Il campo \"Nuova password\" non può essere vuoto"), CampoLogin::NuovaPassword);
    if (c.bModifica && c.txtConfermaPassword.isEmpty())
        return avviso(QStringLiteral("Il campo \"Conferma password\" non può essere vuoto"), CampoLogin::ConfermaPassword);

    EsitoLogin e;
    if (c.bModifica) {
        // The current password is checked again here, not only when its box loses the focus.
        if (!p.Verifica(c.txtPassword)) {
            e.tipo = EsitoLogin::Rifiutato;
            e.messaggio = QStringLiteral("La password non è corretta");
            e.fuoco = CampoLogin::Password;
            return e;
        }
        // Compared only after the current password has passed, so a wrong one is reported first.
        if (c.txtNuovaPassword != c.txtConfermaPassword)
            return avviso(QStringLiteral("I campi \"Nuova password\" e \"Conferma password\" sono diversi"),
                          CampoLogin::NuovaPassword, true);
        p.ImpostaPassword(c.txtNuovaPassword);
        e.tipo = EsitoLogin::Concesso;
        e.messaggio = QStringLiteral("La password è stata modificata con successo");
        return e;
    }
    if (c.bNuovaPassword) {
        if (c.txtPrimaPassword != c.txtConfermaPrimaPassword)
            return avviso(QStringLiteral("I campi \"Password\" e \"Conferma password\" sono diversi"),
                          CampoLogin::PrimaPassword, true);
        p.ImpostaPassword(c.txtPrimaPassword);
        e.tipo = EsitoLogin::Concesso;
        return e;
    }
    // Plain login grants access here; the other two modes get it from ImpostaPassword.
    if (p.Verifica(c.txtPrimaPassword)) {
        p.bAccessoConsentito = true;
        e.tipo = EsitoLogin::Concesso;
    } else {
        e.tipo = EsitoLogin::Rifiutato;
        e.messaggio = QStringLiteral("La password non è corretta");
    }
    return e;
}

} // namespace protezione
