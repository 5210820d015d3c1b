/*
 * Supplies the option lists of the rate and index chooser and passes one flag on to a window that
 * may or may not be open. An option pairs its caption with a view and a value for that view, so
 * the chosen entry alone says what to open. The setter for the flag sits in one static shared by
 * ImpostaSaltaEventoActivate, which replaces it, and SaltaEventoActivate, which calls it.
 */
#include "rate_tables/SceltaTassi.h"

namespace rate_tables {

namespace {

// Hands out a reference, so assigning to the result replaces the registered setter.
std::function<void(bool)> &salta()
{
    static std::function<void(bool)> f;
    return f;
}

} // namespace

const QList<OpzioneScelta> &OpzioniScelta(int intFrame)
{
    using V = VistaScelta;
    // From position 10 on, valore is one less than the position, because Euribor takes two
    // entries: position 14 carries kind 13. The view must therefore be opened from valore, not
    // from the position.
    static const QList<OpzioneScelta> tassi = {
        {QStringLiteral("Tasso di interesse legale (art. 1284 c.c.)"), V::Tassi, 0},
        {QStringLiteral("Tasso ufficiale di riferimento (Banca d'Italia - B. Europea)"), V::Tassi, 1},
        {QStringLiteral("Tasso di rendimento dei Titoli di Stato annuali (BOT)"), V::Tassi, 2},
        {QStringLiteral("Tasso di rendimento dei Titoli di Stato ultrannuali (Rendistato)"), V::Tassi, 3},
        {QStringLiteral("Tasso prime-rate interbancario (fonte A.B.I.)"), V::Tassi, 4},
        {QStringLiteral("Tasso di differimento o mora previdenziale"), V::Tassi, 5},
        {QStringLiteral("Tasso di opere pubbliche (mora nei pagamenti)"), V::Tassi, 6},
        {QStringLiteral("Tasso legale di mora (D.Lgs. n. 231/2002)"), V::Tassi, 7},
        {QStringLiteral("Tasso Euribor a 360 giorni"), V::Euribor, 0},
        {QStringLiteral("Tasso Euribor a 365 giorni"), V::Euribor, 1},
        {QStringLiteral("Tasso di mora del Credito Fondiario"), V::Tassi, 9},
        {QStringLiteral("Tasso per i rimborsi degli Uffici ai contribuenti"), V::Tassi, 10},
        {QStringLiteral("Tasso per ritardata iscrizione a ruolo"), V::Tassi, 11},
        {QStringLiteral("Tasso per dilazione di pagamento"), V::Tassi, 12},
        {QStringLiteral("Tasso di mora su cartelle esattoriali"), V::Tassi, 13},
        {QStringLiteral("Tasso creditore variabile a scaglioni indicati dall'utente"), V::Scaglioni, 0},
        {QStringLiteral("Tasso debitore variabile a scaglioni indicati dall'utente"), V::Scaglioni, 1},
    };
    static const QList<OpzioneScelta> indici = {
        {QStringLiteral("c.d. C&osto della vita (famiglie operai ed impiegati: FOI)"), V::Indice, 0},
        {QStringLiteral("Indici scala &mobile-sindacali (fino al 31/12/1997)"), V::Indice, 1},
        {QStringLiteral("Pre&zzi al consumo - (Intera Collettività Nazionale: NIC)"), V::Indice, 2},
        {QStringLiteral("Prezzi alla produzione di prodotti industriali"), V::Indice, 3},
        {QStringLiteral("Costo delle costruzioni residenziali"), V::Indice, 4},
        {QStringLiteral("Costo della vita Provincia di Bolzano"), V::Indice, 5},
    };
    return intFrame == kSceltaTassi ? tassi : indici;
}

void ImpostaSaltaEventoActivate(std::function<void(bool)> imposta) { salta() = std::move(imposta); }

void SaltaEventoActivate(bool bValore)
{
    // Calling an empty std::function throws std::bad_function_call, so this test is what lets the
    // chooser run with no setter registered.
    if (salta())
        salta()(bValore);
}

} // namespace rate_tables
