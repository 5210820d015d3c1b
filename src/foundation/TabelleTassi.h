#pragma once

// The archive's rate tables by position (the order of arrTabelleTassi and of the engine's
// TabellaTassi): the table's name and the name the windows and the notices show. Header only,
// so that the engine reads the same list as the program-wide name tables.

#include <array>

struct TabellaTassiNominata
{
    const char *tabella;
    const char *nome;
};

inline constexpr std::array<TabellaTassiNominata, 14> kTabelleTassi = {{
    {"Tas_Lega", "Tasso di interesse legale"},
    {"Tas_Uffi", "Tasso ufficiale di riferimento"},
    {"Rendimento_BOT", "Tasso di rendimento dei BOT"},
    {"Rendistato", "Tasso di rendimento dei titoli di Stato"},
    {"Tas_Prim", "Tasso prime-rate interbancario"},
    {"Tas_INPS", "Tasso di differimento e mora previdenziale"},
    {"Tas_OOPP", "Tasso di mora appalto opere pubbliche"},
    {"Tas_Mora", "Tasso di mora ex art. 4 D.Lgs. 231/02"},
    {"Tas_Euribor", "Tasso Euribor"},
    {"Tas_Fondiario", "Tasso di mora del Credito Fondiario"},
    {"Tas_Rimborsi", "Tasso per i rimborsi degli Uffici ai contribuenti"},
    {"Tas_Ritardo", "Tasso per ritardata iscrizione a ruolo"},
    {"Tas_Dilazioni", "Tasso per dilazione di pagamento"},
    {"Tas_MoraPagamento", "Tasso di mora su cartelle esattoriali"},
}};
