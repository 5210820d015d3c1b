/*
 * Runs the dialogs that open or duplicate a case and turns what they leave in their public fields
 * into a plain answer. Duplication asks for its options first, then goes through the same header
 * function as the other modes. The shorter overloads supply the global state and the current case.
 */
#include "case_entry/ui/AperturaPratica.h"

#include "case_entry/ui/DatiTestataPratica.h"
#include "case_entry/ui/OpzioniDuplicazione.h"
#include "main_window/ui/ComuneFinestre.h"

namespace case_entry {

RispostaTestata ApriTestataPratica(StatoGlobale &g, CasoAperto &caso, const RichiestaTestata &r, QWidget *parent)
{
    DatiTestataPratica d(g, caso, parent);
    d.strStato = r.strStato;
    d.strChiavePratica = r.strChiavePratica;
    d.intOpzioniDuplicazione = r.intOpzioniDuplicazione;
    d.bStampaDirettamente = r.bStampaDirettamente;
    // Done before the dialog runs, because it reads its boxes when first shown. With number "12"
    // and no progressive, the latter becomes "1".
    if (!r.numero.isEmpty() || !r.anno.isEmpty())
        d.ImpostaCaselle(r.numero, r.anno, r.progressivo.isEmpty() ? QStringLiteral("1") : r.progressivo);
    finestre::Esegui(d);
    if (d.strAzione.isEmpty())
        d.strAzione = QStringLiteral("Annulla");
    // After a cancel the dialog may still hold the key it was given, so a key is answered only
    // with "OK".
    return {d.strAzione, d.strAzione == QStringLiteral("OK") ? d.strChiavePratica : QString()};
}

RispostaTestata ApriTestataPratica(const RichiestaTestata &r, QWidget *parent)
{
    return ApriTestataPratica(Globali(), CasoCorrente(), r, parent);
}

int ChiediOpzioniDuplicazione(QWidget *parent)
{
    OpzioniDuplicazione d(parent);
    finestre::Esegui(d);
    return d.intOpzioniDuplicazione;
}

RispostaTestata DuplicaPratica(StatoGlobale &g, CasoAperto &caso, const QString &strChiavePratica, QWidget *parent)
{
    const int opzione = ChiediOpzioniDuplicazione(parent);
    if (opzione == -1)
        return {QStringLiteral("Annulla"), {}};
    RichiestaTestata r;
    r.strStato = QStringLiteral("Duplica");
    r.strChiavePratica = strChiavePratica;
    r.intOpzioniDuplicazione = opzione;
    return ApriTestataPratica(g, caso, r, parent);
}

RispostaTestata DuplicaPratica(const QString &strChiavePratica, QWidget *parent)
{
    return DuplicaPratica(Globali(), CasoCorrente(), strChiavePratica, parent);
}

} // namespace case_entry
