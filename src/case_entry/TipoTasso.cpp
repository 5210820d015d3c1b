/*
 * Turns an entry number of the rate list into its rate kind, summary text, table index and the
 * line shown under the list. One constant table holds the first three, and lookups check the range
 * first, so an unknown number gives an empty text or index 0. Late-payment, prime-rate and Euribor
 * entries get wording of their own in code.
 */
#include "case_entry/TipoTasso.h"

#include "case_entry/IngressiPannelli.h"

#include "foundation/numeric/Formati.h"
#include "ledger/Riferimenti.h"

#include <QStringList>

namespace case_entry {
namespace {

struct Voce
{
    bool MembriLato::*tipo;
    const char *testo;
    int tabella; // TabellaTassi index
};

// The position is the entry number, so a row inserted or moved midway would shift the numbers that
// the kVoce constants and the callers use.
const Voce kVoci[] = {
    {&MembriLato::bTas_Mora, "Mora (aumentato di 7 punti)", 7},
    {&MembriLato::bTas_Mora, "Mora (aumentato di 9 punti)", 7},
    {&MembriLato::bTas_Uffi, "Ufficiale di riferimento", 1},
    {&MembriLato::bTas_Rendimento_BOT, "Rendimento BOT (al lordo)", 2},
    {&MembriLato::bTas_Rendimento_BOT, "Rendimento BOT (al netto imposte)", 2},
    {&MembriLato::bTas_Rendistato, "Rendistato (al lordo)", 3},
    {&MembriLato::bTas_Rendistato, "Rendistato (al netto imposte)", 3},
    {&MembriLato::bTas_Prim, "Prime-rate", 4},
    {&MembriLato::bTas_INPS, "Mora previdenziale", 5},
    {&MembriLato::bTas_OOPP, "Opere pubbliche", 6},
    {&MembriLato::bTas_Euribor, "Euribor", 8},
    {&MembriLato::bTas_Fondiario, "Fondiario", 9},
    {&MembriLato::bTas_Rimborsi, "Rimborsi degli Uffici ai contribuenti", 10},
    {&MembriLato::bTas_Ritardo, "Ritardata iscrizione a ruolo", 11},
    {&MembriLato::bTas_Dilazioni, "Dilazione dei pagamenti", 12},
    {&MembriLato::bTas_MoraPagamento, "Mora su cartelle esattoriali", 13},
    {&MembriLato::bTassoLibero, "Convenzionale libero", 0},
    {&MembriLato::bTas_Mora, "Mora dal 2013 (aumentato di 8 punti)", 7},
    {&MembriLato::bTas_Mora, "Mora dal 2013 (aumentato di 10 punti)", 7},
};
static_assert(std::size(kVoci) == kVociTasso);

bool valida(int voce) { return voce >= 0 && voce < int(std::size(kVoci)); }

} // namespace

QString TestoRiepilogoTasso(int voce, const ledger::OpzioniEuribor &e)
{
    if (!valida(voce))
        return {};
    if (voce == kVoceEuribor)
        return QStringLiteral("Euribor ") + e.strGiorni + QStringLiteral("/a ") + e.strColonna + u'/' + e.strFrequenza;
    return QString::fromUtf8(kVoci[voce].testo);
}

int IndiceTabellaTassi(int voce)
{
    return valida(voce) ? kVoci[voce].tabella : 0;
}

QString NomeTabellaVoce(const QStringList &nomi, int voce)
{
    if (VoceMora(voce))
        return QStringLiteral("Tasso di riferimento BCE (D.Lgs. 231/02)");
    // value() gives an empty name when the list is shorter than the index, where at() would
    // assert.
    return nomi.value(IndiceTabellaTassi(voce));
}

QString RigaTassoVoce(const QStringList &nomi, int voce, const QDate &data, double tasso)
{
    // From that day on tasso is ignored; 31-12-2004 still gets the ordinary line below.
    if (voce == kVocePrimeRate && data >= ledger::kPrimoGiornoSenzaPrimeRate)
        return NomeTabellaVoce(nomi, voce) + QStringLiteral(" al ") + num::formatDate(data)
               + QStringLiteral(": nessun tasso disponibile (non più rilevato dall'A.B.I. dal 01-01-2005); gli "
                                "interessi sono calcolati allo 0%");
    QString riga = NomeTabellaVoce(nomi, voce) + QStringLiteral(" al ") + num::formatDate(data) + QStringLiteral(": ")
                   + num::toGeneralText(tasso) + u'%';
    // Zero points leave the line ending at the table rate; a rate of 4 with 7 points goes on to
    // show 11.
    if (const int punti = ledger::PuntiMora(voce))
        riga += QStringLiteral(" + %1 punti = ").arg(punti) + num::toGeneralText(tasso + punti) + u'%';
    return riga;
}

void ImpostaTipoTasso(MembriLato &lato, RigaRiepilogo &riga, int voce, const ledger::OpzioniEuribor &euribor)
{
    riga.testoRidotto = false;
    if (!valida(voce))
        return;
    // Clearing comes before setting, as the new flag does not reset the one chosen earlier. It
    // also has to follow the range check, or an unknown number would wipe the current choice.
    lato.AzzeraTipiTasso();
    lato.*(kVoci[voce].tipo) = true;
    riga.valore = TestoRiepilogoTasso(voce, euribor);
    riga.testoRidotto = voce == kVoceEuribor;
}

} // namespace case_entry
