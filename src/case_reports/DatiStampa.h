#pragma once

// What the case reports print, captured once by the case window after its print tab has replayed
// the calculation: the reports read this record only, never the archive or a window, so each one
// is built and tested without a display.

#include "ledger/Conteggio.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/TassoRicavato.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace case_reports {

// The fields of the open case the reports read.
struct CampiPratica
{
    std::int32_t Numero = 0; // number, year and progressive name the Word document
    int Anno = 0;
    int ProgressivoPratica = 0;
    QDate DataInizio;
    QDate DataFine;
    bool RivalutazioneSuCapitale = false;
    bool MaggiorDanno = false;
    // A greater damage at the yields of Rendistato or BOT: no ISTAT index is read.
    bool MaggiorDannoSuRendimenti = false;
    bool CalcoloSuCapitaleRivalutato = false;
    bool RivalutazioneViaVia = false;
    int Metodo = 0;             // 0: integral revaluation
    bool VerificaUsura = false;
    int SuperamentoSoglia = 0;  // 1: the threshold replaces the agreed rate; 0: a warning only
    bool bTas_Prim = false;     // the prime-rate table is in use

    static CampiPratica da(const ledger::SchedaPratica &pratica);
};

struct DatiStampaPratica
{
    // The last calculation of the case, as CalcolaPratica returned it.
    ledger::EsitoConteggio esito;
    CampiPratica pratica;

    // The totals tab "Riepilogo rivalutazione ed interessi", as shown: texts 0 to 6 of
    // txtImporto (Lire) and txtImportoE (Euro), and the caption of lblDiCui.
    QStringList txtImporto;
    QStringList txtImportoE;
    QString lblDiCui;

    // The case window.
    bool bValutaEuro = false;   // optValuta(1): the starting capital is entered in Euro
    QDate txtDataInizio;        // the two date boxes, for the out-of-date notice
    QDate txtDataFine;
    bool bTas_Rimborsi = false; // the creditor rate is the tax-refund rate
    bool bMaggiorDanno = false; // the case's answer "maggior danno"

    // Program-wide state.
    bool bCalcoloTassoUsura = false; // an implied-usury-rate case
    QString strSimboloEuro = QStringLiteral("€");
    QDate datDataLimite;             // the last date the rate and index tables cover
    QDate oggi;

    // Heading and frame: TestoRiepilogoPratica of the case, the title line (product and
    // version) and the user's line ("Nome - Società").
    QString strTestoRiepilogo;
    QString strTitolo;
    QString strRigaUtente;

    // For an implied-rate case, the search's input from the movements grid: every print
    // searches the rate again (the dispatch does, and hands the rate back to the case window).
    std::optional<ledger::DatiTassoRicavato> tassoDaRicavare;

    // The results printed: elements 0 to n - 1 of arrRisultati, n = their count.
    int numeroRisultati() const;
    const ledger::RisultatoMovimento &risultato(int i) const;
    bool haRisultati() const;
    const ledger::TotaliConteggio &totali() const { return esito.totali; }
    // The interest and the revaluation (or greater damage) columns summed as printed: the totals
    // under them.
    ledger::SommaColonna colonnaInteressi() const;
    ledger::SommaColonna colonnaRivalutazione() const;
    // The payments and the new sums of the movement column, summed as printed.
    ledger::SommaColonna colonnaPagamenti() const;
    ledger::SommaColonna colonnaNuoveSomme() const;
    // True when a case date or today is past the last date of the tables.
    bool indiciNonAggiornati() const;
};

// Reports print a field of the totals tab as given; a missing one prints empty.
QString testoTotale(const QStringList &testi, int i);

inline constexpr char kNessunRisultato[] =
    "Nessun risultato da stampare: eseguire prima il calcolo della pratica.";

} // namespace case_reports
