#pragma once

// The state of the legal-data wizard: the remembered answer of each panel, the panels shown on
// the way to the current one, the current panel, the two flags that switch the interactive
// behaviour off during the replay, the 35 lines of the summary list and the three commands'
// enabled states.
//
// Panels are named by their index: 0 to 34 are the questions (the user sees them numbered 1 to
// 35), 35 is the closing panel "L'inserimento dei dati della pratica è terminato".
//
// What holds after every completed command of the wizard (ControlloreDatiGiuridici):
//  - the slots of arrPannelliVisitati in use are a prefix; their panels are those shown since
//    panel 0, in increasing order, the last one the current panel;
//  - a panel that does not apply is never current and never in the history;
//  - a summary line is answered only when its panel was recorded moving forward, and it goes
//    back to unanswered when the user steps or clicks back before it, and when the replay starts.

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace case_entry {

inline constexpr int kNumeroPannelli = 35;  // question panels 0..34
inline constexpr int kPannelloFinale = 35;  // the closing panel
inline constexpr int kSlotVisitati = 36;

// A remembered answer, an element of arrValoriPannelli: nothing (not answered, -1), an option or
// list index, an amount (panels 0, 1), a date (2, 3), points or a minimum rate (20, 21, 27, 28,
// Single) or a category name (34).
using ValorePannello = std::variant<std::monostate, int, double, QDate, float, QString>;

// The option or list index remembered for a panel; nothing when the panel has no remembered
// answer (a stored -1 counts as none) or holds something else.
std::optional<int> IndiceRicordato(const ValorePannello &v);
inline bool Ricordato(const ValorePannello &v) { return !std::holds_alternative<std::monostate>(v); }

// One line of the summary list: its caption (fixed, CaptionRiepilogo) and the answer.
struct RigaRiepilogo
{
    // Caption black (a click goes back to the panel) or grey with its shadow.
    bool risposto = false;
    // Caption and shadow shown: the usury edition hides every line but seven.
    bool visibile = true;
    // The answer text, shown while valoreVisibile.
    QString valore;
    bool valoreVisibile = false;
    // The whole answer when valore is cut to end in "..." (the tooltip); empty otherwise.
    QString valoreCompleto;
    // The answer in a font two points smaller (the long Euribor text).
    bool testoRidotto = false;

    // What the case save stores for the line: the tooltip when the text is cut, else the text.
    QString TestoDaRegistrare() const;
    // Back to unanswered: grey caption with its shadow, answer emptied and hidden.
    void Azzera();

    bool operator==(const RigaRiepilogo &) const = default;
};

// The caption of panel i's summary line, "1. Primo capitale puro originario:" ... "35. Categoria
// di operazioni:"; empty for the closing panel.
QString CaptionRiepilogo(int i);

struct StatoWizard
{
    std::array<ValorePannello, kNumeroPannelli> arrValoriPannelli{};
    std::array<int, kSlotVisitati> arrPannelliVisitati = [] {
        std::array<int, kSlotVisitati> a{};
        a.fill(-1);
        return a;
    }();
    int intPannelloCorrente = 0;
    bool bFuocoConsentito = false;   // a panel may move the keyboard focus
    bool bControlloInCorso = false;  // the replay: no checks, no side dialogs
    std::array<RigaRiepilogo, kNumeroPannelli> righe{};
    // cmdMenu(0) "I&ndietro", cmdMenu(1) "&Avanti", cmdMenu(2) the end of the legal data.
    bool bIndietroAbilitato = false;
    bool bAvantiAbilitato = true;
    bool bFineAbilitato = false;

    bool operator==(const StatoWizard &) const = default;
};

// AggiungiPannelloVisitato: the panel in the first free slot; a full history stays as it is.
void AggiungiPannelloVisitato(std::array<int, kSlotVisitati> &storia, int pannello);
// TogliPannelloVisitato: frees the last used slot and, unless it was slot 0, the one before it,
// whose panel it answers (the panel "I&ndietro" goes back to); 0 when slot 0 was the last or
// the history is empty.
int TogliPannelloVisitato(std::array<int, kSlotVisitati> &storia);
// Frees every slot holding a panel equal to or above `pannello` (a click on a summary line).
void TogliPannelliDa(std::array<int, kSlotVisitati> &storia, int pannello);
// Every slot free.
void SvuotaStoria(std::array<int, kSlotVisitati> &storia);

} // namespace case_entry
