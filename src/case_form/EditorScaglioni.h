#pragma once

// The rate-bracket editor of one side of a case (bank current account rates): a list of periods,
// each with a start and an end date and up to four amount bands (minimum, maximum, annual rate),
// and an entry area that holds one period at a time.
//
// States of the entry area:
//
//   new period ──Modifica──> modifying a listed period
//       ^                        │
//       └── Prosegui (the period goes to the end of the list), Annulla, CancellaTutto,
//           deleting the period being modified, Termina
//
// What the list guarantees: a period starts on the case's start date or the day after the latest
// end date listed (its start is never typed) and ends on or after it; band 1 has a maximum and a
// rate above 0; band k exists only after band k-1 and with a higher maximum; the minimum of band
// k is band k-1's maximum plus one unit (1 Lira, 0,01 Euro); rates are above 0 and at most 100,
// with 2 decimals; amounts keep the decimals shown (none in Lire, 2 in Euro).
//
// The operations return what the window must show; questions come back as a Domanda and the
// window calls the operation again with the user's answer.

#include "case_form/ArchivioScaglioni.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace case_form {

enum class ValutaScaglione { Euro, Lire };

// 01-01-2001: periods starting before it are proposed in Lire.
inline QDate dataInizioEuroScaglioni() { return QDate(2001, 1, 1); }

inline constexpr int kBande = 4;

// One list row: one band of a period.
struct RigaListaScaglioni
{
    qint32 IDScaglione = -1;   // the stored identifier; -1 for a row added since the opening
    bool primaRiga = false;    // the period's first band: its dates are shown
    QDate dal, al;             // the period's dates (kept on every band row)
    num::Currency minimo, massimo, tasso;
    ValutaScaglione valuta = ValutaScaglione::Euro;

    bool operator==(const RigaListaScaglioni &) const = default;
};

// One band line of the entry area.
struct BandaScaglione
{
    num::Currency minimo, massimo, tasso;
    bool senzaMassimo = false;      // the no-maximum button is toggled on
    bool massimoAbilitato = true;
    bool tassoAbilitato = true;
    bool pulsanteAbilitato = true;

    bool operator==(const BandaScaglione &) const = default;
};

enum class MessaggioScaglioni {
    Nessuno,
    M1_NessunaSelezione,
    M2_PeriodoIntermedio,
    M3_ConfermaCancellazione,
    M4_ConfermaCancellaTutto,
    M5_DataFinaleVuota,
    M6_OltreDataFinale,
    M7_FinePrimaDellInizio,
    DataNonValida,
};

struct EsitoScaglioni
{
    enum class Tipo {
        Fatto,   // nothing to show
        Avviso,  // a warning (beep, exclamation, OK) with `testo`
        Domanda, // Yes/No, No default, the program's title; then the operation again with the answer
    };
    Tipo tipo = Tipo::Fatto;
    MessaggioScaglioni id = MessaggioScaglioni::Nessuno;
    QString testo;
    bool fuocoAl = false;     // the focus goes back to the end-date box, its text selected
    bool fuocoLista = false;  // the focus goes to the list
    QDate dataProposta;       // M6 answered Yes: the final-date correction with this date
};

QString TestoMessaggioScaglioni(MessaggioScaglioni id, const QString &dal = {}, const QString &al = {});

// "L. 10.000.000", "€. 5.164,57": how the list shows an amount.
QString TestoImportoScaglione(num::Currency importo, ValutaScaglione valuta, const QString &strSimboloEuro);
// "12,50"
QString TestoTassoScaglione(num::Currency tasso);

class EditorScaglioni
{
public:
    // The stored rows of the side (any order) and the case's dates. The first period to enter
    // starts on the case's start date, or the day after the latest stored end date (never before
    // the day after the start).
    EditorScaglioni(const QDate &datDataInizio, const QDate &datDataFine,
                    const std::vector<RigaScaglioneArchivio> &salvate = {});

    // ---- what the window shows -----------------------------------------------------------------
    const std::vector<RigaListaScaglioni> &righe() const { return m_righe; }
    int selezione() const { return m_selezione; } // list row from 0; -1 none
    const QDate &dal() const { return m_dal; }
    const QString &al() const { return m_al; }    // the end-date box's text
    bool alAbilitato() const { return m_nuovoPeriodo; }
    bool nuovoPeriodo() const { return m_nuovoPeriodo; }
    ValutaScaglione valuta() const { return m_valuta; }
    int decimali() const { return m_valuta == ValutaScaglione::Euro ? 2 : 0; }
    const BandaScaglione &banda(int k) const { return m_bande.at(size_t(k - 1)); }
    const QDate &dataFineCaso() const { return m_datDataFine; }

    // The open maximum: no predefined maximum (999.999.999.999,99; in Lire 1.000.000.000.000).
    num::Currency massimoAperto() const;
    static num::Currency MassimoImporto() { return num::Currency::fromWhole(9999999999999LL); }
    static num::Currency TassoMassimo() { return num::Currency::fromWhole(100); }

    // ---- the entry area ------------------------------------------------------------------------
    void Seleziona(int riga);
    // The end-date box as typed (no checks: VerificaAl runs them).
    void ImpostaAl(const QString &testo);
    // The check when the focus leaves the end-date box: an empty box passes; the text is
    // normalised; no date: refused (the date message); after the case's final date: M6, and
    // then VerificaAl(answer): No puts the case's final date in the box, Yes keeps the date (the
    // window opens the final-date correction first); before the start: M7.
    EsitoScaglioni VerificaAl(std::optional<bool> rispostaM6 = std::nullopt);
    // The case's final date after the correction dialog.
    void ImpostaDataFineCaso(const QDate &data) { m_datDataFine = data; }

    // A typed maximum or rate; false (nothing changed) beyond the box's limits: maxima 0 to
    // 9.999.999.999.999, rates 0 to 100. Rounded to the box's decimals.
    bool ImpostaMassimo(int k, num::Currency valore);
    bool ImpostaTasso(int k, num::Currency valore);
    void SenzaMassimo(int k);
    void ScegliValuta(ValutaScaglione valuta);

    // ---- commands ------------------------------------------------------------------------------
    EsitoScaglioni Prosegui();
    void Annulla();
    EsitoScaglioni Modifica();
    EsitoScaglioni Cancella(std::optional<bool> conferma = std::nullopt);
    EsitoScaglioni CancellaTutto(std::optional<bool> conferma = std::nullopt);
    // The pending period confirmed as by Prosegui; the save goes on whatever that answers (M5
    // included), with RigheDaSalvare.
    EsitoScaglioni Termina();
    // The list as stored rows of the side, top to bottom, Euro limits computed.
    std::vector<RigaScaglioneArchivio> RigheDaSalvare(const QString &chiave, bool bTassoDebitore) const;

private:
    num::Currency unita() const;
    // Modifica and Cancella on an empty list (nothing) or with no row selected (M1).
    std::optional<EsitoScaglioni> senzaSelezione() const;
    void prossimoMinimo(int k);
    void reimposta();
    void rimuoviPeriodo(int primo, int quante);
    int primaDelPeriodo(int riga) const;
    int righeDelPeriodo(int primo) const;
    QDate ultimaFine() const;

    QDate m_datDataInizio;
    QDate m_datDataFine;
    std::vector<RigaListaScaglioni> m_righe;
    int m_selezione = -1;
    bool m_nuovoPeriodo = true;
    int m_primaRigaPeriodo = -1;
    QDate m_dal;
    QString m_al;
    ValutaScaglione m_valuta = ValutaScaglione::Euro;
    std::array<BandaScaglione, kBande> m_bande{};
};

} // namespace case_form
