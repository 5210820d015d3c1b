/*
 * Holds the rows of the movements grid, applies the entry rules to them and turns them into ledger
 * rows. Row 1 is the starting capital, which ScriviCapitaleOriginario builds from the context and
 * the user cannot edit; the movements begin at row 2. Typed text comes in through setData, or
 * through ScriviData for a date with its range checks, while setCellValue writes one cell as
 * given. Rates are read from m_contesto and m_scal, so both must be current before a method that
 * fills rates runs. Rows and columns count from 1 in these methods and from 0 in Qt's indexes.
 */
#include "case_form/MovimentiModel.h"

#include "schedules/CampiData.h"

#include "ledger/Calendario.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/LimitiNumero.h"
#include "foundation/numeric/Valori.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace case_form {
namespace {

const QChar CR(u'\r');

// 31-12-1994: labour credits matured later fall under the ban on cumulating interest and
// revaluation (L. 23-12-1994 n. 724 art. 22, c. 36).
QDate dataCumuloLavoro() { return QDate(1994, 12, 31); }
// 30-12-1991: so do welfare credits matured from 31-12-1991 (L. 30-12-1991 n. 412 art. 16, c. 6).
QDate dataCumuloPrevidenziale() { return QDate(1991, 12, 30); }

// Typed text beyond this length is cut by setData without a message.
constexpr int kLunghezzaCausale = 255;
// A rate cell holds three whole digits.
constexpr double kTassoOltreIlMassimo = 1000;

QString testoData(const QDate &d) { return ledger::TestoData(d); }

// The date a cell text stands for: "dd-mm-yyyy", also with a two-digit year; null otherwise.
QDate leggiDataCella(const QString &testo)
{
    // The trimmed copy serves the emptiness test; the text itself goes to NormalizzaData as typed.
    const QString t = testo.trimmed();
    if (t.isEmpty() || t == schedules::kMascheraDataVuota.trimmed())
        return {};
    return ledger::LeggiData(schedules::NormalizzaData(testo));
}

// Blanks, underscores and hyphens are what an unfilled date mask holds, so "__-__-____" counts as
// empty and clears the date instead of being refused as invalid.
bool vuotaMaschera(const QString &testo)
{
    QString t = testo;
    t.remove(u' ').remove(u'_').remove(u'-');
    return t.isEmpty();
}

num::Currency assoluto(num::Currency v) { return v < num::Currency{} ? -v : v; }

// Rounds to the decimals the form shows, a half away from zero: 10,5 becomes 11 in Lire and -10,5
// becomes -11. Payments are stored negative, so they round by the same amount as a positive
// figure.
num::Currency arrotonda(num::Currency v, FormaImporto forma)
{
    return num::Currency::fromDouble(num::roundHalfAwayFromZero(v.toDouble(), DecimaliForma(forma)));
}

// Reads what the user typed into a rate cell: Italian decimals, a point taken as the comma, never
// negative. Empty: the cell is emptied.
std::optional<std::optional<double>> leggiTasso(const QString &testo)
{
    // The two levels of optional tell three cases apart: the outer one empty means unreadable or
    // negative text, the inner one empty means an emptied cell, otherwise there is a rate. Callers
    // must test the outer one first.
    QString t = testo.trimmed();
    if (t.isEmpty())
        return std::optional<double>();
    if (t.contains(u'-'))
        return std::nullopt;
    // Every point becomes a comma before parsing, so "7.25" reads as 7,25 and a point never groups
    // thousands in a rate.
    t.replace(u'.', u',');
    const std::optional<double> v = num::parseItalianNumber(t);
    if (!v || *v < 0)
        return std::nullopt;
    return v;
}

} // namespace

int DecimaliForma(FormaImporto forma) { return forma == FormaImporto::Lire ? 0 : 2; }

// The limit is applied by MotivoRifiuto, and so to what setData receives; setCellValue and
// ImpostaRighe take amounts without comparing them with it.
num::Currency MassimoForma(FormaImporto forma)
{
    return forma == FormaImporto::Lire ? num::Currency::fromWhole(999999999999LL)
                                       : num::Currency::fromUnits(9999999999999900LL);
}

// Keeps the sign and adds no currency symbol: data() puts the symbol in front for display and
// passes the absolute value for editing.
QString TestoImporto(num::Currency importo, FormaImporto forma)
{
    return num::formatNumber(importo.toDouble(), forma == FormaImporto::Lire ? QStringLiteral("#,##0")
                                                                             : QStringLiteral("#,##0.00"));
}

// A round trip does not give back the starting figure: 100.000 Lire become 51,64569 and then 51,65
// Euro, and 51,65 Euro become 100008,3455 and then 100.008 Lire. Convert once, from the original
// amount.
num::Currency ConvertiImporto(num::Currency importo, FormaImporto da)
{
    // A Lire amount goes into Euro as the ledger takes it (Lire / 1936,27 to 5 decimals, a half to
    // the even digit), then to the cents of the cell; a Euro amount into whole Lire.
    if (da == FormaImporto::Lire)
        return arrotonda(num::Currency::fromDouble(num::roundHalfEven(num::lireToEuro(importo.toDouble()), 5)),
                         FormaImporto::Euro);
    return arrotonda(num::Currency::fromDouble(num::euroToLire(importo.toDouble())), FormaImporto::Lire);
}

// Shared by the check on leaving a row, the refusal to add a row and the notice on removed rows,
// so the three name the same columns.
QString TestoRigaIncompleta()
{
    return QStringLiteral("Le colonne \"Data\", \"Tipo movimento\", \"Valuta\", \"Importo\" e \"Tasso cred.\" "
                          "non possono essere vuote");
}

QString TestoDomandaEliminazione() { return QStringLiteral("Si conferma l'eliminazione del movimento selezionato?"); }

// The date of the movement comes already formatted, while the final date is formatted here.
QString TestoDomandaDataFinale(const QString &strData, const QDate &datDataFine)
{
    return QStringList{QStringLiteral("E' stata indicata come data del movimento"),
                       QStringLiteral("contabile quella del ") + strData + QStringLiteral(", che è"),
                       QStringLiteral("posteriore a quella indicata come \"data finale\""),
                       QStringLiteral("nella scheda precedente (") + testoData(datDataFine) + QStringLiteral(")."),
                       QStringLiteral("Si vuole spostare in avanti la \"data finale\"?")}
        .join(CR);
}

QString AvvisoCumuloLavoro()
{
    return QStringLiteral("Si è impostato un conteggio di un credito di lavoro con interessi "
                          "e rivalutazione (ex art. 429 c.p.c.). Si sta inserendo ora un credito "
                          "maturato dopo il 1° gennaio 1995.")
           + CR
           + QStringLiteral("Per i crediti da lavoro subordinato maturati dal 1-1-1995 in poi, "
                            "invece, si applica la regola del divieto di cumulo di interessi e "
                            "rivalutazione (Legge 23 dicembre 1994 n. 724 art. 22, 36^ comma.")
           + CR
           + QStringLiteral("In tali casi, per tali crediti maturati dopo la data indicata, "
                            "in pratica, per non calcolare il \"cumulo\", occorre impostare un "
                            "separato conteggio rispetto al nuovo credito.")
           + CR
           + QStringLiteral("Per proseguire così come già impostato (credito di lavoro con "
                            "rivalutazione e interessi) fare click su OK e proseguire. "
                            "I conteggi, però, non saranno corretti.");
}

QString AvvisoCumuloPrevidenziale()
{
    return QStringLiteral("Per i crediti previdenziali e assistenziali maturati dal 31-12-1991 in "
                          "poi si applica la regola giuridica del divieto di cumulo tra interessi "
                          "e rivalutazione (legge 30 dicembre 1991, n. 412 art. 16, 6° comma).")
           + CR
           + QStringLiteral("In tali casi, per tali crediti maturati dopo la data indicata, "
                            "in pratica, per non calcolare il \"cumulo\", occorre impostare un "
                            "separato conteggio rispetto al credito originario.")
           + CR
           + QStringLiteral("Per proseguire così come già impostato (credito previdenziale con "
                            "rivalutazione) fare click su OK e proseguire. I conteggi, però, "
                            "non saranno corretti.");
}

QDate DataSuccessiva(const QDate &base, int mesi)
{
    // QDate::addMonths keeps the day and clamps it to the end of a shorter month.
    QDate d = base.addMonths(mesi);
    // A base on the last day of its month gives the last day of the target month: 28-2-2011 plus
    // one month is 31-3-2011, not 28-3. Assisted entry starts each step from the active row, so
    // without this a series from 31-1 would stay on the 28th after February. It also means that a
    // series from 30-1-2011 goes to 28-2 and from there to 31-3.
    if (ledger::FineMese(base))
        d = QDate(d.year(), d.month(), ledger::GiorniDelMese(d));
    return d;
}

// ---- model ------------------------------------------------------------------------------------

MovimentiModel::MovimentiModel(QObject *parent) : QAbstractTableModel(parent)
{
    // The list holds at least one row from here on; ImpostaRighe and ImpostaNumeroRighe keep it
    // so. The counters start at begin() + 1 and ScriviCapitaleOriginario writes row 1 without
    // checking, and both rest on this.
    m_righe.append(RigaMovimento{});
}

// Repaints the whole grid, because the Euro symbol and the locks come from the context. The rate
// texts are stored in the rows and do not change here: AggiornaTassiGriglia recomputes them.
void MovimentiModel::ImpostaContesto(const ContestoGriglia &contesto)
{
    m_contesto = contesto;
    if (!m_righe.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void MovimentiModel::ImpostaDataFinale(const QDate &data)
{
    // No signal is needed: data() and Bloccata do not read the final date, which serves the checks
    // of ScriviData and AggiungiRigaMovimento.
    m_contesto.datDataFine = data;
}

// Replaces the ledger rows from which the rates in force are read. Rates already written in the
// cells stay as they are until a method that fills or refreshes them runs.
void MovimentiModel::ImpostaScal(ledger::Scal scal)
{
    m_scal = std::move(scal);
}

int MovimentiModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell, and a table has none; Qt expects 0 there.
    return parent.isValid() ? 0 : int(m_righe.size());
}

int MovimentiModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kNumeroColonneMovimenti;
}

// setData accepts a kind only from this same list, so in the usury-rate calculation an accessory
// is refused as well as not offered.
QStringList MovimentiModel::vociTipo() const
{
    if (m_contesto.bCalcoloTassoUsura)
        return {kPagamento, kNuovoCapitale};
    return {kPagamento, kNuovoCapitale, kAccessorio};
}

QStringList MovimentiModel::vociImputazione() const
{
    if (m_contesto.bCalcoloTassoUsura)
        return {kAdInteressi};
    return {kAdInteressi, kAlCapitale};
}

QVariant MovimentiModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const RigaMovimento &r = m_righe.at(index.row());
    // From here on the column counts from 1 like the kCol constants, as does the row passed to
    // cellText.
    const int colonna = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        if (colonna == kColImporto) {
            // An amount never given shows nothing, which keeps it distinct from an amount of 0.
            if (!r.importo)
                return QString();
            // The form, not the text of the currency cell, decides both the symbol and the
            // decimals.
            const QString simbolo = r.forma == FormaImporto::Lire ? QStringLiteral("L") : m_contesto.strSimboloEuro;
            return simbolo + u' ' + TestoImporto(*r.importo, r.forma);
        }
        if (colonna == kColCanc)
            return kTestoCanc;
        return cellText(colonna, index.row() + 1);
    case Qt::EditRole:
        // The user always edits a positive amount: the sign follows the kind.
        if (colonna == kColImporto)
            return r.importo ? TestoImporto(assoluto(*r.importo), r.forma) : QString();
        if (colonna == kColCanc)
            return kTestoCanc;
        return cellText(colonna, index.row() + 1);
    case Qt::TextAlignmentRole:
        if (colonna == kColImporto || colonna == kColTassoCred || colonna == kColTassoDeb)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (colonna == kColData || colonna == kColCanc)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case RuoloGrassetto:
        return index.row() == 0;
    case RuoloPulsanteAttivo:
        // The delete button is off on row 1, in line with EliminaRigaMovimento, which refuses that
        // row.
        return colonna == kColCanc && index.row() > 0;
    case RuoloForma:
        return int(r.forma);
    case RuoloVoci:
        if (colonna == kColTipo)
            return vociTipo();
        if (colonna == kColValuta)
            return QStringList{kLire, kEuro};
        if (colonna == kColImputazione)
            return vociImputazione();
        return {};
    default:
        return {};
    }
}

bool MovimentiModel::Bloccata(int colonna, int riga) const
{
    // Row 1 is locked because its content comes from the context and would be overwritten at the
    // next ScriviCapitaleOriginario. A row outside the grid counts as locked too, so Riga below is
    // reached with a valid number.
    if (riga <= 1 || riga > NumeroRighe())
        return true;
    switch (colonna) {
    case kColImputazione:
        // Only a payment is imputed to interest or capital; for the other kinds imputazionePerTipo
        // empties the cell.
        return Riga(riga).tipo != kPagamento;
    case kColTassoCred:
        return TassoBloccato(m_contesto, LatoGriglia::Creditore);
    case kColTassoDeb:
        // Without a debtor rate the cell does not apply: nothing typed there could be used.
        return !m_contesto.bTassoDebitore || TassoBloccato(m_contesto, LatoGriglia::Debitore);
    case kColCanc:
        // This column holds a button, so no text can be typed in it.
        return true;
    default:
        // The remaining columns inside the grid are free, and a column number outside it is
        // locked.
        return colonna < 1 || colonna > kNumeroColonneMovimenti;
    }
}

Qt::ItemFlags MovimentiModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A locked cell can still be selected, so the user can move across it and copy or read it;
    // only editing is withheld.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!Bloccata(index.column() + 1, index.row() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant MovimentiModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The headings must stay in the order of the kCol constants and number
    // kNumeroColonneMovimenti, since the section indexes the array directly. The last one is empty
    // because it stands over the delete buttons.
    static const char *const intestazioni[] = {"Data",        "Tipo mov.",   "Valuta",     "Importo", "Imputazione",
                                               "Tasso cred.", "Tasso deb.", "Causale", ""};
    if (section < 0 || section >= kNumeroColonneMovimenti)
        return {};
    return QString::fromUtf8(intestazioni[section]);
}

// Stores what an editor typed, and returns false with the row unchanged when the text is refused.
// The lock is checked again here, so a caller that skips flags() cannot write a locked cell. A
// date gets no range check, rate update or currency from this path: those belong to ScriviData.
bool MovimentiModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int r = index.row() + 1;
    const int colonna = index.column() + 1;
    const QString testo = value.toString();
    // An amount or a rate the cell cannot hold is refused for the reason the grid shows.
    if (MotivoRifiuto(colonna, r, testo))
        return false;
    RigaMovimento &m = riga(r);
    switch (colonna) {
    case kColData: {
        if (vuotaMaschera(testo)) {
            m.data.clear();
            break;
        }
        const QDate d = leggiDataCella(testo);
        if (!d.isValid())
            return false;
        // The date is stored in the program's own format whatever way it was typed, so later reads
        // and comparisons meet a single form.
        m.data = testoData(d);
        break;
    }
    case kColTipo:
        if (!vociTipo().contains(testo))
            return false;
        // Goes through impostaTipo because the sign of the amount and the imputation change with
        // the kind.
        impostaTipo(r, testo);
        break;
    case kColValuta:
        if (testo != kLire && testo != kEuro)
            return false;
        // Goes through impostaValuta because the form, and with it the decimals of the amount,
        // changes with the currency.
        impostaValuta(r, testo);
        break;
    case kColImporto: {
        QString t = testo;
        // A typed minus is discarded: the sign of an amount always follows its kind.
        t.remove(u'-').remove(u' ');
        if (t.isEmpty()) {
            m.importo.reset();
            break;
        }
        const std::optional<double> v = num::parseItalianNumber(t);
        if (!v)
            return false;
        // The absolute value is rounded first and the sign is put on afterwards. In a Euro
        // payment, typing 1234,567 or -1234,567 stores -1234,57; in a row of another kind both
        // store 1234,57.
        const num::Currency a = arrotonda(assoluto(num::Currency::fromDouble(*v)), m.forma);
        m.importo = m.tipo == kPagamento ? -a : a;
        break;
    }
    case kColImputazione:
        if (!vociImputazione().contains(testo))
            return false;
        m.imputazione = testo;
        break;
    case kColTassoCred:
    case kColTassoDeb: {
        const auto v = leggiTasso(testo);
        if (!v)
            return false;
        const LatoGriglia lato = colonna == kColTassoCred ? LatoGriglia::Creditore : LatoGriglia::Debitore;
        // The rate is stored as TestoTasso writes it for this side, not as typed, because
        // tassiAllaNuovaData compares texts. An emptied rate stays an empty text, which EntraCella
        // and CompletaTassiRiga take as a request for the rate in force.
        const QString scritto = *v ? TestoTasso(m_contesto, lato, **v) : QString();
        (colonna == kColTassoCred ? m.tassoCred : m.tassoDeb) = scritto;
        break;
    }
    case kColCausale:
        m.causale = testo.left(kLunghezzaCausale);
        break;
    default:
        return false;
    }
    cambiata(r);
    return true;
}

// Nothing returned means no objection, which covers an empty text, a column without limits and a
// row outside the movements. It changes nothing, so a view can ask for the reason before it
// writes; setData refuses on the same answer.
std::optional<QString> MovimentiModel::MotivoRifiuto(int colonna, int r, const QString &testo) const
{
    if (r < 2 || r > NumeroRighe())
        return std::nullopt;
    switch (colonna) {
    case kColImporto: {
        QString t = testo;
        t.remove(u'-').remove(u' ');
        if (t.isEmpty())
            return std::nullopt;
        // The maximum and the decimals depend on the form the row has now, so the currency must be
        // settled before the amount is judged.
        const FormaImporto forma = Riga(r).forma;
        // The rule's words of every number box.
        const num::LimiteNumero limite = num::LimiteImporto(forma == FormaImporto::Lire ? 0 : 2, MassimoForma(forma).toDouble());
        // The figure is first compared as a double, with a margin of 1, and turned into Currency
        // only if it is near or below the maximum. Within the margin the rounded amount decides:
        // in Lire 999999999999,4 rounds down to the maximum and passes, 999999999999,5 rounds to a
        // thirteenth digit and is refused.
        const std::optional<double> v = num::parseItalianNumber(t);
        if (!v)
            return num::TestoNumeroNonValido(limite);
        // Far above the maximum the figure cannot be held as an amount to compare.
        if (std::abs(*v) > MassimoForma(forma).toDouble() + 1.0 || arrotonda(assoluto(num::Currency::fromDouble(*v)), forma) > MassimoForma(forma))
            return num::TestoOltreMassimo(limite);
        return std::nullopt;
    }
    case kColTassoCred:
    case kColTassoDeb: {
        // The maximum the message is built with is 1000 - 0,001 = 999,999; a rate of 1000 or more
        // is refused below.
        const num::LimiteNumero limite = num::LimiteTasso(3, kTassoOltreIlMassimo - 0.001);
        const auto v = leggiTasso(testo);
        if (!v)
            return num::TestoNumeroNonValido(limite);
        if (*v && **v >= kTassoOltreIlMassimo)
            return num::TestoOltreMassimo(limite);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Gives the question to ask before a rate above 100 is accepted; exactly 100 passes without one.
// It neither writes nor refuses: unreadable text gets no question here because MotivoRifiuto deals
// with it.
std::optional<QString> MovimentiModel::DomandaTasso(int colonna, int r, const QString &testo) const
{
    if (r < 2 || r > NumeroRighe() || (colonna != kColTassoCred && colonna != kColTassoDeb))
        return std::nullopt;
    const auto v = leggiTasso(testo);
    if (!v || !*v || **v <= 100)
        return std::nullopt;
    const RigaMovimento &m = Riga(r);
    const auto prima = leggiTasso(colonna == kColTassoCred ? m.tassoCred : m.tassoDeb);
    // Confirming a cell without changing its rate does not ask again.
    if (prima && *prima && **prima == **v)
        return std::nullopt;
    return num::TestoConfermaTasso(**v, 3);
}

// The column comes before the row, the reverse of Qt's index(). A cell outside the grid reads as
// empty and raises no error, and the amount comes without its currency symbol.
QString MovimentiModel::cellText(int column, int row) const
{
    if (row < 1 || row > NumeroRighe())
        return QString();
    const RigaMovimento &r = Riga(row);
    switch (column) {
    case kColData:
        return r.data;
    case kColTipo:
        return r.tipo;
    case kColValuta:
        return r.valuta;
    case kColImporto:
        return r.importo ? TestoImporto(*r.importo, r.forma) : QString();
    case kColImputazione:
        return r.imputazione;
    case kColTassoCred:
        return r.tassoCred;
    case kColTassoDeb:
        return r.tassoDeb;
    case kColCausale:
        return r.causale;
    default:
        return QString();
    }
}

// Writes a single cell as given, for the program and not for an editor. Locks, lists, the sign by
// kind and the default imputation are not applied, and writing the currency changes its text but
// not the form. The caller must therefore pass consistent values. A cell outside the grid or an
// amount that is not a number throws.
void MovimentiModel::setCellValue(int column, int row, const QVariant &value)
{
    if (row < 1 || row > NumeroRighe() || column < 1 || column > kColCausale)
        throw std::out_of_range("cella " + std::to_string(column) + "," + std::to_string(row) + " fuori dalla griglia");
    RigaMovimento &r = riga(row);
    const QString testo = value.toString();
    switch (column) {
    case kColData:
        r.data = testo;
        break;
    case kColTipo:
        r.tipo = testo;
        break;
    case kColValuta:
        r.valuta = testo;
        break;
    case kColImporto:
        if (testo.isEmpty()) {
            r.importo.reset();
        } else {
            // A value that already is a number is taken as it is; only text goes through the
            // Italian parser, where the comma is the decimal sign.
            const std::optional<double> v = num::numberOf(value) ? num::numberOf(value) : num::parseItalianNumber(testo);
            if (!v)
                throw std::invalid_argument("importo non numerico: " + testo.toStdString());
            // The amount keeps the sign it came with, unlike in setData, and is rounded to the
            // form the row has at this moment.
            r.importo = arrotonda(num::Currency::fromDouble(*v), r.forma);
        }
        break;
    case kColImputazione:
        r.imputazione = testo;
        break;
    case kColTassoCred:
        r.tassoCred = testo;
        break;
    case kColTassoDeb:
        r.tassoDeb = testo;
        break;
    case kColCausale:
        r.causale = testo;
        break;
    }
    cambiata(row, column, column);
}

// Takes over the rows without checking or completing them. The model reset makes the views drop
// their indexes, and an empty list becomes one blank row because row 1 must exist.
void MovimentiModel::ImpostaRighe(QList<RigaMovimento> righe)
{
    beginResetModel();
    m_righe = std::move(righe);
    if (m_righe.isEmpty())
        m_righe.append(RigaMovimento{});
    endResetModel();
}

// Adds blank rows or removes rows at the end, so the first ones keep their content; a request for
// 0 or fewer leaves row 1.
void MovimentiModel::ImpostaNumeroRighe(int n)
{
    n = std::max(n, 1);
    while (NumeroRighe() > n)
        rimuoviRiga(NumeroRighe());
    while (NumeroRighe() < n)
        inserisciRiga(NumeroRighe(), RigaMovimento{});
}

// ---- private helpers ----------------------------------------------------------------------------

void MovimentiModel::cambiata(int r, int colonnaDa, int colonnaA)
{
    // The signal wants Qt's indexes, hence the 1 taken from the row and from both columns.
    Q_EMIT dataChanged(index(r - 1, colonnaDa - 1), index(r - 1, colonnaA - 1));
}

// The argument is the number of rows that stay before the new one, which is also its index from 0:
// with 3 the new row becomes row 4. Inserting can move the list's storage, so a reference taken
// from riga() before the call must not be used after it.
void MovimentiModel::inserisciRiga(int dopo, const RigaMovimento &r)
{
    beginInsertRows({}, dopo, dopo);
    m_righe.insert(dopo, r);
    endInsertRows();
}

void MovimentiModel::rimuoviRiga(int r)
{
    beginRemoveRows({}, r - 1, r - 1);
    m_righe.removeAt(r - 1);
    endRemoveRows();
}

// Realigns the sign of the stored amount with the kind: 500 becomes -500 when the row turns into a
// payment, and 500 again when it turns back. It emits no signal, so the caller must call cambiata
// afterwards.
void MovimentiModel::impostaTipo(int r, const QString &tipo)
{
    RigaMovimento &m = riga(r);
    m.tipo = tipo;
    if (m.importo) {
        const num::Currency a = assoluto(*m.importo);
        m.importo = tipo == kPagamento ? -a : a;
    }
    imputazionePerTipo(r);
}

// A payment without imputation goes to interest, and one already chosen is kept. Any other kind
// loses it, so a payment set to capital that changes kind and back returns with interest.
void MovimentiModel::imputazionePerTipo(int r)
{
    RigaMovimento &m = riga(r);
    if (m.tipo == kPagamento) {
        if (m.imputazione.isEmpty())
            m.imputazione = kAdInteressi;
    } else {
        m.imputazione.clear();
    }
}

// Keeps the currency text and the form together. Any text other than kLire takes the Euro form.
void MovimentiModel::impostaValuta(int r, const QString &valuta)
{
    riga(r).valuta = valuta;
    impostaForma(r, valuta == kLire ? FormaImporto::Lire : FormaImporto::Euro);
}

// Changes the decimals, not the currency value: 1234,56 put into Lire becomes 1235, and going back
// to Euro gives 1235,00, since the cents are gone. ConvertiImporto is the one that applies the
// exchange rate.
void MovimentiModel::impostaForma(int r, FormaImporto forma)
{
    RigaMovimento &m = riga(r);
    m.forma = forma;
    // The amount is not converted; it keeps what the cell shows in its new form.
    if (m.importo)
        m.importo = arrotonda(*m.importo, forma);
}

QString MovimentiModel::testoTassoRiga(int r, LatoGriglia lato) const
{
    const LatoTassoGriglia &l = lato == LatoGriglia::Creditore ? m_contesto.creditore : m_contesto.debitore;
    // With rate brackets there is no single rate to look up for the row, so TestoTasso gets 0 and
    // the date is not needed.
    if (l.bytTassoFisso == kTassiScaglioni)
        return TestoTasso(m_contesto, lato, 0);
    // Without a readable date no rate in force can be found, and the cell's present text is
    // returned so that the caller writes it back unchanged.
    const QDate d = ledger::LeggiData(Riga(r).data);
    if (!d.isValid())
        return lato == LatoGriglia::Creditore ? Riga(r).tassoCred : Riga(r).tassoDeb;
    return TestoTasso(m_contesto, lato, TassoInVigore(m_scal, m_contesto, lato, d));
}

// The debtor rate and the description are not required. An amount of 0 counts as given, because
// the test is whether there is an amount, not its value. The date is tested for text, not for
// validity.
bool MovimentiModel::rigaCompleta(int r) const
{
    const RigaMovimento &m = Riga(r);
    return !m.data.isEmpty() && !m.tipo.isEmpty() && !m.valuta.isEmpty() && m.importo
           && !(m.tipo == kPagamento && m.imputazione.isEmpty()) && !m.tassoCred.isEmpty();
}

// ---- entry rules ----------------------------------------------------------------------------------

void MovimentiModel::EntraCella(int colonnaDa, int rigaDa, int colonnaA, int rigaA)
{
    // Nothing is proposed until the row entered has a date, since the rates depend on it; moving
    // to a row without a date fills nothing.
    if (rigaA < 1 || rigaA > NumeroRighe() || Riga(rigaA).data.isEmpty())
        return;
    // A payment is the proposed kind. impostaTipo also sets its imputation and turns an amount
    // already typed negative.
    if (colonnaA == kColTipo && Riga(rigaA).tipo.isEmpty()) {
        impostaTipo(rigaA, kPagamento);
        cambiata(rigaA);
    }
    // Leaving the kind cell brings the imputation of the row left into line with its kind; row 1
    // is passed over.
    if (colonnaDa == kColTipo && rigaDa > 1 && rigaDa <= NumeroRighe()) {
        imputazionePerTipo(rigaDa);
        cambiata(rigaDa, kColImputazione, kColImputazione);
    }
    RigaMovimento &m = riga(rigaA);
    // The amount has no default: one never typed, or emptied, stays empty, so that the row is
    // incomplete until the user gives it.
    if (colonnaA == kColTassoCred && m.tassoCred.isEmpty())
        TassoCreditoreRiga(rigaA);
    if (colonnaA == kColTassoDeb && m.tassoDeb.isEmpty()) {
        // Without a debtor rate the cell takes the text of a zero rate, so it is not left empty
        // although the user cannot type in it.
        if (m_contesto.bTassoDebitore) {
            TassoDebitoreRiga(rigaA);
        } else {
            m.tassoDeb = TestoTasso(m_contesto, LatoGriglia::Debitore, 0);
            cambiata(rigaA, kColTassoDeb, kColTassoDeb);
        }
    }
}

// Checks a typed date and, if it is accepted, updates everything in the row that depends on it. A
// refusal or a question returns before anything is written, so the same call can be repeated with
// bDataFinaleConfermata true once the user agrees. The method does not move the final date itself.
// The notices it returns do not stop the entry: by then the date is written.
EsitoGriglia MovimentiModel::ScriviData(int r, const QString &testo, bool bDataFinaleConfermata)
{
    EsitoGriglia esito;
    if (r < 2 || r > NumeroRighe()) {
        esito.tipo = EsitoGriglia::Tipo::Segnale;
        return esito;
    }
    // Emptying the date leaves kind, amount and rates in place; rigaScal then leaves the row out
    // of the ledger until it has a date again.
    if (vuotaMaschera(testo)) {
        riga(r).data.clear();
        cambiata(r, kColData, kColData);
        return esito;
    }
    const QDate d = leggiDataCella(testo);
    esito.riga = r;
    esito.colonna = kColData;
    if (!d.isValid()) {
        esito.tipo = EsitoGriglia::Tipo::Rifiutato;
        esito.testo = QStringLiteral("La data è in un formato non valido");
        return esito;
    }
    const QDate &inizio = m_contesto.datDataInizio;
    // A date equal to the starting date is accepted; only an earlier one is refused.
    if (inizio.isValid() && d < inizio) {
        esito.tipo = EsitoGriglia::Tipo::Rifiutato;
        esito.testo = QStringLiteral("La data è anteriore a quella di decorrenza") + CR
                      + QStringLiteral("del calcolo degli interessi (") + testoData(inizio) + u')';
        return esito;
    }
    const QDate &fine = m_contesto.datDataFine;
    if (!bDataFinaleConfermata && fine.isValid() && d > fine) {
        esito.tipo = EsitoGriglia::Tipo::DomandaDataFinale;
        esito.testo = TestoDomandaDataFinale(testoData(d), fine);
        esito.data = d;
        return esito;
    }
    RigaMovimento &m = riga(r);
    // The old date and the ledger row must be read before m.data is overwritten:
    // tassiAllaNuovaData looks for this row in the ledger as it stood at its old date and would
    // not find it under the new one.
    const QDate vecchia = ledger::LeggiData(m.data);
    const std::optional<ledger::RigaScalare> scritta = rigaScal(r);
    m.data = testoData(d);
    // A first date brings no rate change here: the empty rates are filled later, on entering their
    // cells or by CompletaTassiRiga.
    if (vecchia.isValid() && vecchia != d)
        esito.avvisi << tassiAllaNuovaData(r, vecchia, scritta);
    if (m.tipo == kNuovoCapitale || m.tipo == kAccessorio) {
        // Both limits are strict: a labour credit of 31-12-1994 gives no notice and one of
        // 1-1-1995 does. Payments are not examined because they add no credit.
        const bool lavoro = d > dataCumuloLavoro() && m_contesto.intTipoCredito == kCreditoLavoroPubblico;
        const bool previdenza = d > dataCumuloPrevidenziale() && m_contesto.bPrevid1;
        if (lavoro || previdenza) {
            if (m_contesto.bLavoro1)
                esito.avvisi << AvvisoCumuloLavoro();
            if (m_contesto.bPrevid1)
                esito.avvisi << AvvisoCumuloPrevidenziale();
        }
    }
    // The currency follows the date and replaces one chosen by hand in this row. The amount
    // already typed is only rounded to the new form, not converted.
    impostaValuta(r, d < dataInizioEuro() ? kLire : kEuro);
    cambiata(r);
    return esito;
}

// Decides for each side whether the rate was filled in by the grid or typed by hand, by comparing
// it with the rate in force at the old date. With 5 in force at the old date and 3 at the new one,
// a cell holding 5 becomes 3, while one holding 7 stays and gives a notice. The row must already
// hold its new date when this runs.
QStringList MovimentiModel::tassiAllaNuovaData(int r, const QDate &vecchia,
                                               const std::optional<ledger::RigaScalare> &scritta)
{
    // The rates in force are read without the row itself, which the ledger may hold at its old
    // date with its old rates.
    ledger::Scal senza = m_scal;
    // Only the first matching row is erased, because two identical movements on one day are two
    // rows and the other must still count. Rows marked TassoAuto are skipped, since rigaScal never
    // writes that mark, and a missing description equals an empty one.
    if (scritta) {
        const auto i = std::find_if(senza.begin(), senza.end(), [&](const ledger::RigaScalare &x) {
            return !x.TassoAuto && x.Data == scritta->Data && x.AnticipoE == scritta->AnticipoE
                   && x.Tasso == scritta->Tasso && x.Tasso_Deb == scritta->Tasso_Deb
                   && x.Causale.value_or(QString()) == scritta->Causale.value_or(QString());
        });
        if (i != senza.end())
            senza.erase(i);
    }
    // Rows of the old date typed after this one may have changed the rate in force there: a rate
    // filled in before them is the rate without them.
    ledger::Scal senzaDelGiorno = senza;
    std::erase_if(senzaDelGiorno, [&](const ledger::RigaScalare &x) { return !x.TassoAuto && x.Data == vecchia; });
    const QDate nuova = ledger::LeggiData(Riga(r).data);
    QStringList avvisi;
    for (const LatoGriglia lato : {LatoGriglia::Creditore, LatoGriglia::Debitore}) {
        const bool creditore = lato == LatoGriglia::Creditore;
        if (!creditore && !m_contesto.bTassoDebitore)
            continue;
        // An empty rate is left alone: it will be read at the new date when the cell is filled.
        QString &tasso = creditore ? riga(r).tassoCred : riga(r).tassoDeb;
        if (tasso.isEmpty())
            continue;
        // The comparison is between texts written by TestoTasso, the form in which the cells hold
        // their rates, so decimals that are not shown cannot make a filled-in rate look typed.
        auto inVigore = [&](const ledger::Scal &scal, const QDate &data) {
            return TestoTasso(m_contesto, lato, TassoInVigore(scal, m_contesto, lato, data));
        };
        const QString allaNuova = inVigore(senza, nuova);
        if (tasso == inVigore(senza, vecchia) || tasso == inVigore(senzaDelGiorno, vecchia)) {
            // Filled in from the old date: it follows the date.
            tasso = allaNuova;
        } else if (tasso != allaNuova) {
            // Typed by hand: kept, and the user is told it no longer matches the date.
            avvisi << QStringLiteral("Il tasso %1 della riga %2 (%3%) è stato indicato a mano e non corrisponde a "
                                     "quello in vigore alla nuova data del %4 (%5%)")
                          .arg(creditore ? QStringLiteral("creditore") : QStringLiteral("debitore"))
                          .arg(r)
                          .arg(tasso, testoData(nuova), allaNuova);
        }
    }
    return avvisi;
}

// Empties the date and nothing else in the row. ScriviData writes nothing when it refuses or asks,
// so without this the earlier date would remain in the cell.
void MovimentiModel::RifiutaData(int r)
{
    if (r < 2 || r > NumeroRighe())
        return;
    riga(r).data.clear();
    cambiata(r, kColData, kColData);
}

void MovimentiModel::CompletaTassiRiga(int r)
{
    // The rate cells are filled on entering them; a row left by the mouse past them gets the same
    // rates, or the row check would ask for a cell that may be locked.
    if (r < 2 || r > NumeroRighe())
        return;
    RigaMovimento &m = riga(r);
    // Only empty rate cells are filled, so a rate typed by hand survives, and a row without a
    // readable date is left as it is.
    if (!ledger::LeggiData(m.data).isValid() || (!m.tassoCred.isEmpty() && !m.tassoDeb.isEmpty()))
        return;
    if (m.tassoCred.isEmpty())
        m.tassoCred = testoTassoRiga(r, LatoGriglia::Creditore);
    if (m.tassoDeb.isEmpty())
        m.tassoDeb = m_contesto.bTassoDebitore ? testoTassoRiga(r, LatoGriglia::Debitore)
                                               : TestoTasso(m_contesto, LatoGriglia::Debitore, 0);
    cambiata(r, kColTassoCred, kColTassoDeb);
}

std::optional<QString> MovimentiModel::ControlloRiga(int rigaLasciata, int rigaNuova) const
{
    // The row left may have been removed in the meantime; its number is then brought back to the
    // last row, which is never checked because it may have just been started.
    rigaLasciata = std::min(rigaLasciata, NumeroRighe());
    if (rigaLasciata < 1 || rigaLasciata == NumeroRighe() || rigaNuova == rigaLasciata)
        return std::nullopt;
    if (num::RigaGrigliaIncompleta(*this, rigaLasciata))
        return TestoRigaIncompleta();
    return std::nullopt;
}

// Removes the blank rows at the end, stopping at the first one with content, at the clicked row or
// at row 1. With 6 rows and the last two blank, a click on row 3 leaves 4 and a click on row 5
// leaves 5. The imputation is not among the cells examined.
void MovimentiModel::ClicCella(int r)
{
    auto vuota = [this](int n) {
        for (int c : {kColData, kColTipo, kColValuta, kColImporto, kColTassoCred, kColTassoDeb, kColCausale})
            if (!cellText(c, n).isEmpty())
                return false;
        return true;
    };
    while (NumeroRighe() > std::max(r, 1) && vuota(NumeroRighe()))
        rimuoviRiga(NumeroRighe());
}

// Removes the last row when it is blank and the active row is the one just above it; true tells
// the caller that the row has gone.
bool MovimentiModel::FrecciaSu(int rigaAttiva)
{
    const int n = NumeroRighe();
    if (n < 2 || rigaAttiva != n - 1 || !num::RigaGrigliaVuota(*this, n))
        return false;
    rimuoviRiga(n);
    return true;
}

bool MovimentiModel::CancellaCella(int colonna, int r)
{
    if (r < 2 || r > NumeroRighe())
        return false;
    // The caption of the rate kind carries the rate too ("Convenzionale libero (7,250)"): the kind
    // itself decides.
    const bool libero = (colonna == kColTassoCred && TassoLibero(m_contesto, LatoGriglia::Creditore))
                        || (colonna == kColTassoDeb && TassoLibero(m_contesto, LatoGriglia::Debitore));
    // A rate can be cleared only when its kind is free, and the imputation never, because it
    // follows the kind.
    const bool consentita = colonna == kColData || colonna == kColTipo || colonna == kColValuta
                            || colonna == kColImporto || colonna == kColCausale || libero;
    if (!consentita)
        return false;
    // Clears this cell alone: the sign, the form and the imputation keep their state until the
    // kind or the currency is set again. A cleared amount becomes missing, not 0.
    setCellValue(colonna, r, QString());
    return true;
}

bool MovimentiModel::EliminaRigaMovimento(int r)
{
    // The starting capital is not a movement: removing it would let the first movement take its
    // place, to be overwritten by the capital and never written.
    if (r < 2 || r > NumeroRighe())
        return false;
    rimuoviRiga(r);
    return true;
}

// ---- new rows and counters ------------------------------------------------------------------------

EsitoGriglia MovimentiModel::AggiungiRigaMovimento(bool avanti, int rigaAttiva, ModoInserimento modo, int mesi,
                                                    bool bDataFinaleConfermata)
{
    // The result tells the caller what to do next: signal, calculate, show a refusal, ask about
    // the final date or go to the new row. The grid gains a row in the last case alone, so after a
    // question the call can be repeated with the confirmation.
    EsitoGriglia esito;
    if (!avanti) {
        esito.tipo = EsitoGriglia::Tipo::Segnale;
        return esito;
    }
    // A blank last row means there is nothing more to enter, so the request becomes one to
    // calculate and no second blank row is added.
    if (num::RigaGrigliaVuota(*this, NumeroRighe())) {
        esito.tipo = EsitoGriglia::Tipo::Calcolo;
        return esito;
    }
    if (rigaAttiva < 1 || rigaAttiva > NumeroRighe())
        rigaAttiva = NumeroRighe();
    // The rates must be completed before the check, or a row whose rate cells were never entered
    // would be refused as incomplete.
    CompletaTassiRiga(rigaAttiva);
    if (num::RigaGrigliaIncompleta(*this, rigaAttiva)) {
        esito.tipo = EsitoGriglia::Tipo::Rifiutato;
        esito.testo = TestoRigaIncompleta();
        return esito;
    }
    if (modo == ModoInserimento::Libero) {
        inserisciRiga(NumeroRighe(), RigaMovimento{});
    } else {
        // This is a copy, not a reference, because the list changes when the new row is inserted.
        const RigaMovimento base = Riga(rigaAttiva);
        const QDate dataBase = leggiDataCella(base.data);
        if (!dataBase.isValid()) {
            esito.tipo = EsitoGriglia::Tipo::Rifiutato;
            esito.testo = QStringLiteral("La data è in un formato non valido");
            return esito;
        }
        // The step starts from the active row, while the new row always goes to the end of the
        // grid.
        const QDate nuova = DataSuccessiva(dataBase, mesi);
        const QDate &fine = m_contesto.datDataFine;
        if (!bDataFinaleConfermata && fine.isValid() && nuova > fine) {
            esito.tipo = EsitoGriglia::Tipo::DomandaDataFinale;
            esito.testo = TestoDomandaDataFinale(testoData(nuova), fine);
            esito.data = nuova;
            return esito;
        }
        RigaMovimento r;
        r.data = testoData(nuova);
        r.tipo = base.tipo;
        // Each instalment is in the currency of its own date, as a typed date makes it: a Lire
        // series that reaches 2002 goes on in Euro with the Lire amount converted.
        r.valuta = nuova < dataInizioEuro() ? kLire : kEuro;
        r.forma = r.valuta == kLire ? FormaImporto::Lire : FormaImporto::Euro;
        // The amount is converted when the two dates fall in different currencies: a payment of
        // 500.000 Lire on 31-12-2001, stored as -500000, gives -258,23 Euro on 31-1-2002. The sign
        // is carried over, as the kind is the same.
        if (base.importo) {
            const bool baseLire = base.valuta == kLire;
            r.importo = baseLire == (r.valuta == kLire) ? *base.importo
                                                          : ConvertiImporto(*base.importo, baseLire ? FormaImporto::Lire
                                                                                                    : FormaImporto::Euro);
            r.importo = arrotonda(*r.importo, r.forma);
        }
        if (r.tipo == kPagamento)
            r.imputazione = base.imputazione.isEmpty() ? kAdInteressi : base.imputazione;
        r.causale = base.causale;
        // The rates are not copied from the base row, since they may differ at the new date. The
        // row must be in the grid first, because the two calls below work by row number and read
        // its date.
        inserisciRiga(NumeroRighe(), r);
        TassoCreditoreRiga(NumeroRighe());
        TassoDebitoreRiga(NumeroRighe());
    }
    esito.riga = NumeroRighe();
    esito.colonna = kColData;
    return esito;
}

ContatoriMovimenti MovimentiModel::AggiornaContatoriMovimenti(bool bMostraPulsantiAiuto) const
{
    // Row 1 is in this total but not in the two counts below: a starting capital with two payments
    // gives 3 movements, 0 sums added and 2 amounts to deduct. A blank last row is left out.
    const int m = NumeroRighe() - (num::RigaGrigliaVuota(*this, NumeroRighe()) ? 1 : 0);
    const int k = ContaRigheNuoviCapitali();
    const int p = ContaRighePagamenti();
    auto movimenti = [](int n) { return QString::number(n) + (n == 1 ? QStringLiteral(" movimento") : QStringLiteral(" movimenti")); };
    ContatoriMovimenti c;
    c.strDidascalia = (bMostraPulsantiAiuto ? QString(10, u' ') : QStringLiteral(" "))
                      + QStringLiteral("Visualizzazione dei movimenti inseriti [ ") + QString::number(m)
                      + (m == 1 ? QStringLiteral(" movimento inserito") : QStringLiteral(" movimenti inseriti"))
                      + QStringLiteral(" ]");
    c.strCapitali = QStringLiteral("Nuove somme aggiunte: n. ") + movimenti(k);
    c.strPagamenti = QStringLiteral("Importi da dedurre: n. ") + movimenti(p);
    return c;
}

// Accessories are counted with the new capitals. Row 1 is skipped by starting one past the
// beginning, which needs the list never to be empty.
int MovimentiModel::ContaRigheNuoviCapitali() const
{
    // A row whose amount was never typed, or emptied, is no movement yet.
    return int(std::count_if(m_righe.begin() + 1, m_righe.end(), [](const RigaMovimento &r) {
        return r.importo && (r.tipo == kNuovoCapitale || r.tipo == kAccessorio);
    }));
}

int MovimentiModel::ContaRighePagamenti() const
{
    return int(std::count_if(m_righe.begin() + 1, m_righe.end(), [](const RigaMovimento &r) { return r.importo && r.tipo == kPagamento; }));
}

// ---- the grid and the ledger ------------------------------------------------------------------------

std::optional<QString> MovimentiModel::EliminaRigheIncomplete()
{
    // A movement typed in full whose rate cells were never entered is not lost: its empty rates
    // (and a payment's imputation) take what entering the cell would have given.
    for (int r = 2; r <= NumeroRighe(); ++r) {
        RigaMovimento &m = riga(r);
        // Without a readable date no rate can be given, so the row stays incomplete and goes in
        // the second pass.
        if (!ledger::LeggiData(m.data).isValid())
            continue;
        if (m.tipo == kPagamento && m.imputazione.isEmpty())
            m.imputazione = kAdInteressi;
        CompletaTassiRiga(r);
        cambiata(r);
    }
    QStringList nominate;
    // Going from the last row upwards keeps the numbers of the rows still to be examined valid,
    // and the notice names each row by the number it had before any removal. The prepend below
    // puts the names back in ascending order.
    for (int r = NumeroRighe(); r >= 2; --r) {
        if (rigaCompleta(r))
            continue;
        QStringList parti;
        for (int c = kColData; c <= kColCausale; ++c) {
            // The amount is taken from data() so that the notice shows it with its currency
            // symbol, as the grid does.
            const QString t = c == kColImporto ? data(index(r - 1, c - 1)).toString() : cellText(c, r);
            if (!t.isEmpty() && c != kColTassoDeb && c != kColImputazione)
                parti << t;
        }
        // A row that holds only what the grid fills by itself is named all the same: every row
        // that goes and is not blank is told.
        if (parti.isEmpty())
            for (int c : {kColImputazione, kColTassoDeb})
                if (!cellText(c, r).isEmpty())
                    parti << cellText(c, r);
        if (!parti.isEmpty())
            nominate.prepend(QStringLiteral("riga ") + QString::number(r) + QStringLiteral(": ")
                             + parti.join(QStringLiteral(", ")));
        rimuoviRiga(r);
    }
    // Nothing returned means nothing to tell the user; blank rows may still have been removed.
    if (nominate.isEmpty())
        return std::nullopt;
    return QStringLiteral("I movimenti seguenti sono incompleti e sono stati tolti dalla griglia:") + CR
           + nominate.join(CR) + CR + TestoRigaIncompleta() + u'.';
}

void MovimentiModel::ScriviCapitaleOriginario()
{
    // The order matters: the rates are looked up at the date just written in the row, and the
    // amount is rounded to the form just set. Whatever row 1 held in these cells is replaced.
    RigaMovimento &m = riga(1);
    m.data = testoData(m_contesto.datDataInizio);
    m.tipo = kNuovoCapitale;
    m.valuta = m_contesto.intValuta == 1 ? kEuro : kLire;
    m.forma = m_contesto.intValuta != 0 ? FormaImporto::Euro : FormaImporto::Lire;
    m.importo = arrotonda(m_contesto.txtCapitale, m.forma);
    m.tassoCred = testoTassoRiga(1, LatoGriglia::Creditore);
    m.tassoDeb = testoTassoRiga(1, LatoGriglia::Debitore);
    m.causale = kCapitaleOriginario;
    cambiata(1);
}

// Sorts the movements and leaves the starting capital in row 1. With fewer than two movements
// there is nothing to do.
void MovimentiModel::OrdinaPerData()
{
    const int n = NumeroRighe();
    if (n < 3)
        return;
    std::vector<int> ordine(size_t(n - 1));
    std::iota(ordine.begin(), ordine.end(), 1);
    auto chiave = [this](int i) { return ledger::LeggiData(m_righe.at(i).data); };
    // The stable sort keeps movements of the same day in the order they were entered. Rows without
    // a readable date go to the end, also in their own order.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const QDate da = chiave(a), db = chiave(b);
        if (!da.isValid() || !db.isValid())
            return da.isValid() && !db.isValid();
        return da < db;
    });
    // Qt wants this signal before the rows move and layoutChanged after the persistent indexes are
    // updated; otherwise selections and open editors would stay on the old positions.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<RigaMovimento> nuove;
    nuove.append(m_righe.at(0));
    // Maps each old index to its new one, with row 1 staying at 0. If row 2 is dated 10-5 and row
    // 3 is dated 1-3, ordine is {2, 1} and this becomes {0, 2, 1}.
    std::vector<int> nuovaPosizione(size_t(n), 0);
    for (size_t i = 0; i < ordine.size(); ++i) {
        nuove.append(m_righe.at(ordine[i]));
        nuovaPosizione[size_t(ordine[i])] = int(i) + 1;
    }
    m_righe = std::move(nuove);
    const QModelIndexList vecchi = persistentIndexList();
    QModelIndexList nuovi;
    for (const QModelIndex &i : vecchi)
        nuovi << index(nuovaPosizione[size_t(i.row())], i.column());
    changePersistentIndexList(vecchi, nuovi);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The starting capital is left out, as it is not a movement. The rows come in the grid's order, so
// call OrdinaPerData first where the order by date matters.
ledger::Scal MovimentiModel::RigheScal() const
{
    ledger::Scal out;
    for (int r = 2; r <= NumeroRighe(); ++r) {
        if (std::optional<ledger::RigaScalare> s = rigaScal(r))
            out.push_back(*s);
    }
    return out;
}

std::optional<ledger::RigaScalare> MovimentiModel::rigaScal(int r) const
{
    {
        if (num::RigaGrigliaVuota(*this, r))
            return std::nullopt;
        const RigaMovimento &m = Riga(r);
        // A row without a date is no movement yet (a rate edit writes the grid back while the
        // user is still typing other rows).
        const QDate d = ledger::LeggiData(m.data);
        if (!d.isValid())
            return std::nullopt;
        // A missing amount goes to the ledger as 0, so a dated row with no amount yet is still
        // written.
        const num::Currency a = m.importo ? assoluto(*m.importo) : num::Currency{};
        // The sign is taken from the kind, not from the stored amount, so an amount written by
        // setCellValue with another sign still comes out right.
        const double segno = m.tipo == kPagamento ? -1.0 : 1.0;
        ledger::RigaScalare s;
        s.Data = d;
        if (m.valuta == kEuro) {
            s.Anticipo = 0.0;
            // Zero is handled apart because -1 times 0 would give a negative zero.
            s.AnticipoE = a.toDouble() == 0 ? 0.0 : segno * a.toDouble();
            s.ValutaOriginaria = QStringLiteral("E");
        } else {
            // A Lire movement fills both columns: a payment of 100.000 Lire gives -100000 in
            // Anticipo and -51,64569 in AnticipoE. The Euro value keeps five decimals and is not
            // cut to cents.
            const double lire = a.toDouble();
            s.Anticipo = lire == 0 ? 0.0 : segno * lire;
            s.AnticipoE = lire == 0 ? 0.0 : segno * num::roundHalfEven(num::lireToEuro(lire), 5);
            s.ValutaOriginaria = QStringLiteral("L");
        }
        // A payment of 0 has no sign to tell its kind: its Lire column is left empty, which every
        // reader takes as 0 and the load reads back as a payment (RigaDaScal).
        if (m.tipo == kPagamento && a.toDouble() == 0)
            s.Anticipo.reset();
        s.ImputazioneACapitale = m.tipo == kPagamento && m.imputazione == kAlCapitale;
        // The ledger gets the rate as the cell shows it, read back from its text.
        s.Tasso = num::ValoreInSng(m.tassoCred);
        s.Tasso_Deb = num::ValoreInSng(m.tassoDeb);
        s.Causale = m.causale;
        // Marks the row as entered in the grid; tassiAllaNuovaData relies on this to tell such
        // rows from the others in the ledger.
        s.TassoAuto = false;
        // An accessory and a new capital have the same sign, so this flag is what tells them apart
        // in the ledger.
        s.Accessorio = m.tipo == kAccessorio;
        return s;
    }
}

// ---- rates of the rows ------------------------------------------------------------------------------

void MovimentiModel::TassoCreditoreRiga(int r)
{
    if (r < 1 || r > NumeroRighe())
        return;
    riga(r).tassoCred = testoTassoRiga(r, LatoGriglia::Creditore);
    cambiata(r, kColTassoCred, kColTassoCred);
}

void MovimentiModel::TassoDebitoreRiga(int r)
{
    if (r < 1 || r > NumeroRighe())
        return;
    riga(r).tassoDeb = testoTassoRiga(r, LatoGriglia::Debitore);
    cambiata(r, kColTassoDeb, kColTassoDeb);
}

// Refreshes the rates of all dated movements after the context or the ledger rows have changed,
// replacing the cells' texts. Row 1 is left out because ScriviCapitaleOriginario computes its own
// rates.
void MovimentiModel::AggiornaTassiGriglia()
{
    const int n = NumeroRighe();
    for (int r = 2; r <= n; ++r) {
        RigaMovimento &m = riga(r);
        if (m.data.isEmpty())
            continue;
        const QDate d = ledger::LeggiData(m.data);
        if (d.isValid())
            m.tassoCred = TestoTasso(m_contesto, LatoGriglia::Creditore, TassoCreditoreAggiornato(m_scal, m_contesto, d));
        if (m_contesto.bTassoDebitore)
            m.tassoDeb = testoTassoRiga(r, LatoGriglia::Debitore);
        else
            m.tassoDeb = TestoTasso(m_contesto, LatoGriglia::Debitore, 0);
    }
    // One signal covers both rate columns of all the movements. With row 1 alone the range would
    // end before it begins, hence the test.
    if (n >= 2)
        Q_EMIT dataChanged(index(1, kColTassoCred - 1), index(n - 1, kColTassoDeb - 1));
}

} // namespace case_form
