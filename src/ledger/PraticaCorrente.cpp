#include "ledger/PraticaCorrente.h"

#include "foundation/numeric/Testi.h"

namespace ledger {

void AzzeraVariabiliPratica(PraticaAperta &p, bool bMantieniPratica, bool bCalcoloTassoUsura)
{
    SchedaPratica &s = p.PraticaCorrente;
    const SchedaPratica prima = s;
    s = SchedaPratica{};
    if (bMantieniPratica) {
        s.Numero = prima.Numero;
        s.Anno = prima.Anno;
        s.ProgressivoPratica = prima.ProgressivoPratica;
        s.Chiave = prima.Chiave;
        s.Creditore = prima.Creditore;
        s.Debitore = prima.Debitore;
        s.Causale = prima.Causale;
        s.Annotazioni = prima.Annotazioni;
        s.Euro = prima.Euro;
        s.CalcoloTassoUsura = prima.CalcoloTassoUsura;
        s.TassoUsura = prima.TassoUsura;
        s.GiaCalcolata = prima.GiaCalcolata;
    } else {
        p.EuriborPratica = OpzioniEuribor{};
        p.EuriborPratica_Deb = OpzioniEuribor{};
        p.curResiduoTassoRicavato = num::Currency{};
        s.CalcoloTassoUsura = bCalcoloTassoUsura;
    }
    s.TassoDaUtilizzare = 255;
    s.TassoDaUtilizzare_Deb = 255;
    s.GiorniInAnno = 365;
    s.CategoriaOperazione = -1;
}

QString ChiavePratica(const SchedaPratica &p)
{
    return num::RiempiASinistra(p.Numero, 7, QStringLiteral("0")) + QString::number(p.Anno)
           + num::RiempiASinistra(p.ProgressivoPratica, 4, QStringLiteral("0"));
}

} // namespace ledger
