#include "schema/data/DatiRiferimento.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace refdata {

const std::array<const char *, kTenoriEuribor> kColonneEuribor = {
    "1settimana", "2settimane", "3settimane", "1mese", "2mesi", "3mesi", "4mesi", "5mesi",
    "6mesi", "7mesi", "8mesi", "9mesi", "10mesi", "11mesi", "12mesi"};

const std::array<const char *, 11> kCategorieBase = {
    "Anticipi, sconti commerciali e altri finanziamenti alle imprese effettuati dalle banche",
    "Anticipi, sconti commerciali, crediti personali e altri finanziamenti effettuati dagli intermediari non bancari",
    "Aperture di credito in conto corrente",
    "Crediti personali e altri finanziamenti alle famiglie effettuati dalle banche",
    "Credito finalizzato all'acquisto rateale",
    "Factoring",
    "Leasing",
    "Mutuo con garanzia reale (fino al 30-06-2004)",
    "Prestiti contro cessione del quinto dello stipendio",
    "Mutuo con garanzia reale a tasso fisso (dal 01-07-2004)",
    "Mutuo con garanzia reale a tasso variabile (dal 01-07-2004)",
};

QDate inizioSogliaDl70() { return QDate(2011, 5, 14); }

QDate ultimoRendimentoBotIncorporato() { return QDate(2008, 10, 1); }

double sogliaUsura(double tegm, const QDate &periodoDal)
{
    if (periodoDal < inizioSogliaDl70())
        return tegm * 1.5;
    return std::min(tegm * 1.25 + 4.0, tegm + 8.0);
}

double euribor365(double tasso360)
{
    // On thousandths the conversion is exact: k x 73 / 72, halves away from zero.
    const double k = tasso360 * 1000.0;
    const double whole = std::round(k);
    if (std::abs(k - whole) > 1e-6)
        return num::roundHalfAwayFromZero(tasso360 * 365.0 / 360.0, 3);
    const long long q = static_cast<long long>(whole) * 73;
    const long long a = (std::llabs(q) * 2 + 72) / 144;
    return static_cast<double>(q < 0 ? -a : a) / 1000.0;
}

namespace {

// Where each table's file lies inside the data folder.
const QString kFileLegale = QStringLiteral("legal_rate.csv");
const QString kFileBce = QStringLiteral("ecb_mro.csv");
const QString kFileMora = QStringLiteral("late_payment_231_2002.csv");
const QString kFileBot = QStringLiteral("bot12_auctions.csv");
const QString kFileFoi = QStringLiteral("istat_foi_monthly.csv");
const QString kFileBasiFoi = QStringLiteral("istat_foi_bases.csv");
const QString kFileUsura = QStringLiteral("usury_tegm_quarterly.csv");
const QString kFileEuribor = QStringLiteral("euribor/euribor_daily_act360_1998-2021.csv");
const QString kFileEuribor12 = QStringLiteral("euribor/euribor12m_daily_1999-2025.csv");
const QString kFileEuriborDopo = QStringLiteral("euribor/euribor_daily_act360_2021-2025.csv");

// ISTAT: the FOI index without tobacco starts in February 1992; an interval that straddles the
// change is multiplied once by this factor.
constexpr double kFattoreTabacchi = 1.0009;
const QDate kInizioSenzaTabacchi(1992, 2, 1);

// Imposta sostitutiva on government securities (D.Lgs. 239/1996), percent.
const num::Currency kImpostaTitoliStato = num::Currency::fromUnits(125000);

FileCsv leggi(const QString &cartella, const QString &nome, const QStringList &colonne)
{
    return FileCsv::read(QDir(cartella).filePath(nome), nome, colonne);
}

// "yyyy-MM-dd" in ASCII digits as a date; an invalid date for anything else.
QDate dataAscii(const QString &t)
{
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    int v[3] = {0, 0, 0};
    const int inizio[3] = {0, 5, 8}, cifre[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (int i = inizio[k]; i < inizio[k] + cifre[k]; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return {};
            v[k] = v[k] * 10 + (c - u'0');
        }
    }
    return QDate(v[0], v[1], v[2]);
}

// -?digits(.digits)? in ASCII as the nearest double; ok false for any other text.
double numeroAscii(const QString &t, bool &ok)
{
    ok = false;
    const qsizetype n = t.size();
    if (n == 0 || n > 64)
        return 0;
    char buf[64];
    qsizetype i = 0;
    if (t[0] == u'-')
        buf[i++] = '-';
    const qsizetype primaCifra = i;
    qsizetype punto = -1;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c == u'.' && punto < 0 && i > primaCifra) {
            punto = i;
        } else if (c < u'0' || c > u'9') {
            return 0;
        }
        buf[i] = char(c);
    }
    if (i == primaCifra || punto == n - 1)
        return 0;
    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != buf + n)
        return 0;
    ok = true;
    return v;
}

class Campi
{
public:
    Campi(const FileCsv &file, const FileCsv::Record &record) : m_file(file), m_record(record) {}

    QString testo(const QString &colonna) const { return m_record.fields.at(m_file.column(colonna)).trimmed(); }

    QDate data(const QString &colonna) const
    {
        static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString t = testo(colonna);
        // The files' own form, read by hand; any other text as below.
        if (const QDate d = dataAscii(t); d.isValid())
            return d;
        const QDate d = re.match(t).hasMatch() ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
        if (!d.isValid())
            throw errore(QStringLiteral("la data \"%1\" della colonna \"%2\" non è valida (atteso AAAA-MM-GG)").arg(t, colonna));
        return d;
    }

    // A month "yyyy-MM" as its first day.
    QDate mese(const QString &colonna) const
    {
        static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}$"));
        const QString t = testo(colonna);
        const QDate d = re.match(t).hasMatch() ? QDate::fromString(t + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")) : QDate();
        if (!d.isValid())
            throw errore(QStringLiteral("il mese \"%1\" della colonna \"%2\" non è valido (atteso AAAA-MM)").arg(t, colonna));
        return d;
    }

    double numero(const QString &colonna, double minimo, double massimo) const
    {
        const std::optional<double> v = numeroFacoltativo(colonna, minimo, massimo);
        if (!v)
            throw errore(QStringLiteral("manca il valore della colonna \"%1\"").arg(colonna));
        return *v;
    }

    std::optional<double> numeroFacoltativo(const QString &colonna, double minimo, double massimo) const
    {
        static const QRegularExpression re(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        const QString t = testo(colonna);
        if (t.isEmpty())
            return std::nullopt;
        bool ok = false;
        // ASCII digits with a point, read by hand (the nearest double, as the text reading
        // gives); any other text as before.
        double v = numeroAscii(t, ok);
        if (!ok)
            v = re.match(t).hasMatch() ? t.toDouble(&ok) : 0.0;
        if (!ok || !std::isfinite(v))
            throw errore(QStringLiteral("il valore \"%1\" della colonna \"%2\" non è un numero (atteso con il punto decimale, "
                                        "per esempio 2.5)").arg(t, colonna));
        if (v < minimo || v > massimo)
            throw errore(QStringLiteral("il valore %1 della colonna \"%2\" è fuori dall'intervallo ammesso (da %3 a %4)")
                             .arg(t, colonna, QString::number(minimo), QString::number(massimo)));
        return v;
    }

    ErroreDatiRiferimento errore(const QString &cosa) const { return m_file.error(m_record, cosa); }

private:
    const FileCsv &m_file;
    const FileCsv::Record &m_record;
};

// The rate as the user reads it: decimal comma, as many decimals as it has.
QString testoTasso(double tasso)
{
    QString s = QString::number(tasso, 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    s.replace('.', ',');
    return s;
}

void richiediDateCrescenti(const FileCsv &file, const FileCsv::Record &r, const QDate &precedente, const QDate &data)
{
    if (precedente.isValid() && data <= precedente)
        throw file.error(r, QStringLiteral("la data %1 non segue la precedente %2 (le righe vanno in ordine crescente, una per data)")
                                .arg(data.toString(QStringLiteral("dd-MM-yyyy")), precedente.toString(QStringLiteral("dd-MM-yyyy"))));
}

QList<TassoInVigore> leggiTassoLegale(const QString &cartella)
{
    const FileCsv f = leggi(cartella, kFileLegale, {"from", "rate_percent", "act"});
    QList<TassoInVigore> out;
    QDate prec;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        TassoInVigore t;
        t.data = c.data("from");
        t.tasso = c.numero("rate_percent", 0, 100);
        richiediDateCrescenti(f, r, prec, t.data);
        prec = t.data;
        t.causale = QStringLiteral("Tasso legale %1%").arg(testoTasso(t.tasso));
        out.append(t);
    }
    return out;
}

QList<TassoInVigore> leggiTassoBce(const QString &cartella)
{
    const FileCsv f = leggi(cartella, kFileBce, {"from", "rate_percent", "kind"});
    QList<TassoInVigore> out;
    QDate prec;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        TassoInVigore t;
        t.data = c.data("from");
        t.tasso = c.numero("rate_percent", -10, 100);
        richiediDateCrescenti(f, r, prec, t.data);
        prec = t.data;
        const QString kind = c.testo("kind");
        if (kind == QLatin1String("fixed_rate"))
            t.causale = QStringLiteral("Tasso BCE rifinanziamento principale (tasso fisso) %1%").arg(testoTasso(t.tasso));
        else if (kind == QLatin1String("minimum_bid_rate"))
            t.causale = QStringLiteral("Tasso BCE rifinanziamento principale (tasso minimo) %1%").arg(testoTasso(t.tasso));
        else
            throw c.errore(QStringLiteral("il tipo di tasso \"%1\" non è previsto (fixed_rate o minimum_bid_rate)").arg(kind));
        out.append(t);
    }
    return out;
}

QList<TassoInVigore> leggiTassoMora(const QString &cartella)
{
    const FileCsv f = leggi(cartella, kFileMora, {"from", "to", "ecb_reference", "points", "rate_percent"});
    QList<TassoInVigore> out;
    QDate prec;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        TassoInVigore t;
        t.data = c.data("from");
        const QDate al = c.data("to");
        if (al < t.data)
            throw c.errore(QStringLiteral("il semestre finisce prima di cominciare"));
        richiediDateCrescenti(f, r, prec, t.data);
        prec = t.data;
        t.tasso = c.numero("ecb_reference", -10, 100);
        const double punti = c.numero("points", 0, 100);
        const double totale = c.numero("rate_percent", -10, 200);
        if (std::abs(t.tasso + punti - totale) > 1e-9)
            throw c.errore(QStringLiteral("il tasso %1 non è la somma del riferimento %2 e dei punti %3")
                               .arg(c.testo("rate_percent"), c.testo("ecb_reference"), c.testo("points")));
        t.causale = QStringLiteral("Tasso di riferimento BCE del %1° semestre %2: %3%")
                        .arg(t.data.month() <= 6 ? 1 : 2)
                        .arg(t.data.year())
                        .arg(testoTasso(t.tasso));
        out.append(t);
    }
    return out;
}

// The yield of month M is that of the first 12-month auction held in month M - 1, as in the
// built-in rows (February 2002 holds the auction of 10-01-2002).
QList<RendimentoMensile> leggiRendimentoBot(const QString &cartella)
{
    const FileCsv f = leggi(cartella, kFileBot, {"auction_date", "weighted_average_yield"});
    std::map<QDate, num::Currency> perMese;
    QDate prec;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        const QDate asta = c.data("auction_date");
        if (prec.isValid() && asta < prec)
            throw c.errore(QStringLiteral("le aste non sono in ordine di data"));
        prec = asta;
        const double rendimento = c.numero("weighted_average_yield", -10, 100);
        const QDate mese = QDate(asta.year(), asta.month(), 1).addMonths(1);
        perMese.emplace(mese, num::Currency::fromDouble(rendimento));
    }
    QList<RendimentoMensile> out;
    for (const auto &[mese, lordo] : perMese) {
        RendimentoMensile m;
        m.data = mese;
        m.lordo = lordo;
        m.imposta = kImpostaTitoliStato;
        // Net = gross less 12.50 % of it, taken to four decimals with halves away from zero.
        // A negative yield bears no withholding tax, so its net is the gross itself.
        if (lordo.units() > 0) {
            const std::int64_t t = lordo.units() * 875; // 1e-7 units
            m.netto = num::Currency::fromUnits((t + 500) / 1000);
        } else {
            m.netto = lordo;
        }
        out.append(m);
    }
    return out;
}

struct BaseFoi
{
    QString base;
    QDate inizio;
    double raccordo = 1; // to the previous base
    int riga = 0;
};

QList<BaseFoi> leggiBasiFoi(const QString &cartella)
{
    const FileCsv f = leggi(cartella, kFileBasiFoi, {"base", "from_month", "link_to_previous"});
    QList<BaseFoi> out;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        BaseFoi b;
        b.base = c.testo("base");
        b.inizio = c.mese("from_month");
        b.riga = r.line;
        const std::optional<double> link = c.numeroFacoltativo("link_to_previous", 0.0001, 1000);
        if (out.isEmpty()) {
            if (link)
                throw c.errore(QStringLiteral("la prima base non ha coefficiente di raccordo"));
        } else {
            if (!link)
                throw c.errore(QStringLiteral("manca il coefficiente di raccordo alla base precedente"));
            b.raccordo = *link;
            if (b.inizio <= out.last().inizio)
                throw c.errore(QStringLiteral("le basi non sono in ordine di mese"));
        }
        if (b.base.isEmpty())
            throw c.errore(QStringLiteral("manca il nome della base"));
        out.append(b);
    }
    return out;
}

QList<IndiceAnnuale> leggiIndiciFoi(const QString &cartella, const QList<BaseFoi> &basi)
{
    const FileCsv f = leggi(cartella, kFileFoi, {"month", "value", "base"});
    QList<IndiceAnnuale> out;
    QDate prec;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        const QDate mese = c.mese("month");
        if (prec.isValid() && mese != prec.addMonths(1))
            throw c.errore(QStringLiteral("il mese %1 non segue il precedente %2 (i mesi vanno in ordine, senza salti)")
                               .arg(c.testo("month"), prec.toString(QStringLiteral("yyyy-MM"))));
        if (!prec.isValid() && (basi.isEmpty() || mese < basi.first().inizio))
            throw c.errore(QStringLiteral("il mese %1 precede la prima base dell'indice").arg(c.testo("month")));
        prec = mese;
        const double valore = c.numero("value", 0.01, 100000);
        // Each value must be in the base in force in its month.
        QString attesa;
        for (const BaseFoi &b : basi)
            if (b.inizio <= mese)
                attesa = b.base;
        if (c.testo("base") != attesa)
            throw c.errore(QStringLiteral("il valore è in base \"%1\", ma nel mese %2 è in vigore la base \"%3\"")
                               .arg(c.testo("base"), c.testo("month"), attesa));
        if (out.isEmpty() || out.last().anno != mese.year()) {
            IndiceAnnuale a;
            a.anno = mese.year();
            out.append(a);
        }
        out.last().mesi[mese.month() - 1] = valore;
    }
    return out;
}

// The linking windows of the FOI series (family 0): one period per base, the base of 1989 cut
// at February 1992; a revaluation from a start period to an end period multiplies the ratio of
// the two published values by the links of every base that starts after the start period and
// not after the end period, and by the tobacco factor when it straddles February 1992.
QList<FinestraCoefficiente> finestreFoi(const QList<BaseFoi> &basi, const QDate &dataLimite)
{
    struct Periodo { QDate inizio; double fattore; };
    QList<Periodo> periodi;
    for (const BaseFoi &b : basi) {
        if (!periodi.isEmpty() && periodi.last().inizio < kInizioSenzaTabacchi && kInizioSenzaTabacchi < b.inizio)
            periodi.append({kInizioSenzaTabacchi, kFattoreTabacchi});
        periodi.append({b.inizio, (periodi.isEmpty() ? 1.0 : b.raccordo) * (b.inizio == kInizioSenzaTabacchi ? kFattoreTabacchi : 1.0)});
    }
    auto fine = [&](int i) { return i + 1 < periodi.size() ? periodi.at(i + 1).inizio.addDays(-1) : dataLimite; };

    QList<FinestraCoefficiente> out;
    for (int j = int(periodi.size()) - 1; j >= 0; --j) {
        double coefficiente = 1;
        for (int i = j; i >= 0; --i) {
            if (i < j)
                coefficiente *= periodi.at(i + 1).fattore;
            FinestraCoefficiente w;
            w.indice = 0;
            w.dataFineMin = periodi.at(j).inizio;
            w.dataFineMax = fine(j);
            w.dataInizioMin = periodi.at(i).inizio;
            w.dataInizioMax = fine(i);
            w.coefficiente = coefficiente;
            out.append(w);
        }
    }
    return out;
}

// Built-in windows of the sliding-scale (1) and whole-nation (2) series, whose tables ship
// empty: periods from the newest, and the coefficient of each end period (row) and start
// period (column). Between February 1992 and the period before it the link is ISTAT's tobacco
// factor 1.0009 in both series.
struct FamigliaIncorporata
{
    int indice;
    QList<QDate> inizi; // newest first
    QList<QList<double>> coefficienti;
};

QList<FinestraCoefficiente> finestreIncorporate(const QDate &dataLimite)
{
    const QList<FamigliaIncorporata> famiglie = {
        {1,
         {QDate(1992, 2, 1), QDate(1982, 10, 1), QDate(1974, 10, 1), QDate(1957, 1, 1)},
         {{1, 1.0009, 3.3513, 8.452}, {1, 3.3483, 8.4444}, {1, 2.522}, {1}}},
        {2,
         {QDate(1996, 1, 1), QDate(1992, 2, 1), QDate(1991, 1, 1), QDate(1986, 1, 1), QDate(1981, 1, 1), QDate(1977, 1, 1)},
         {{1, 1.277, 1.2781, 1.6846, 3.2059, 5.9355},
          {1, 1.0009, 1.3192, 2.5105, 4.648},
          {1, 1.318, 2.5082, 4.6438},
          {1, 1.903, 3.5234},
          {1, 1.8515},
          {1}}},
    };
    QList<FinestraCoefficiente> out;
    for (const FamigliaIncorporata &f : famiglie) {
        auto fine = [&](int k) { return k == 0 ? dataLimite : f.inizi.at(k - 1).addDays(-1); };
        for (int j = 0; j < f.inizi.size(); ++j) {
            for (int n = 0; n < f.coefficienti.at(j).size(); ++n) {
                const int i = j + n;
                FinestraCoefficiente w;
                w.indice = f.indice;
                w.dataFineMin = f.inizi.at(j);
                w.dataFineMax = fine(j);
                w.dataInizioMin = f.inizi.at(i);
                w.dataInizioMax = fine(i);
                w.coefficiente = f.coefficienti.at(j).at(n);
                out.append(w);
            }
        }
    }
    return out;
}

// Days on which TARGET may be closed: a row on such a day that repeats the previous fixing
// is no fixing of its own.
bool giornoDiChiusura(const QDate &d)
{
    if (d.dayOfWeek() >= 6)
        return true;
    const int m = d.month(), g = d.day();
    if ((m == 1 && g == 1) || (m == 5 && g == 1) || (m == 12 && (g == 25 || g == 26 || g == 31)))
        return true;
    // Easter Sunday (anonymous Gregorian algorithm), for Good Friday and Easter Monday.
    const int y = d.year();
    const int a = y % 19, b = y / 100, c = y % 100, dd = b / 4, e = b % 4, f = (b + 8) / 25, gg = (b - f + 1) / 3;
    const int h = (19 * a + b - dd - gg + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int mm = (a + 11 * h + 22 * l) / 451;
    const QDate pasqua(y, (h + l - 7 * mm + 114) / 31, ((h + l - 7 * mm + 114) % 31) + 1);
    return d == pasqua.addDays(-2) || d == pasqua.addDays(1);
}

// No fixing is made on a Saturday or a Sunday: such a row can only carry the previous fixing
// forward. One with figures of its own is a misdated row (a day and month swapped).
void richiediGiornoDiFixing(const Campi &c, const FixingEuribor &x, const QList<FixingEuribor> &precedenti)
{
    if (x.data.dayOfWeek() < 6)
        return;
    if (precedenti.isEmpty() || precedenti.last().tassi != x.tassi)
        throw c.errore(QStringLiteral("il %1 è un sabato o una domenica, e i tassi non ripetono quelli del giorno precedente")
                           .arg(x.data.toString(QStringLiteral("dd-MM-yyyy"))));
}

constexpr int kIndice1Settimana = 0, kIndice1Mese = 3, kIndice3Mesi = 5, kIndice6Mesi = 8, kIndice12Mesi = 14;

// A file of daily fixings, "quote_date" and one column per tenor, in date order. A tenor left
// empty stays empty; a row with no figure at all is refused.
void leggiTenori(const QString &cartella, const QString &file,
                 std::initializer_list<std::pair<const char *, int>> colonne,
                 const std::function<void(const Campi &, const FixingEuribor &)> &riga)
{
    QStringList intestazione{QStringLiteral("quote_date")};
    for (const auto &[nome, indice] : colonne)
        intestazione << QString::fromLatin1(nome);
    const FileCsv f = leggi(cartella, file, intestazione);
    QDate prec;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        FixingEuribor x;
        x.data = c.data("quote_date");
        richiediDateCrescenti(f, r, prec, x.data);
        prec = x.data;
        bool qualcuno = false;
        for (const auto &[nome, indice] : colonne) {
            x.tassi[indice] = c.numeroFacoltativo(QString::fromLatin1(nome), -10, 100);
            qualcuno = qualcuno || x.tassi[indice];
        }
        if (!qualcuno)
            throw c.errore(QStringLiteral("la riga non ha alcun tasso"));
        riga(c, x);
    }
}

void leggiEuribor(const QString &cartella, DatiRiferimento &dati)
{
    QList<FixingEuribor> righe;

    // EMMI's history: five tenors.
    leggiTenori(cartella, kFileEuribor,
                {{"euribor_1w", kIndice1Settimana},
                 {"euribor_1m", kIndice1Mese},
                 {"euribor_3m", kIndice3Mesi},
                 {"euribor_6m", kIndice6Mesi},
                 {"euribor_12m", kIndice12Mesi}},
                [&](const Campi &c, const FixingEuribor &x) {
                    richiediGiornoDiFixing(c, x, righe);
                    righe.append(x);
                });

    // After EMMI's history the other files carry the series on, merged by date: one row per date
    // holding what each file gives for it. Over the span of EMMI's history its rows hold alone.
    const QDate ultimaEmmi = righe.isEmpty() ? QDate() : righe.last().data;
    std::map<QDate, FixingEuribor> dopo;
    std::map<QDate, bool> soloRipetute; // every file's row of the date repeats its previous fixing on a closing day
    auto aggiungi = [&](const Campi &c, const FixingEuribor &x, QList<FixingEuribor> &delFile) {
        // A weekend row can only repeat the file's own previous fixing.
        richiediGiornoDiFixing(c, x, delFile);
        const bool ripete = giornoDiChiusura(x.data) && !delFile.isEmpty() && delFile.last().tassi == x.tassi;
        delFile.append(x);
        if (ultimaEmmi.isValid() && x.data <= ultimaEmmi)
            return;
        FixingEuribor &riga = dopo[x.data];
        riga.data = x.data;
        for (int k = 0; k < kTenoriEuribor; ++k)
            if (x.tassi[k])
                riga.tassi[k] = x.tassi[k];
        const auto [it, nuova] = soloRipetute.try_emplace(x.data, ripete);
        if (!nuova)
            it->second = it->second && ripete;
    };
    // The 12-month compilation.
    {
        const FileCsv f = leggi(cartella, kFileEuribor12, {"date", "rate_percent"});
        QList<FixingEuribor> delFile;
        QDate prec;
        for (const auto &r : f.records()) {
            Campi c(f, r);
            FixingEuribor x;
            x.data = c.data("date");
            richiediDateCrescenti(f, r, prec, x.data);
            prec = x.data;
            x.tassi[kIndice12Mesi] = c.numero("rate_percent", -10, 100);
            aggiungi(c, x, delFile);
        }
    }
    // 1 week, 1, 3 and 6 months after EMMI's history; a tenor the file lacks for a date stays empty.
    {
        QList<FixingEuribor> delFile;
        leggiTenori(cartella, kFileEuriborDopo,
                    {{"euribor_1w", kIndice1Settimana},
                     {"euribor_1m", kIndice1Mese},
                     {"euribor_3m", kIndice3Mesi},
                     {"euribor_6m", kIndice6Mesi}},
                    [&](const Campi &c, const FixingEuribor &x) { aggiungi(c, x, delFile); });
    }
    for (const auto &[data, x] : dopo) {
        // A closing day on which no file has a fixing of its own carries the previous row whole,
        // not only the tenors of the file that repeats it.
        if (soloRipetute.at(data) && !righe.isEmpty()) {
            FixingEuribor r = righe.last();
            r.data = data;
            righe.append(r);
        } else {
            righe.append(x);
        }
    }

    for (int i = 1; i < righe.size(); ++i)
        righe[i].tassoRicavato = giornoDiChiusura(righe.at(i).data) && righe.at(i).tassi == righe.at(i - 1).tassi;

    // The lookups read a row on the first day of every month from January 1999: where that day
    // had no fixing, the previous row is carried to it, and a tenor that row lacks (a day its
    // file misses) takes its own latest fixing when that is less than a week old. A series that
    // ended stays empty, so its lookups still stop with the notice.
    QList<FixingEuribor> complete;
    const QDate primoMese(1999, 1, 1);
    FixingEuribor ultimi; // the latest fixing of each tenor, its day in `giorni`
    std::array<QDate, kTenoriEuribor> giorni{};
    for (int i = 0; i < righe.size(); ++i) {
        if (!complete.isEmpty()) {
            QDate primo(complete.last().data.year(), complete.last().data.month(), 1);
            for (primo = primo.addMonths(1); primo < righe.at(i).data; primo = primo.addMonths(1)) {
                if (primo < primoMese)
                    continue;
                FixingEuribor x = complete.last();
                x.data = primo;
                x.tassoRicavato = true;
                for (int k = 0; k < kTenoriEuribor; ++k)
                    if (!x.tassi[k] && giorni[k].isValid() && giorni[k].daysTo(primo) <= 7)
                        x.tassi[k] = ultimi.tassi[k];
                complete.append(x);
            }
        }
        complete.append(righe.at(i));
        for (int k = 0; k < kTenoriEuribor; ++k)
            if (righe.at(i).tassi[k]) {
                ultimi.tassi[k] = righe.at(i).tassi[k];
                giorni[k] = righe.at(i).data;
            }
    }

    dati.euribor360 = complete;
    dati.euribor365 = complete;
    for (FixingEuribor &x : dati.euribor365)
        for (auto &t : x.tassi)
            if (t)
                t = euribor365(*t);
}

struct Fascia { double minimo; double massimo; };

std::optional<Fascia> fascia(const QString &testo)
{
    static const QRegularExpression finoA(QStringLiteral("^fino a ([0-9.]+) euro$"));
    static const QRegularExpression oltre(QStringLiteral("^oltre ([0-9.]+) euro$"));
    static const QRegularExpression daA(QStringLiteral("^da ([0-9.]+) a ([0-9.]+) euro$"));
    auto importo = [](const QString &s) -> std::optional<double> {
        static const QRegularExpression migliaia(QStringLiteral("^\\d{1,3}(\\.\\d{3})*$"));
        if (!migliaia.match(s).hasMatch())
            return std::nullopt;
        return QString(s).remove('.').toDouble();
    };
    if (testo == QLatin1String("intera distribuzione"))
        return Fascia{0, kSenzaLimite};
    if (const auto m = finoA.match(testo); m.hasMatch()) {
        if (const auto v = importo(m.captured(1)))
            return Fascia{0, *v};
    } else if (const auto m2 = oltre.match(testo); m2.hasMatch()) {
        // Both limits are inclusive: the amount on the limit itself belongs to the "fino a"
        // band, which is written first and is the one the lookup meets first.
        if (const auto v = importo(m2.captured(1)))
            return Fascia{*v, kSenzaLimite};
    } else if (const auto m3 = daA.match(testo); m3.hasMatch()) {
        const auto a = importo(m3.captured(1)), b = importo(m3.captured(2));
        if (a && b && *a < *b)
            return Fascia{*a, *b};
    }
    return std::nullopt;
}

void leggiUsura(const QString &cartella, DatiRiferimento &dati)
{
    const FileCsv f = leggi(cartella, kFileUsura,
                            {"from", "to", "category", "amount_band", "tegm", "published_threshold", "regime"});
    dati.categorie.clear();
    for (int i = 0; i < int(kCategorieBase.size()); ++i)
        dati.categorie.append({i + 1, QString::fromUtf8(kCategorieBase[i])});

    auto categoria = [&](const QString &nome) {
        for (const CategoriaOperazione &c : dati.categorie)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return c.id;
        const int id = dati.categorie.last().id + 1;
        dati.categorie.append({id, nome});
        return id;
    };

    QHash<QDate, QDate> periodi;
    QHash<QString, int> chiavi;
    QDate precDal;
    for (const auto &r : f.records()) {
        Campi c(f, r);
        TassoUsura t;
        t.periodoDal = c.data("from");
        t.periodoAl = c.data("to");
        if (t.periodoAl < t.periodoDal)
            throw c.errore(QStringLiteral("il periodo finisce prima di cominciare"));
        if (precDal.isValid() && t.periodoDal < precDal)
            throw c.errore(QStringLiteral("i periodi non sono in ordine di data"));
        precDal = t.periodoDal;
        if (const auto p = periodi.constFind(t.periodoDal); p != periodi.constEnd() && *p != t.periodoAl)
            throw c.errore(QStringLiteral("il periodo che comincia il %1 ha due date di fine diverse")
                               .arg(t.periodoDal.toString(QStringLiteral("dd-MM-yyyy"))));
        periodi.insert(t.periodoDal, t.periodoAl);

        const QString nome = c.testo("category");
        if (nome.isEmpty())
            throw c.errore(QStringLiteral("manca la categoria"));
        const QString testoFascia = c.testo("amount_band");
        const std::optional<Fascia> fa = fascia(testoFascia);
        if (!fa)
            throw c.errore(QStringLiteral("la fascia di importo \"%1\" non è riconosciuta").arg(testoFascia));
        const QString chiave = t.periodoDal.toString(Qt::ISODate) + '|' + nome + '|' + testoFascia;
        if (chiavi.contains(chiave))
            throw c.errore(QStringLiteral("periodo, categoria e fascia ripetono quelli della riga %1").arg(chiavi.value(chiave)));
        chiavi.insert(chiave, r.line);

        t.tassoMedio = c.numero("tegm", 0.01, 100);
        t.sogliaPubblicata = c.numero("published_threshold", 0.01, 200);
        const QString regime = c.testo("regime");
        const QString atteso = t.periodoDal < inizioSogliaDl70() ? QStringLiteral("originario") : QStringLiteral("dl70-2011");
        if (t.periodoDal < inizioSogliaDl70() && t.periodoAl >= inizioSogliaDl70())
            throw c.errore(QStringLiteral("il periodo attraversa il 14-05-2011, data del cambio di formula della soglia"));
        if (regime != atteso)
            throw c.errore(QStringLiteral("il regime \"%1\" non è quello del periodo (\"%2\")").arg(regime, atteso));
        t.importoMinimo = fa->minimo;
        t.importoMassimo = fa->massimo;
        t.categoria = categoria(nome);
        t.id = int(dati.tassiUsura.size()) + 1;
        dati.tassiUsura.append(t);
    }
}

} // namespace

DatiRiferimento LeggiDatiRiferimento(const QString &cartella, const QDate &dataLimite)
{
    if (!dataLimite.isValid())
        throw ErroreDatiRiferimento(QStringLiteral("Data limite delle tabelle non valida."));
    if (!QDir(cartella).exists())
        throw ErroreDatiRiferimento(QStringLiteral("La cartella dei dati di riferimento \"%1\" non esiste.").arg(cartella));

    DatiRiferimento dati;
    dati.tassoLegale = leggiTassoLegale(cartella);
    dati.tassoUfficiale = leggiTassoBce(cartella);
    dati.tassoMora = leggiTassoMora(cartella);
    dati.rendimentoBot = leggiRendimentoBot(cartella);
    const QList<BaseFoi> basi = leggiBasiFoi(cartella);
    dati.indiciCostoVita = leggiIndiciFoi(cartella, basi);
    if (!basi.isEmpty() && basi.last().inizio > dataLimite)
        throw ErroreDatiRiferimento(QStringLiteral("La data limite %1 precede l'ultima base dell'indice FOI.")
                                        .arg(dataLimite.toString(QStringLiteral("dd-MM-yyyy"))));
    dati.coefficienti = finestreFoi(basi, dataLimite) + finestreIncorporate(dataLimite);
    leggiEuribor(cartella, dati);
    leggiUsura(cartella, dati);
    return dati;
}

} // namespace refdata
