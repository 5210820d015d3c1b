#pragma once

// The open case: PraticaCorrente (a SchedaPratica) with its two Euribor option sets, and the plain
// record of what the engine reads from the case window (ParametriCaso), so the engine never
// depends on a window.
//
// Field names are those of the case table Dati. Dates are QDate, read from their boxes once at the
// window's edge; an empty date box is an empty optional. Counters and day counts that were 16-bit
// are int (32-bit): a 16-bit count overflows on long cases.

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace ledger {

struct OpzioniEuribor
{
    QString strColonna = QStringLiteral("6 mesi");                 // tenor
    QString strFrequenza = QStringLiteral("1° giorno di ogni mese"); // fixing rule
    QString strGiorni = QStringLiteral("360");                      // day basis "360" / "365"

    bool operator==(const OpzioniEuribor &) const = default;
};

struct SchedaPratica
{
    std::int32_t Numero = 0;
    int Anno = 0;
    int ProgressivoPratica = 0;
    QString Chiave;
    QString Creditore;
    QString Debitore;
    QString Causale;
    bool Euro = false;
    bool CalcoloTassoUsura = false;
    num::Currency TassoUsura;
    double Capitale = 0;   // Lire
    double CapitaleE = 0;  // Euro
    double Precetto = 0;
    double PrecettoE = 0;
    std::optional<QDate> DataInizio;
    std::optional<QDate> DataFine;
    int TipoCredito = 0;
    bool MaggiorDanno = false;
    bool Rendistato = false;
    bool Rendimento_BOT = false;
    bool RivalutazioneSuCapitale = false;
    bool RivalutazioneSoloSuCapitale = false;
    int IndiciDaUtilizzare = 0;       // TabellaIndici position 0..6
    bool RivalutazioneEInteressi = false;
    bool CalcoloSuCapitaleRivalutato = false;
    bool RivalutazioneViaVia = false;
    int Metodo = 0;                   // 0 "Assoluto", 1 "Frazionato"
    int PeriodoRivalutazione = 0;     // 0 "Annualmente", 1 "Mensilmente", 2 "Dopo 365 giorni"
    bool InteresseLegale = false;
    bool InteresseLegale_Deb = false;
    std::uint8_t TassoFisso = 0;      // 0 rate tables, 1 fixed, 2 the user's brackets
    std::uint8_t TassoFisso_Deb = 0;
    int TassoDaUtilizzare = 0;        // special rate 0..16; 255 after a reset, -1 none chosen
    int TassoDaUtilizzare_Deb = 0;
    int TipoVariazioneTasso = 0;      // 0 "Standard", 1 "Aumentato", 2 "Diminuito"
    int TipoVariazioneTasso_Deb = 0;
    num::Currency VariazioneTasso;
    num::Currency VariazioneTasso_Deb;
    num::Currency TassoMinimo;
    num::Currency TassoMinimo_Deb;
    num::Currency TassoConvenzionale;
    num::Currency TassoConvenzionale_Deb;
    bool TassoDebitore = false;
    int GiorniInAnno = 0;             // 365 or 360
    bool MesiDi30GG = false;
    int Anatocismo = 0;               // 0..3
    bool bTassoLibero = false, bTas_Uffi = false, bTas_Rendistato = false, bTas_Rendimento_BOT = false,
         bTas_Prim = false, bTas_INPS = false, bTas_OOPP = false, bTas_Mora = false,
         bTas_Euribor = false, bTas_Fondiario = false;
    bool bTassoLibero_Deb = false, bTas_Uffi_Deb = false, bTas_Rendistato_Deb = false,
         bTas_Rendimento_BOT_Deb = false, bTas_Prim_Deb = false, bTas_INPS_Deb = false,
         bTas_OOPP_Deb = false, bTas_Mora_Deb = false, bTas_Euribor_Deb = false,
         bTas_Fondiario_Deb = false;
    bool PrimoGiornoProduttivo = false;
    bool DecorrenzaGiornoSuccessivoCambio = false;
    bool bInteressi = false;
    int Movimenti = 0;
    bool Salvata = false;
    bool Calcolata = false;
    bool GiaCalcolata = false;
    bool VerificaUsura = false;
    int SuperamentoSoglia = 0;        // 0 warning only, 1 the threshold replaces the rate
    std::int32_t CategoriaOperazione = 0; // IDCategoriaOperazione; -1 none
    QString Annotazioni;
    int TipoTasso = 0;                // 0 legal, 1 other rates, 2 late payment D.Lgs. 231/2002
    int TipoTasso_Deb = 0;

    bool operator==(const SchedaPratica &) const = default;
};

// The module state of the open case: exactly one per program, reached through the program-wide
// state object; a test makes its own.
struct PraticaAperta
{
    SchedaPratica PraticaCorrente;
    OpzioniEuribor EuriborPratica;
    OpzioniEuribor EuriborPratica_Deb;
    // The capital left by this case's last implied-rate search that found a rate, to cents; 0
    // until one has. It belongs to the case: a residual of another case never settles this one.
    num::Currency curResiduoTassoRicavato;
};

// Resets the open case. With bMantieniPratica False (a new, opened or listed case) also the
// identity, notes, currency, implied-usury state (curResiduoTassoRicavato included), GiaCalcolata
// and both Euribor option sets;
// with True (the check of the legal data) those stay and only the wizard answers are cleared.
// bCalcoloTassoUsura is the program-wide flag the full reset copies into CalcoloTassoUsura.
void AzzeraVariabiliPratica(PraticaAperta &pratica, bool bMantieniPratica, bool bCalcoloTassoUsura);

// The 15-character case key: number to 7 digits, year, progressive to 4 digits.
QString ChiavePratica(const SchedaPratica &pratica);

// What the archive allows in a case's key fields, as the case header takes them: a number of
// up to seven digits, a four-digit year, a progressive of up to four digits (the key's widths).
inline constexpr qint64 kNumeroPraticaMassimo = 9999999;
inline constexpr qint64 kAnnoPraticaMinimo = 1000;
inline constexpr qint64 kAnnoPraticaMassimo = 9999;
inline constexpr qint64 kProgressivoPraticaMassimo = 9999;

struct CampiChiavePratica
{
    std::int32_t Numero = 0;
    int Anno = 0;
    int ProgressivoPratica = 0;
};
// The key fields of a stored case, each read whole (an integer, a real without fraction, or a
// text of digits) and checked against the range above. Empty, with the reason in Italian in
// motivo ("l'anno 67544 non è di quattro cifre"), when one of them is missing or outside it.
std::optional<CampiChiavePratica> LeggiCampiChiavePratica(const QVariant &numero, const QVariant &anno,
                                                          const QVariant &progressivo, QString *motivo = nullptr);

// The rate choice of one side of the case, as the case window holds it (creditor or debtor twin).
struct SceltaTassoLato
{
    bool bInteresseLegale = false;
    bool bTas_Prim = false;
    bool bTas_Uffi = false;
    bool bTas_Rendimento_BOT = false;
    bool bTas_Rendistato = false;
    bool bTas_INPS = false;
    bool bTas_OOPP = false;
    bool bTas_Mora = false;
    bool bTas_Euribor = false;
    bool bTas_Fondiario = false;
    bool bTas_Rimborsi = false;
    bool bTas_Ritardo = false;
    bool bTas_Dilazioni = false;
    bool bTas_MoraPagamento = false;
    int lstTasso = -1;            // selected entry of the special-rate list; -1 none
    OpzioniEuribor euribor;       // EuriborPratica or EuriborPratica_Deb
};

// What the engine reads from the case window's members and controls, captured once per command.
struct ParametriCaso
{
    SceltaTassoLato creditore;
    SceltaTassoLato debitore;
    bool bTassoDebitore = false;
    std::uint8_t bytTassoFisso = 0;
    std::uint8_t bytTassoFisso_Deb = 0;
    num::Currency curTassoConvenzionale;
    num::Currency curTassoConvenzionale_Deb;
    bool bTassoUsura = false;
    bool bPrimoGiornoProduttivo = false;
    bool bValuta = false, bValore = false, bLavoro1 = false, bLavoro2 = false, bPrevid1 = false,
         bPrevid2 = false, bSenzaVincoli = false;
    float sngPunti = 0;
    float sngPunti_Deb = 0;
    float sngTassoMinimo = 0;
    int intTassoSpeciale = 255;
    bool bTassoLibero = false;
    bool bCapitalizzazione = false;
    // Controls: amounts in the case currency; the dates of the two date boxes, empty when a box
    // holds no date.
    double txtCapitale = 0;
    double txtPrecetto = 0;
    bool optValutaLire = false;   // optValuta(0) "Lire"; False means optValuta(1) "Euro"
    std::optional<QDate> txtDataInizio;
    std::optional<QDate> txtDataFine;
};

} // namespace ledger
