/*
 * Maps the tabs of the case window to their captions and closing commands, and turns a requested
 * switch into a plan without touching any window. PianificaPassaggio first tests the reasons to
 * refuse, then picks the notice or information sheet for the tab entered, and last lists the
 * commands to replay. It works only from the conditions passed in and keeps no state between
 * calls.
 */
#include "case_form/PianoSchede.h"

#include "case_entry/ControlloreDatiGiuridici.h"

#include <array>

namespace case_form {
namespace {

const std::array<QString, kNumeroSchede> kCaption = {
    QStringLiteral("Inserimento dati giuridici"),
    QStringLiteral("Pagamenti e/o Nuovi Capitali"),
    QStringLiteral("Riepilogo rivalutazione ed interessi"),
    QStringLiteral("Dettaglio dei conteggi"),
    QStringLiteral("Stampe"),
};

} // namespace

QString CaptionScheda(int scheda)
{
    return scheda >= 0 && scheda < kNumeroSchede ? kCaption[size_t(scheda)] : QString();
}

int IndiceScheda(const QString &caption)
{
    for (int i = 0; i < kNumeroSchede; ++i)
        if (kCaption[size_t(i)] == caption)
            return i;
    return -1;
}

int ComandoDiChiusura(int scheda)
{
    switch (scheda) {
    case kSchedaDatiGiuridici: return 2;
    case kSchedaPagamenti: return 11;
    case kSchedaRiepilogo: return 10;
    case kSchedaDettaglio: return 16;
    default: return -1;
    }
}

PianoPassaggio PianificaPassaggio(const CondizioniPassaggio &c)
{
    PianoPassaggio p;
    if (c.bScaglioniCreditoreMancanti) {
        p.rifiuto = case_entry::TestoScaglioniMancanti(case_entry::Lato::Creditore);
        return p;
    }
    if (c.bScaglioniDebitoreMancanti) {
        p.rifiuto = case_entry::TestoScaglioniMancanti(case_entry::Lato::Debitore);
        return p;
    }
    p.eliminaIncomplete = true;

    const bool avanti = c.arrivo > c.partenza;
    if (!c.bPassaggio && avanti) {
        // The departure tab is found by its caption, so this literal must stay identical to the
        // entry in kCaption: otherwise IndiceScheda gives -1 and the grid would no longer be
        // written to the ledger before the replay.
        if (c.partenza == IndiceScheda(QStringLiteral("Pagamenti e/o Nuovi Capitali")) && c.bVisibile)
            p.scriviGriglia = true;
        if (c.partenza == kSchedaDatiGiuridici && !c.bCapitaleEDataInizio) {
            p.rifiuto = kMsgDatiObbligatori;
            return p;
        }
    }
    p.consentito = true;

    const bool copertura = !c.bCalcoloTassoUsura && c.bFuoriCopertura;
    switch (c.arrivo) {
    case kSchedaDatiGiuridici:
        if (c.bVisibile && c.bCalcoloTassoUsura && c.bInfoDatiGiuridici)
            p.scheda = SchedaInformativa::DatiGiuridici;
        return p; // no replay going back to the legal data
    case kSchedaPagamenti:
        if (c.bCalcoloTassoUsura) {
            if (c.bInfoPagamenti)
                p.scheda = SchedaInformativa::Pagamenti;
        } else {
            p.avvisoCopertura = copertura;
        }
        break;
    default:
        p.avvisoCopertura = copertura;
        break;
    }
    // From tab 0 to tab 3 this queues 2, 11 and 10; with bPassaggio set the first is skipped,
    // leaving 11 and 10. A switch to an earlier tab queues nothing.
    for (int i = c.partenza; i < c.arrivo; ++i) {
        if (c.bPassaggio && i == c.partenza)
            continue;
        p.comandi << ComandoDiChiusura(i);
    }
    return p;
}

} // namespace case_form
