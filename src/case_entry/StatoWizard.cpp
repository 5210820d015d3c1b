/*
 * Holds the wizard's small state operations: reading a remembered index, resetting and exporting a
 * summary line, and moving through the panel history. The history is a fixed array in which -1
 * marks a free slot. Going forward fills the first free slot, going back frees slots from the end,
 * and a click on a summary line frees slots by panel value. The functions rely on the used slots
 * being a prefix in increasing order, and they keep it so as long as panels are added in that
 * order.
 */
#include "case_entry/StatoWizard.h"

#include <QStringList>

namespace case_entry {

std::optional<int> IndiceRicordato(const ValorePannello &v)
{
    // get_if matches the stored type exactly, so an amount, a rate, a date or a category name
    // gives nothing rather than a converted number.
    if (const int *i = std::get_if<int>(&v); i && *i != -1)
        return *i;
    return std::nullopt;
}

QString RigaRiepilogo::TestoDaRegistrare() const
{
    // Whoever cuts valore to "..." must fill valoreCompleto as well, because the ending alone
    // decides which text is stored.
    return valore.endsWith(QStringLiteral("...")) ? valoreCompleto : valore;
}

void RigaRiepilogo::Azzera()
{
    // visibile is left alone, so a line the edition hides stays hidden after a reset.
    risposto = false;
    valore.clear();
    valoreCompleto.clear();
    valoreVisibile = false;
}

QString CaptionRiepilogo(int i)
{
    static const QStringList captions = {
        QStringLiteral("1. Primo capitale puro originario:"),
        QStringLiteral("2. Importo lordo comprese le spese:"),
        QStringLiteral("3. Data da cui decorrono gli interessi:"),
        QStringLiteral("4. Data finale del calcolo degli interessi:"),
        QStringLiteral("5. Tipo di credito:"),
        QStringLiteral("6. Giorno iniziale produttivo di interessi:"),
        QStringLiteral("7. Solo interessi o maggior danno:"),
        QStringLiteral("8. Rivalutazione monetaria:"),
        QStringLiteral("9. Montante (base) del calcolo su:"),
        QStringLiteral("10. Indici per la rivalutazione:"),
        QStringLiteral("11. Rivalutazione ed interessi:"),
        QStringLiteral("12. Calcolo degli interessi:"),
        QStringLiteral("13. Tipo di rivalutazione:"),
        QStringLiteral("14. Metodo di rivalutazione:"),
        QStringLiteral("15. Capitale rivalutato via-via:"),
        QStringLiteral("16. Tasso creditore:"),
        QStringLiteral("17. Tasso cred. fisso/variab.:"),
        QStringLiteral("18. Tasso creditore (tipo):"),
        QStringLiteral("19. Decorrenza calcolo int.:"),
        QStringLiteral("20. Tasso creditore va:"),
        QStringLiteral("21. Tasso cred. (di punti):"),
        QStringLiteral("22. Tasso cred. (minimo):"),
        QStringLiteral("23. Applica tasso debitore:"),
        QStringLiteral("24. Tasso debitore:"),
        QStringLiteral("25. Tasso debit. fisso/variab.:"),
        QStringLiteral("26. Tasso debitore (tipo):"),
        QStringLiteral("27. Tasso debitore va:"),
        QStringLiteral("28. Tasso debit. (di punti):"),
        QStringLiteral("29. Tasso debit. (minimo):"),
        QStringLiteral("30. Gg. annuali per il calcolo:"),
        QStringLiteral("31. N. di giorni nel mese:"),
        QStringLiteral("32. Capitalizz. (anatocismo):"),
        QStringLiteral("33. Controllo tasso usura:"),
        QStringLiteral("34. Se supera:"),
        QStringLiteral("35. Categoria di operazioni:"),
    };
    // Position is the only link between panel and caption: entry i carries the number i + 1, so
    // the order of the list must not change.
    return i >= 0 && i < captions.size() ? captions.at(i) : QString();
}

void AggiungiPannelloVisitato(std::array<int, kSlotVisitati> &storia, int pannello)
{
    for (int &slot : storia) {
        if (slot == -1) {
            slot = pannello;
            return;
        }
    }
}

int TogliPannelloVisitato(std::array<int, kSlotVisitati> &storia)
{
    for (int k = kSlotVisitati - 1; k >= 0; --k) {
        if (storia[k] > -1) {
            // With 0, 2, 5 in use, 5 and 2 are both freed and 2 is returned; the caller has to add
            // 2 again for it to count as shown.
            storia[k] = -1;
            if (k == 0)
                return 0;
            const int precedente = storia[k - 1];
            storia[k - 1] = -1;
            return precedente;
        }
    }
    return 0;
}

void TogliPannelliDa(std::array<int, kSlotVisitati> &storia, int pannello)
{
    for (int k = kSlotVisitati - 1; k >= 0; --k) {
        // Free slots hold -1 and never match a panel from 0 up. With 0, 2, 5, 7 and a click on 5,
        // what remains is 0, 2, still a prefix.
        if (storia[k] >= pannello)
            storia[k] = -1;
    }
}

void SvuotaStoria(std::array<int, kSlotVisitati> &storia) { storia.fill(-1); }

} // namespace case_entry
