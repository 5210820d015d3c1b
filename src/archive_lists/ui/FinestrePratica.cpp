/*
 * Keeps the set of case-entry windows in use and hands out a complete one. The installed set is
 * one static object: ImpostaFinestrePratica, AzzeraFinestrePratica and the scope class write it,
 * and FinestreCorrenti reads it, filling each empty member from a fixed reserve.
 */
#include "archive_lists/ui/FinestrePratica.h"

#include "main_window/ui/MDIMain.h"

namespace archive_lists {

namespace {

FinestrePratica &installate()
{
    static FinestrePratica f;
    return f;
}

FinestrePratica nonDisponibili()
{
    FinestrePratica f;
    f.Testata = [](const RichiestaTestata &, QWidget *) {
        MDIMain::FunzioneNonDisponibile(QStringLiteral("DatiTestataPratica"));
        return RispostaTestata{QStringLiteral("Annulla"), {}};
    };
    f.OpzioniDuplicazione = [](QWidget *) {
        MDIMain::FunzioneNonDisponibile(QStringLiteral("OpzioniDuplicazione"));
        // -1 stands for cancelled; 0 would be taken as a choice.
        return -1;
    };
    f.DatiPratica = [](const QString &, const QString &, bool, QWidget *) {
        MDIMain::FunzioneNonDisponibile(QStringLiteral("DatiPratica"));
    };
    return f;
}

} // namespace

// Returns a copy built at each call, so a set already handed out does not change when other
// windows are installed.
FinestrePratica FinestreCorrenti()
{
    static const FinestrePratica riserva = nonDisponibili();
    FinestrePratica correnti;
    const FinestrePratica &f = installate();
    correnti.Testata = f.Testata ? f.Testata : riserva.Testata;
    correnti.OpzioniDuplicazione = f.OpzioniDuplicazione ? f.OpzioniDuplicazione : riserva.OpzioniDuplicazione;
    correnti.DatiPratica = f.DatiPratica ? f.DatiPratica : riserva.DatiPratica;
    return correnti;
}

void ImpostaFinestrePratica(const FinestrePratica &finestre)
{
    FinestrePratica &f = installate();
    if (finestre.Testata)
        f.Testata = finestre.Testata;
    if (finestre.OpzioniDuplicazione)
        f.OpzioniDuplicazione = finestre.OpzioniDuplicazione;
    if (finestre.DatiPratica)
        f.DatiPratica = finestre.DatiPratica;
}

void AzzeraFinestrePratica() { installate() = {}; }

AmbitoFinestrePratica::AmbitoFinestrePratica(const FinestrePratica &finestre) : m_precedenti(installate())
{
    installate() = finestre;
}

AmbitoFinestrePratica::~AmbitoFinestrePratica() { installate() = m_precedenti; }

} // namespace archive_lists
