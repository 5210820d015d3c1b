#pragma once

// The movements grid of the payments tab: row 1 the starting capital of the case, locked, then
// one row per payment, new capital or accessory sum. Nine columns, numbered from 1 as every rule
// numbers them: date, kind, currency, amount (payments held negative), imputation (payments
// only), creditor rate, debtor rate, Causale and the "Canc" button.
//
// The model is the only place rows change. The rules of the grid are its operations; they return
// what the window must show or do (a refusal with its text, the question whether to move the
// final date, warnings, the calculate step) and never show anything themselves.
//
// What holds between operations:
//  - there is always at least one row, and row 1 is never removed;
//  - a date cell is empty or holds a real date "dd-mm-yyyy";
//  - an amount is empty or a number with the decimals of its cell's form (0 for Lire, 2 for
//    Euro), negative only on a payment;
//  - the lists hold only their entries; rate cells hold Italian decimals or nothing.
// The model also holds a copy of the work ledger, which the rates of the rows are read from; the
// window gives it a fresh copy whenever the ledger changes (ImpostaScal).

#include "case_form/ContestoGriglia.h"
#include "case_form/TassiRighe.h"

#include "ledger/RigaScalare.h"

#include "foundation/numeric/Griglia.h"
#include "foundation/numeric/Numeric.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace case_form {

enum ColonnaMovimenti : int {
    kColData = 1,
    kColTipo,
    kColValuta,
    kColImporto,
    kColImputazione,
    kColTassoCred,
    kColTassoDeb,
    kColCausale,
    kColCanc,
    kNumeroColonneMovimenti = kColCanc
};

inline const QString kPagamento = QStringLiteral("Pagamento");
inline const QString kNuovoCapitale = QStringLiteral("Nuovo capitale");
inline const QString kAccessorio = QStringLiteral("Accessorio");
inline const QString kLire = QStringLiteral("Lire");
inline const QString kEuro = QStringLiteral("Euro");
inline const QString kAdInteressi = QStringLiteral("ad Interessi");
inline const QString kAlCapitale = QStringLiteral("al Capitale");
inline const QString kCapitaleOriginario = QStringLiteral("Capitale originario");
inline const QString kTestoCanc = QStringLiteral("Canc");

// 01-01-2002: movements from this day are in Euro, earlier ones in Lire.
inline QDate dataInizioEuro() { return QDate(2002, 1, 1); }

// Form of an amount cell: Lire, symbol "L", no decimals, up to 999.999.999.999; Euro, the Euro
// symbol, 2 decimals, up to 999.999.999.999,99.
enum class FormaImporto { Lire, Euro };
int DecimaliForma(FormaImporto forma);
num::Currency MassimoForma(FormaImporto forma);
// "1.000.000" / "-2.500,00": the amount as its cell holds it, without symbol.
QString TestoImporto(num::Currency importo, FormaImporto forma);
// An amount of the form `da` in the other currency, with the decimals of that form's cell:
// 1.000.000 L are 516,46 EUR, 516,46 EUR are 1.000.006 L.
num::Currency ConvertiImporto(num::Currency importo, FormaImporto da);

struct RigaMovimento
{
    QString data;        // "dd-mm-yyyy", or empty
    QString tipo;        // kPagamento, kNuovoCapitale, kAccessorio or empty
    QString valuta;      // kLire, kEuro or empty
    std::optional<num::Currency> importo; // signed; empty cell: nothing
    QString imputazione; // kAdInteressi, kAlCapitale or empty
    QString tassoCred;   // "5,500"
    QString tassoDeb;
    QString causale;
    FormaImporto forma = FormaImporto::Euro;

    bool operator==(const RigaMovimento &) const = default;
};

// What a grid action asks of the window.
struct EsitoGriglia
{
    enum class Tipo {
        Accettato,         // done; show `avvisi` if any
        Rifiutato,         // `testo` as a warning; nothing changed
        DomandaDataFinale, // ask `testo` (Yes/No, No default); Yes: the final-date correction with
                           // `data` proposed, then the same action again, confirmed
        Segnale,           // a beep; nothing changed
        Calcolo,           // run the calculate step of the case window
    };
    Tipo tipo = Tipo::Accettato;
    QString testo;
    QDate data;
    // Information boxes, caption "Attenzione", shown one after the other.
    QStringList avvisi;
    // The cell to make active afterwards (row and column from 1); 0 leaves it.
    int riga = 0;
    int colonna = 0;
};

enum class ModoInserimento { Libero, Facilitato };

struct ContatoriMovimenti
{
    QString strDidascalia; // caption of the grid's frame
    QString strCapitali;   // "Nuove somme aggiunte: n. 2 movimenti"
    QString strPagamenti;  // "Importi da dedurre: n. 1 movimento"
};

// The texts of the grid's messages.
QString TestoRigaIncompleta();
QString TestoDomandaEliminazione();
QString TestoDomandaDataFinale(const QString &strData, const QDate &datDataFine);
QString AvvisoCumuloLavoro();
QString AvvisoCumuloPrevidenziale();

// The next date of a series of instalments: n months on, keeping the day (a day the month lacks
// becomes its last day); from a month's last day, the last day of the month reached.
QDate DataSuccessiva(const QDate &base, int mesi);

class MovimentiModel : public QAbstractTableModel, public num::CellGrid
{
    Q_OBJECT
public:
    enum Ruolo {
        // bool: the row is shown in bold (row 1).
        RuoloGrassetto = Qt::UserRole + 1,
        // bool: the "Canc" button of the row can be pressed.
        RuoloPulsanteAttivo,
        // int: FormaImporto of the row's amount cell.
        RuoloForma,
        // QStringList: the entries of a list cell.
        RuoloVoci,
    };

    explicit MovimentiModel(QObject *parent = nullptr);

    void ImpostaContesto(const ContestoGriglia &contesto);
    const ContestoGriglia &Contesto() const { return m_contesto; }
    // The final date the correction dialog wrote.
    void ImpostaDataFinale(const QDate &data);
    void ImpostaScal(ledger::Scal scal);
    const ledger::Scal &Scal() const { return m_scal; }

    // ---- item model (rows and columns from 0) ---------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Typed entry, by column: the date only as a real date (no checks: ScriviData runs them); the
    // lists only their entries; the amount as an Italian number, sign by the kind, within the
    // cell's limits; rates Italian decimals, a point read as the comma, never negative; Causale
    // any text up to 255 characters. Row 1 and locked cells refuse. False changes nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Why a text typed into an amount or rate cell of the row cannot be written there (no number,
    // or more than the cell holds); nothing when it can.
    std::optional<QString> MotivoRifiuto(int colonna, int riga, const QString &testo) const;
    // The question a rate typed into a rate cell asks before it is written: above 100 % a year it
    // is taken only once the user confirms it, as in every rate box. Nothing when it needs none,
    // also when the cell already holds that rate (it was confirmed when it was typed).
    std::optional<QString> DomandaTasso(int colonna, int riga, const QString &testo) const;

    // ---- grid cells (rows and columns from 1) ---------------------------------------------------
    QString cellText(int column, int row) const override;
    // Writes the text as the cell's content, without the entry rules.
    void setCellValue(int column, int row, const QVariant &value) override;

    int NumeroRighe() const { return int(m_righe.size()); }
    const RigaMovimento &Riga(int riga) const { return m_righe.at(riga - 1); }
    const QList<RigaMovimento> &Righe() const { return m_righe; }
    // Replaces every row (the load of a saved case); an empty list leaves one empty row.
    void ImpostaRighe(QList<RigaMovimento> righe);
    void ImpostaNumeroRighe(int n);
    bool Bloccata(int colonna, int riga) const;

    // ---- entry rules ----------------------------------------------------------------------------
    // The active cell moves from (colonnaDa, rigaDa) to (colonnaA, rigaA): defaults of the cell
    // entered (kind "Pagamento", the rates in force; the amount has none) and the imputation of
    // the row whose kind is left. Nothing on a row without a date. rigaDa 0: no cell was active.
    void EntraCella(int colonnaDa, int rigaDa, int colonnaA, int rigaA);
    // A date typed into row riga: refused when it is no date or is before the start; the question
    // when it is after the final date, unless bDataFinaleConfermata (the user answered Yes). When
    // accepted, the currency follows the date and the cumulation warnings come back in avvisi; a
    // row moved to another date takes that date's rates where its rates were the old date's, and
    // keeps rates typed by hand, with a warning in avvisi for each.
    EsitoGriglia ScriviData(int riga, const QString &testo, bool bDataFinaleConfermata = false);
    // A refused date: the cell is emptied.
    void RifiutaData(int riga);
    // The empty rate cells of a dated row take the rates in force, as entering them would give.
    void CompletaTassiRiga(int riga);
    // The row check when the user leaves rigaLasciata for rigaNuova: the message when the row left
    // is incomplete and not the last one.
    std::optional<QString> ControlloRiga(int rigaLasciata, int rigaNuova) const;
    // After a click on row riga: empty rows at the end, below it, go.
    void ClicCella(int riga);
    // Cursor-up released on rigaAttiva: the empty last row goes when it is just below. True when
    // it went.
    bool FrecciaSu(int rigaAttiva);
    // The Delete key on a cell: false (a beep) where clearing is not allowed.
    bool CancellaCella(int colonna, int riga);
    // The row's "Canc", confirmed by the user. Row 1, the starting capital, is never removed.
    bool EliminaRigaMovimento(int riga);

    // ---- new rows and counters ------------------------------------------------------------------
    // The user moves past the grid's end (avanti) or before its start. From rigaAttiva, in the
    // entry mode chosen, with mesi the step of the assisted entry.
    EsitoGriglia AggiungiRigaMovimento(bool avanti, int rigaAttiva, ModoInserimento modo, int mesi,
                                       bool bDataFinaleConfermata = false);
    ContatoriMovimenti AggiornaContatoriMovimenti(bool bMostraPulsantiAiuto) const;
    int ContaRigheNuoviCapitali() const;
    int ContaRighePagamenti() const;

    // ---- the grid and the ledger ----------------------------------------------------------------
    // Fills the empty rates of the dated rows with the rates in force, then removes the rows that
    // cannot be used (no date, kind, currency, amount or creditor rate; a payment without
    // imputation). The warning that names the removed rows which held something; nothing when
    // only empty rows went.
    std::optional<QString> EliminaRigheIncomplete();
    // Row 1 from the wizard: start date, "Nuovo capitale", currency, capital, the rates in force
    // at the start, "Capitale originario".
    void ScriviCapitaleOriginario();
    // The movements (rows 2 on) in ascending date order; rows of one date keep their order, rows
    // without a date go last.
    void OrdinaPerData();
    // The user rows of the ledger the grid stands for: one per row from 2 on that is not empty
    // and holds a date.
    ledger::Scal RigheScal() const;

    // ---- rates of the rows ----------------------------------------------------------------------
    void TassoCreditoreRiga(int riga);
    void TassoDebitoreRiga(int riga);
    void AggiornaTassiGriglia();

private:
    RigaMovimento &riga(int r) { return m_righe[r - 1]; }
    void cambiata(int riga, int colonnaDa = 1, int colonnaA = kNumeroColonneMovimenti);
    void inserisciRiga(int dopo, const RigaMovimento &r);
    void rimuoviRiga(int r);
    void impostaTipo(int r, const QString &tipo);
    void impostaValuta(int r, const QString &valuta);
    void impostaForma(int r, FormaImporto forma);
    void imputazionePerTipo(int r);
    QString testoTassoRiga(int r, LatoGriglia lato) const;
    bool rigaCompleta(int r) const;
    // The ledger row the grid row stands for; nothing for an empty or undated row.
    std::optional<ledger::RigaScalare> rigaScal(int r) const;
    // The row's date moved from vecchia: rates filled in from the old date take those of the new
    // one; rates typed by hand stay, with the warnings that say so. `scritta` is the row as the
    // ledger may hold it, at its old date.
    QStringList tassiAllaNuovaData(int r, const QDate &vecchia, const std::optional<ledger::RigaScalare> &scritta);
    QStringList vociTipo() const;
    QStringList vociImputazione() const;

    ContestoGriglia m_contesto;
    ledger::Scal m_scal;
    QList<RigaMovimento> m_righe;
};

} // namespace case_form
