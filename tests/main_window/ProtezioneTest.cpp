/*
 * Checks password protection from the hash up to the login form, without opening a window: lambdas
 * passed as callbacks play the user's answers. The fixture's tests each get a temporary state of
 * their own, so a password stored by one is not seen by another. Within a test, the settings
 * belong to p.g and are shared by each ProtezioneAccesso built on it, while bAccessoConsentito
 * belongs to the single object. A second object on the same p.g therefore stands for the program
 * started again: the password is still there, the granted access is not.
 */
#include "ProvaMainWindow.h"

#include "main_window/ProtezioneAccesso.h"

#include <gtest/gtest.h>

using namespace protezione;

namespace {

// Two hashes of one password differ, so stored hashes can't be compared as text; only
// VerificaPassword can tell a match. An empty or malformed hash counts as a mismatch.
TEST(Password, SaltedHashRoundTrip)
{
    const QString h1 = HashPassword("SEGRETO");
    const QString h2 = HashPassword("SEGRETO");
    EXPECT_TRUE(h1.startsWith("$argon2id$"));
    EXPECT_NE(h1, h2) << "a fresh salt every time";
    EXPECT_FALSE(h1.contains("SEGRETO"));
    EXPECT_TRUE(VerificaPassword("SEGRETO", h1));
    EXPECT_TRUE(VerificaPassword("SEGRETO", h2));
    EXPECT_FALSE(VerificaPassword("SEGRETA", h1));
    EXPECT_FALSE(VerificaPassword("SEGRETO", ""));
    EXPECT_FALSE(VerificaPassword("SEGRETO", "non un hash"));
}

// pa is built on p.g, so p must stay declared before it: members are initialised in declaration
// order.
struct Protezione : ::testing::Test
{
    StatoDiProva p;
    ProtezioneAccesso pa{p.g};
    int login = 0;
    int chiesto = 0;

    // Counts each call and returns the given outcome without touching bAccessoConsentito, so a
    // test can tell a gate that asked from one that let the caller through unasked.
    std::function<bool()> loginCon(bool esito)
    {
        return [this, esito] {
            ++login;
            return esito;
        };
    }
    // Starts from protection off (the first argument) and gets back the new state. The last
    // callback stores a password before it answers 0; the same answer with nothing stored leaves
    // protection off.
    void accendi(const QString &password)
    {
        const bool segno = pa.CommutaProtezione(false, [](const QString &) { return false; }, [&] {
            ++chiesto;
            pa.ImpostaPassword(password);
            return 0;
        });
        ASSERT_TRUE(segno);
    }
};

TEST_F(Protezione, GateIsOpenWhileProtectionIsOff)
{
    // The login would refuse, so true can only mean that the gate never asked.
    EXPECT_TRUE(pa.ConsentiAccesso(loginCon(false)));
    EXPECT_EQ(login, 0);
}

TEST_F(Protezione, TurningOnWritesBothSettingsAndGrantsTheRun)
{
    accendi("ABC");
    const auto s = p.g.Impostazioni();
    EXPECT_EQ(s->value("Preferenze/ProteggiConPassword").toString(), "1");
    EXPECT_EQ(s->value("Preferenze/Chiedi password").toString(), "1");
    EXPECT_TRUE(pa.bAccessoConsentito);
    EXPECT_TRUE(pa.ConsentiAccesso(loginCon(false)));
    EXPECT_EQ(login, 0) << "setting the password has granted access";
}

TEST_F(Protezione, AfterARestartTheFirstGateAsksOnce)
{
    accendi("ABC");
    ProtezioneAccesso nuovaEsecuzione(p.g);
    EXPECT_FALSE(nuovaEsecuzione.ConsentiAccesso(loginCon(false)));
    EXPECT_EQ(login, 1);
    // This login sets the flag itself, which loginCon does not. The count goes from 1 to 2 here
    // and stays at 2 on the next call, although that login would refuse.
    EXPECT_TRUE(nuovaEsecuzione.ConsentiAccesso([&] {
        ++login;
        nuovaEsecuzione.bAccessoConsentito = true;
        return true;
    }));
    EXPECT_TRUE(nuovaEsecuzione.ConsentiAccesso(loginCon(false)));
    EXPECT_EQ(login, 2);
}

TEST_F(Protezione, CancellingTheFirstPasswordLeavesProtectionOff)
{
    const bool segno = pa.CommutaProtezione(false, [](const QString &) { return false; }, [] { return 0; });
    EXPECT_FALSE(segno);
    // A missing key would read as an empty string, so "0" shows that the setting was really
    // written.
    EXPECT_EQ(p.g.Impostazioni()->value("Preferenze/ProteggiConPassword").toString(), "0");
    EXPECT_TRUE(pa.ConsentiAccesso(loginCon(false)));
}

TEST_F(Protezione, AnsweringNoLeavesItOff)
{
    EXPECT_FALSE(pa.CommutaProtezione(false, [](const QString &) { return false; }, [] { return 1; }));
    EXPECT_EQ(p.g.Impostazioni()->value("Preferenze/Chiedi password").toString(), "0");
}

TEST_F(Protezione, TurningOffNeedsTheLoginAndDeletesTheThreeSettings)
{
    accendi("ABC");
    QString caption;
    // A refused login keeps it on.
    EXPECT_TRUE(pa.CommutaProtezione(true, [&](const QString &c) { caption = c; return false; }, [] { return 1; }));
    EXPECT_EQ(caption, "Richiesta password");
    EXPECT_TRUE(pa.PasswordImpostata());
    // The result is the protection state after the call: true after the refused login above, false
    // now. Turning off removes the keys, whereas a cancelled start leaves "0" in them.
    EXPECT_FALSE(pa.CommutaProtezione(true, [](const QString &) { return true; }, [] { return 1; }));
    const auto s = p.g.Impostazioni();
    EXPECT_FALSE(s->contains("Preferenze/ProteggiConPassword"));
    EXPECT_FALSE(s->contains("Preferenze/Password"));
    EXPECT_FALSE(s->contains("Preferenze/Chiedi password"));
    EXPECT_FALSE(pa.bAccessoConsentito);
}

TEST_F(Protezione, LoginChecksInOrder)
{
    struct Caso { const char *nome; CampiLogin campi; QString messaggio; CampoLogin fuoco; };
    // Each set copies an earlier one and fills one more box, so the check that stops it moves one
    // step on: nothing filled, then "A" without confirmation, then "A" against "B".
    CampiLogin nuovaVuota;
    nuovaVuota.bNuovaPassword = true;
    CampiLogin nuovaSenzaConferma = nuovaVuota;
    nuovaSenzaConferma.txtPrimaPassword = "A";
    CampiLogin nuoveDiverse = nuovaSenzaConferma;
    nuoveDiverse.txtConfermaPrimaPassword = "B";
    CampiLogin modificaVuota;
    modificaVuota.bModifica = true;
    CampiLogin modificaSenzaNuova = modificaVuota;
    modificaSenzaNuova.txtPassword = "A";
    CampiLogin modificaSenzaConferma = modificaSenzaNuova;
    modificaSenzaConferma.txtNuovaPassword = "B";
    const Caso casi[] = {
        {"first password empty", nuovaVuota, "Il campo \"Password\" non può essere vuoto", CampoLogin::PrimaPassword},
        {"confirmation empty", nuovaSenzaConferma, "Il campo \"Conferma password\" non può essere vuoto",
         CampoLogin::ConfermaPrimaPassword},
        {"different", nuoveDiverse, "I campi \"Password\" e \"Conferma password\" sono diversi", CampoLogin::PrimaPassword},
        {"change: current empty", modificaVuota, "Il campo \"Password\" non può essere vuoto", CampoLogin::Password},
        {"change: new empty", modificaSenzaNuova, "Il campo \"Nuova password\" non può essere vuoto",
         CampoLogin::NuovaPassword},
        {"change: confirmation empty", modificaSenzaConferma, "Il campo \"Conferma password\" non può essere vuoto",
         CampoLogin::ConfermaPassword},
    };
    for (const Caso &c : casi) {
        const EsitoLogin e = ConfermaLogin(c.campi, pa);
        EXPECT_EQ(e.tipo, EsitoLogin::Avviso) << c.nome;
        EXPECT_EQ(e.messaggio, c.messaggio) << c.nome;
        EXPECT_EQ(e.fuoco, c.fuoco) << c.nome;
    }
    EXPECT_FALSE(pa.PasswordImpostata()) << "nothing stored";
}

TEST_F(Protezione, LoginModes)
{
    CampiLogin prima;
    prima.bNuovaPassword = true;
    prima.txtPrimaPassword = prima.txtConfermaPrimaPassword = "ROSSI";
    EXPECT_EQ(ConfermaLogin(prima, pa).tipo, EsitoLogin::Concesso);
    EXPECT_TRUE(pa.Verifica("ROSSI"));

    ProtezioneAccesso altra(p.g);
    CampiLogin verifica;
    // With neither flag set the form only verifies, and the password is read from
    // txtPrimaPassword; a change reads the current one from txtPassword.
    verifica.txtPrimaPassword = "BIANCHI";
    const EsitoLogin sbagliata = ConfermaLogin(verifica, altra);
    EXPECT_EQ(sbagliata.tipo, EsitoLogin::Rifiutato);
    EXPECT_EQ(sbagliata.messaggio, "La password non è corretta");
    EXPECT_FALSE(altra.bAccessoConsentito);
    verifica.txtPrimaPassword = "ROSSI";
    EXPECT_EQ(ConfermaLogin(verifica, altra).tipo, EsitoLogin::Concesso);
    EXPECT_TRUE(altra.bAccessoConsentito);

    // A change checks the current password first, whatever the order of the boxes.
    CampiLogin modifica;
    modifica.bModifica = true;
    // The new password and its confirmation agree, so only the wrong current one can cause the
    // refusal. It comes back as Rifiutato, not as the Avviso given for boxes filled in badly, and
    // "ROSSI" stays valid.
    modifica.txtPassword = "VERDI";
    modifica.txtNuovaPassword = modifica.txtConfermaPassword = "NERI";
    EXPECT_EQ(ConfermaLogin(modifica, altra).tipo, EsitoLogin::Rifiutato);
    EXPECT_TRUE(altra.Verifica("ROSSI"));
    modifica.txtPassword = "ROSSI";
    const EsitoLogin cambiata = ConfermaLogin(modifica, altra);
    EXPECT_EQ(cambiata.tipo, EsitoLogin::Concesso);
    EXPECT_EQ(cambiata.messaggio, "La password è stata modificata con successo");
    EXPECT_TRUE(altra.Verifica("NERI"));
    EXPECT_FALSE(altra.Verifica("ROSSI"));
}

} // namespace
