#pragma once

// The answer texts of a case, one per wizard panel, as the start-up rebuild writes them into
// RaccoltaInformazioni (34 texts, Pannello 0 to 33; the panel "19. Decorrenza calcolo int.:" has
// none, so from index 18 on a text describes panel index + 2).
//
// Null handling follows the stored archive's rules: a comparison with a missing value never
// holds, so "x = 0 ? a : b" gives b and a list of values matches nothing; a missing or empty rate
// code is in no group, so "code is not X" holds for it. Yes/No columns are never missing.

#include "foundation/db/Database.h"
#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace schema {

// The Dati columns the texts read, and where each stands in the rows of one query (-1: the query
// has no such column, read as null). Found once per query, by name without regard to case.
inline constexpr int kColonneTesti = 48;
extern const char *const kColonneDati[kColonneTesti];
using PosizioniDati = std::array<int, kColonneTesti>;
PosizioniDati PosizioniColonneDati(const QStringList &nomiColonne);

// The columns of one Dati row that the texts read; empty optionals are stored nulls.
struct RecordDati
{
    QString Chiave;
    bool Euro = false;
    std::optional<double> Capitale, CapitaleE, Precetto, PrecettoE;
    std::optional<QDate> DataInizio, DataFine;
    std::optional<int> TipoCredito;
    bool PrimoGiornoProduttivo = false;
    bool MaggiorDanno = false;
    bool RivalutazioneSuCapitale = false;
    bool RivalutazioneSoloSuCapitale = false;
    std::optional<int> IndiciDaUtilizzare;
    bool RivalutazioneEInteressi = false;
    bool CalcoloSuCapitaleRivalutato = false;
    bool RivalutazioneViaVia = false;
    std::optional<int> Metodo, PeriodoRivalutazione;
    bool InteresseLegale = false;
    std::optional<int> TipoTasso;
    std::optional<int> TassoFisso;
    std::optional<num::Currency> TassoConvenzionale;
    std::optional<QString> TassoDaUtilizzare_19_1_9;
    std::optional<QString> Euribor_Colonna, Euribor_Frequenza, Euribor_Giorni;
    std::optional<int> TipoVariazioneTasso;
    std::optional<num::Currency> VariazioneTasso, TassoMinimo;
    std::optional<int> TassoDebitore;
    std::optional<int> TipoTasso_Deb;
    bool InteresseLegale_Deb = false;
    std::optional<int> TassoFisso_Deb;
    std::optional<num::Currency> TassoConvenzionale_Deb;
    std::optional<QString> TassoDaUtilizzare_19_1_9_Deb;
    std::optional<QString> Euribor_Colonna_Deb, Euribor_Frequenza_Deb, Euribor_Giorni_Deb;
    std::optional<int> TipoVariazioneTasso_Deb;
    std::optional<num::Currency> VariazioneTasso_Deb, TassoMinimo_Deb;
    std::optional<int> GiorniInAnno;
    bool MesiDi30GG = false;
    std::optional<int> Anatocismo;
    std::optional<int> VerificaUsura, SuperamentoSoglia;
    std::optional<QString> CategoriaOperazione;

    // From a "SELECT * FROM Dati" row; columns the row lacks are taken as null.
    static RecordDati fromRow(const db::Row &row);
    // The same, with the positions found once for the rows of the query.
    static RecordDati fromRow(const db::Row &row, const PosizioniDati &posizioni);
};

inline constexpr int kRigheRisposte = 34;

// The 34 texts of a case; an empty optional is "no text" (Valore stays null).
// strSimboloEuro is written before Euro amounts ("€" or "E").
QList<std::optional<QString>> TestiRisposte(const RecordDati &r, const QString &strSimboloEuro);

// Italian text forms used by the answer texts, whatever the machine's locale.
QString TestoImportoEuro(double importo, const QString &strSimboloEuro); // "€. 1.234,50"
QString TestoImportoLire(double importo);                                 // "L. 1.234"
QString TestoTasso(num::Currency tasso);                                   // "2,750"
QString TestoNumero(num::Currency valore);                                 // "1,5", "365"

} // namespace schema
