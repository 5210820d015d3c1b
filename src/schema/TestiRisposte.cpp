/*
 * Turns each case stored in Dati into 34 optional texts and keeps them in RaccoltaInformazioni,
 * one row per text. A database row is mapped by column position into a RecordDati, TestiRisposte
 * derives the texts from it without touching the database, and scriviRighe inserts them. The
 * start-up entry compares the version and euro symbol recorded in Preferenze, then the row counts
 * per key, and rebuilds the whole table or just the keys that are out of step. Old rows of a key
 * are deleted before new ones are inserted, and both steps share a transaction so that a failure
 * leaves the previous texts in place.
 */
#include "schema/TestiRisposte.h"

#include "foundation/numeric/Formati.h"

#include "schema/Schema.h"

#include <QHash>
#include <QSet>

#include <functional>


namespace schema {

namespace {

// The value of a column by its position in the row; -1 (a column the row lacks) reads as null.
const QVariant *valore(const db::Row &row, int i)
{
    // The sign test must come first, since -1 is a legal argument here but not a position in the
    // row.
    if (i < 0 || row.at(i).isNull())
        return nullptr;
    return &row.at(i);
}

// Null stays apart from 0, because 0 is a real choice in many of these columns: TipoCredito 0
// selects a text, a null TipoCredito selects none.
std::optional<int> intero(const db::Row &row, int i)
{
    const QVariant *v = valore(row, i);
    return v ? std::optional<int>(int(v->toLongLong())) : std::nullopt;
}

std::optional<double> reale(const db::Row &row, int i)
{
    const QVariant *v = valore(row, i);
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

std::optional<num::Currency> valuta(const db::Row &row, int i)
{
    const QVariant *v = valore(row, i);
    return v ? std::optional<num::Currency>(db::toCurrency(*v)) : std::nullopt;
}

std::optional<QString> testo(const db::Row &row, int i)
{
    const QVariant *v = valore(row, i);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

// Null reads as No. A column that does not arrive as a boolean is tested as a number, where any
// nonzero value is Yes, so both 1 and -1 give true.
bool siNo(const db::Row &row, int i)
{
    const QVariant *v = valore(row, i);
    if (!v)
        return false;
    return v->typeId() == QMetaType::Bool ? v->toBool() : v->toLongLong() != 0;
}

// A date with a time loses the time. A value that cannot be read as a date becomes null, so its
// panel gets no text instead of a malformed one.
std::optional<QDate> data(const db::Row &row, int i)
{
    const QVariant *v = valore(row, i);
    if (!v)
        return std::nullopt;
    const QDate d = v->typeId() == QMetaType::QDateTime ? v->toDateTime().date() : v->toDate();
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Comparisons as the stored rules make them: a missing value equals nothing.
bool uguale(const std::optional<int> &v, int x) { return v && *v == x; }
// Not the negation of uguale: with a missing value both are false, so replacing one with the
// negation of the other would change what null cases show.
bool diverso(const std::optional<int> &v, int x) { return v && *v != x; }

bool codiceUguale(const std::optional<QString> &c, const char *codice) { return c && *c == QLatin1String(codice); }
bool nelGruppo(const std::optional<QString> &c, std::initializer_list<const char *> gruppo)
{
    for (const char *g : gruppo)
        if (codiceUguale(c, g))
            return true;
    return false;
}

// Rate codes for which TestiRisposte writes the variation and its size. A missing code belongs to
// no group.
bool gruppoPunti(const std::optional<QString> &c)
{
    return nelGruppo(c, {"UFFI", "RENDBOTLORDO", "RENDBOTNETTO", "RENDLORDO", "RENDNETTO", "PRIM", "INPS", "OOPP",
                         "EURIBOR", "FONDIARIO"});
}
// A subset of gruppoPunti, so a minimum rate can appear only for codes that can also show a
// variation.
bool gruppoMinimo(const std::optional<QString> &c) { return nelGruppo(c, {"UFFI", "PRIM"}); }
// Codes for which the usury-check text, panel 31, is left empty.
bool gruppoImposte(const std::optional<QString> &c)
{
    return nelGruppo(c, {"RIMBORSI", "RITARDO", "DILAZIONI", "MORAPAGAMENTO"});
}

// The stored number is the index into the list, so entries must keep their order and new ones go
// at the end. Null, negative or too large gives no text: with three entries, 2 gives the last and
// 3 gives nothing.
std::optional<QString> daLista(const std::optional<int> &v, std::initializer_list<const char *> testi)
{
    if (!v || *v < 0 || *v >= int(testi.size()))
        return std::nullopt;
    return QString::fromUtf8(*(testi.begin() + *v));
}

// The literals hold accented letters and signs such as "ì" and "°" in UTF-8; reading them as
// Latin-1 would garble them.
QString t(const char *s) { return QString::fromUtf8(s); }

// A null or unlisted code gives no text. The codes are matched exactly, including case.
std::optional<QString> nomeTasso(const std::optional<QString> &codice, const std::optional<QString> &giorni,
                                 const std::optional<QString> &colonna, const std::optional<QString> &frequenza)
{
    if (!codice)
        return std::nullopt;
    struct Nome
    {
        const char *codice;
        const char *nome;
    };
    static const Nome kNomi[] = {
        {"MORA7", "Mora (aumentato di 7 punti)"},
        {"MORA9", "Mora (aumentato di 9 punti)"},
        {"UFFI", "Ufficiale di riferimento"},
        {"PRIM", "Prime-rate"},
        {"INPS", "Mora previdenziale"},
        {"OOPP", "Opere pubbliche"},
        {"FONDIARIO", "Fondiario"},
        {"RIMBORSI", "Rimborsi degli uffici ai contribuenti"},
        {"RITARDO", "Ritardata iscrizione a ruolo"},
        {"DILAZIONI", "Dilazione dei pagamenti"},
        {"MORAPAGAMENTO", "Mora su cartelle esattoriali"},
        {"LIBERO", "Convenzionale libero"},
        {"MORA8", "Mora dal 2013 (aumentato di 8 punti)"},
        {"MORA10", "Mora dal 2013 (aumentato di 10 punti)"},
    };
    // Handled before the table because this name is assembled from three other columns. Days
    // "360", column "3mesi" and frequency "M" give "Euribor 360/a 3mesi/M"; a missing part leaves
    // its place blank while the separators stay.
    if (*codice == QLatin1String("EURIBOR"))
        return t("Euribor ") + giorni.value_or(QString()) + t("/a ") + colonna.value_or(QString()) + '/'
               + frequenza.value_or(QString());
    for (const Nome &n : kNomi)
        if (*codice == QLatin1String(n.codice))
            return t(n.nome);
    return std::nullopt;
}

// Serves both the creditor and the debtor rate. TestiRisposte tests these same numbers directly (1
// conventional, 2 late payment), so reordering the list would also break those conditions.
std::optional<QString> tipoTasso(const std::optional<int> &v)
{
    return daLista(v, {"Legale", "Convenzionale", "Mora (D.Lgs. n. 231/2002)"});
}

// Anything other than 1, null included, reads as variable. With fisso 1 and a rate of 2.75 the
// result is "Fisso (2,750)".
std::optional<QString> fissoVariabile(const std::optional<int> &fisso, const std::optional<num::Currency> &tasso)
{
    // A missing rate adds nothing between the brackets, as a null joined to a text does.
    if (uguale(fisso, 1))
        return t("Fisso (") + (tasso ? TestoTasso(*tasso) : QString()) + ')';
    return t("Variabile");
}

// Values 1 and 2 are also the ones for which TestiRisposte adds the size of the variation; 0 has
// no size to show.
std::optional<QString> variazione(const std::optional<int> &v)
{
    if (uguale(v, 0))
        return t("Standard");
    if (uguale(v, 1))
        return t("Aumentato");
    // A sign never answered says nothing, rather than "Diminuito".
    if (uguale(v, 2))
        return t("Diminuito");
    return std::nullopt;
}

std::optional<QString> numero(const std::optional<num::Currency> &v)
{
    if (!v)
        return std::nullopt;
    return TestoNumero(*v);
}

std::optional<QString> siONo(bool b) { return b ? t("Sì") : t("No"); }

} // namespace


// The order is a contract with RecordDati::fromRow, which reads each field by its index here: a
// column inserted in the middle shifts every later index. A new entry also needs kColonneTesti
// raised, and selezioneDati then selects it by itself.
const char *const kColonneDati[kColonneTesti] = {
    "Chiave",
    "Euro",
    "Capitale",
    "CapitaleE",
    "Precetto",
    "PrecettoE",
    "DataInizio",
    "DataFine",
    "TipoCredito",
    "PrimoGiornoProduttivo",
    "MaggiorDanno",
    "RivalutazioneSuCapitale",
    "RivalutazioneSoloSuCapitale",
    "IndiciDaUtilizzare",
    "RivalutazioneEInteressi",
    "CalcoloSuCapitaleRivalutato",
    "RivalutazioneViaVia",
    "Metodo",
    "PeriodoRivalutazione",
    "InteresseLegale",
    "TipoTasso",
    "TassoFisso",
    "TassoConvenzionale",
    "TassoDaUtilizzare_19_1_9",
    "Euribor_Colonna",
    "Euribor_Frequenza",
    "Euribor_Giorni",
    "TipoVariazioneTasso",
    "VariazioneTasso",
    "TassoMinimo",
    "TassoDebitore",
    "TipoTasso_Deb",
    "InteresseLegale_Deb",
    "TassoFisso_Deb",
    "TassoConvenzionale_Deb",
    "TassoDaUtilizzare_19_1_9_Deb",
    "Euribor_Colonna_Deb",
    "Euribor_Frequenza_Deb",
    "Euribor_Giorni_Deb",
    "TipoVariazioneTasso_Deb",
    "VariazioneTasso_Deb",
    "TassoMinimo_Deb",
    "GiorniInAnno",
    "MesiDi30GG",
    "Anatocismo",
    "VerificaUsura",
    "SuperamentoSoglia",
    "CategoriaOperazione",
};

// Result index is the wanted column, value is its place in the query. Names {"EURO", "Chiave"}
// give pos[0] = 1, pos[1] = 0 and -1 for the rest.
PosizioniDati PosizioniColonneDati(const QStringList &nomi)
{
    PosizioniDati pos;
    for (int c = 0; c < kColonneTesti; ++c) {
        // The array starts uninitialised, so a column that is not found must be marked explicitly.
        pos[size_t(c)] = -1;
        const QLatin1String nome(kColonneDati[c]);
        for (int i = 0; i < nomi.size(); ++i)
            if (nomi.at(i).compare(nome, Qt::CaseInsensitive) == 0) {
                pos[size_t(c)] = i;
                // If two columns share a name, the first one counts.
                break;
            }
    }
    return pos;
}

// Searches the names again at each call, so for many rows of one query use the other overload with
// positions found once.
RecordDati RecordDati::fromRow(const db::Row &row) { return fromRow(row, PosizioniColonneDati(row.names())); }

// The positions must come from the same query as the row; those of another SELECT would fill
// fields from the wrong columns without any error.
RecordDati RecordDati::fromRow(const db::Row &row, const PosizioniDati &pos)
{
    RecordDati r;
    // A null key becomes an empty string here. The difference is not lost in storage, because
    // scriviRighe takes the key from the row itself.
    r.Chiave = testo(row, pos[0]).value_or(QString());
    r.Euro = siNo(row, pos[1]);
    r.Capitale = reale(row, pos[2]);
    r.CapitaleE = reale(row, pos[3]);
    r.Precetto = reale(row, pos[4]);
    r.PrecettoE = reale(row, pos[5]);
    r.DataInizio = data(row, pos[6]);
    r.DataFine = data(row, pos[7]);
    r.TipoCredito = intero(row, pos[8]);
    r.PrimoGiornoProduttivo = siNo(row, pos[9]);
    r.MaggiorDanno = siNo(row, pos[10]);
    r.RivalutazioneSuCapitale = siNo(row, pos[11]);
    r.RivalutazioneSoloSuCapitale = siNo(row, pos[12]);
    r.IndiciDaUtilizzare = intero(row, pos[13]);
    r.RivalutazioneEInteressi = siNo(row, pos[14]);
    r.CalcoloSuCapitaleRivalutato = siNo(row, pos[15]);
    r.RivalutazioneViaVia = siNo(row, pos[16]);
    r.Metodo = intero(row, pos[17]);
    r.PeriodoRivalutazione = intero(row, pos[18]);
    r.InteresseLegale = siNo(row, pos[19]);
    r.TipoTasso = intero(row, pos[20]);
    r.TassoFisso = intero(row, pos[21]);
    r.TassoConvenzionale = valuta(row, pos[22]);
    r.TassoDaUtilizzare_19_1_9 = testo(row, pos[23]);
    r.Euribor_Colonna = testo(row, pos[24]);
    r.Euribor_Frequenza = testo(row, pos[25]);
    r.Euribor_Giorni = testo(row, pos[26]);
    r.TipoVariazioneTasso = intero(row, pos[27]);
    r.VariazioneTasso = valuta(row, pos[28]);
    r.TassoMinimo = valuta(row, pos[29]);
    r.TassoDebitore = intero(row, pos[30]);
    r.TipoTasso_Deb = intero(row, pos[31]);
    r.InteresseLegale_Deb = siNo(row, pos[32]);
    r.TassoFisso_Deb = intero(row, pos[33]);
    r.TassoConvenzionale_Deb = valuta(row, pos[34]);
    r.TassoDaUtilizzare_19_1_9_Deb = testo(row, pos[35]);
    r.Euribor_Colonna_Deb = testo(row, pos[36]);
    r.Euribor_Frequenza_Deb = testo(row, pos[37]);
    r.Euribor_Giorni_Deb = testo(row, pos[38]);
    r.TipoVariazioneTasso_Deb = intero(row, pos[39]);
    r.VariazioneTasso_Deb = valuta(row, pos[40]);
    r.TassoMinimo_Deb = valuta(row, pos[41]);
    r.GiorniInAnno = intero(row, pos[42]);
    r.MesiDi30GG = siNo(row, pos[43]);
    r.Anatocismo = intero(row, pos[44]);
    r.VerificaUsura = intero(row, pos[45]);
    r.SuperamentoSoglia = intero(row, pos[46]);
    r.CategoriaOperazione = testo(row, pos[47]);
    return r;
}

QString TestoImportoEuro(double importo, const QString &strSimboloEuro)
{
    return strSimboloEuro + QStringLiteral(". ") + num::formatNumber(importo, QStringLiteral("#,##0.00"));
}

QString TestoImportoLire(double importo)
{
    return QStringLiteral("L. ") + num::formatNumber(importo, QStringLiteral("#,##0"));
}

// Three decimals are written even when they are zeros, unlike TestoNumero. Currency carries four,
// so a fourth decimal is not shown.
QString TestoTasso(num::Currency tasso)
{
    return num::formatNumber(tasso.toDouble(), QStringLiteral("##0.000"));
}

QString TestoNumero(num::Currency valore)
{
    // The exact stored decimals without trailing zeros: 1.5 -> "1,5", 365 -> "365".
    QString s = valore.toString();
    // Zeros are cut only after a decimal point; without this test "100" would shrink to "1".
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        // A whole number ends up with a bare point once its zeros are gone: "365.0000" becomes
        // "365." and then "365".
        if (s.endsWith('.'))
            s.chop(1);
    }
    // The comma goes in last, since the tests above look for a point.
    return s.replace('.', ',');
}

// The list index is the Pannello number stored in the table, and an index that no branch fills
// stays null. After changing any wording or condition here, raise kVersioneTestiRisposte: the
// start-up check compares version, symbol and row counts, not the texts, so existing archives
// would otherwise keep the old ones.
QList<std::optional<QString>> TestiRisposte(const RecordDati &r, const QString &strSimboloEuro)
{
    QList<std::optional<QString>> v(kRigheRisposte);
    const auto &cod = r.TassoDaUtilizzare_19_1_9;
    const auto &codDeb = r.TassoDaUtilizzare_19_1_9_Deb;

    // 0, 1: the amounts in the case's currency; an empty amount reads as 0.
    if (r.Euro) {
        // Each currency has its own pair of columns: CapitaleE and PrecettoE for euro, Capitale
        // and Precetto for lire. Nothing is converted between them.
        v[0] = TestoImportoEuro(r.CapitaleE.value_or(0), strSimboloEuro);
        v[1] = TestoImportoEuro(r.PrecettoE.value_or(0), strSimboloEuro);
    } else {
        v[0] = TestoImportoLire(r.Capitale.value_or(0));
        v[1] = TestoImportoLire(r.Precetto.value_or(0));
    }
    // Unlike an empty amount, a missing date leaves its text null.
    if (r.DataInizio)
        v[2] = r.DataInizio->toString(QStringLiteral("dd-MM-yyyy"));
    if (r.DataFine)
        v[3] = r.DataFine->toString(QStringLiteral("dd-MM-yyyy"));
    v[4] = daLista(r.TipoCredito,
                   {"Credito di valuta", "Credito di valore",
                    "Credito di lavoro (rapporti pubblici) maturato entro il 31-12-1994",
                    "Credito di lavoro (rapporti pubblici) maturato dal 1-1-1995",
                    "Credito previdenziale maturato entro il 31-12-1991", "Credito previdenziale maturato dal 31-12-1991",
                    "Senza vincoli", "Credito di lavoro derivante da rapporti privati"});
    v[5] = siONo(r.PrimoGiornoProduttivo);
    if (uguale(r.TipoCredito, 0))
        v[6] = r.MaggiorDanno ? t("Interessi e maggior danno (art. 1224 2° co. c.c.)") : t("Solo interessi");
    // Panels 6 and 7 exclude each other: credit type 0 fills the former, any higher number the
    // latter, and a missing type neither.
    if (r.TipoCredito && *r.TipoCredito > 0)
        v[7] = siONo(r.RivalutazioneSuCapitale);
    v[8] = r.RivalutazioneSoloSuCapitale ? t("Solo capitale") : t("Capitale + Accessori");
    if (r.RivalutazioneSuCapitale)
        v[9] = daLista(r.IndiciDaUtilizzare,
                       {"Costo della vita", "Scala mobile", "Prezzi al consumo", "Prezzi produzione prodotti industriali",
                        "Costo costruzioni residenziali", "Costo della vita Prov. BZ", "Prezzi al consumo Prov. BZ"});
    if (r.RivalutazioneSuCapitale && !r.MaggiorDanno)
        v[10] = siONo(r.RivalutazioneEInteressi);
    if (r.RivalutazioneSuCapitale && r.RivalutazioneEInteressi)
        v[11] = r.CalcoloSuCapitaleRivalutato ? t("Sul capitale rivalutato") : t("Sul capitale puro");
    // All three answers must be Yes for panels 12 to 14. RivalutazioneViaVia then splits them: No
    // leads to the method in 13, Yes to the period in 14.
    const bool rivalutato = r.RivalutazioneSuCapitale && r.RivalutazioneEInteressi && r.CalcoloSuCapitaleRivalutato;
    if (rivalutato)
        v[12] = r.RivalutazioneViaVia ? t("Via-via") : t("Integrale");
    // A missing Metodo gives "Frazionato".
    if (rivalutato && !r.RivalutazioneViaVia)
        v[13] = uguale(r.Metodo, 0) ? t("Assoluto") : t("Frazionato");
    // "Dopo 365 giorni" covers every value other than 0 and 1, null included.
    if (rivalutato && r.RivalutazioneViaVia)
        v[14] = uguale(r.PeriodoRivalutazione, 0)   ? t("Annualmente")
                : uguale(r.PeriodoRivalutazione, 1) ? t("Mensilmente")
                                                    : t("Dopo 365 giorni");
    v[15] = tipoTasso(r.TipoTasso);

    // Creditor rate.
    if (!r.InteresseLegale && diverso(r.TipoTasso, 2))
        v[16] = fissoVariabile(r.TassoFisso, r.TassoConvenzionale);
    // TipoTasso is not tested, so a late-payment rate (2) has no text in panel 16 but can still be
    // named in 17. A missing TassoFisso fails this test, so panels 17 to 20 stay empty even where
    // 16 says "Variabile".
    const bool variabile = !r.InteresseLegale && diverso(r.TassoFisso, 1);
    if (variabile)
        v[17] = nomeTasso(cod, r.Euribor_Giorni, r.Euribor_Colonna, r.Euribor_Frequenza);
    if (variabile && gruppoPunti(cod)) {
        v[18] = variazione(r.TipoVariazioneTasso);
        // The size is written only beside "Aumentato" or "Diminuito"; under "Standard" a value
        // left in the column is ignored.
        if (uguale(r.TipoVariazioneTasso, 1) || uguale(r.TipoVariazioneTasso, 2))
            v[19] = numero(r.VariazioneTasso);
    }
    if (variabile && gruppoMinimo(cod))
        v[20] = numero(r.TassoMinimo);

    // Debtor rate: written whatever TassoDebitore says.
    v[21] = uguale(r.TassoDebitore, 0) ? t("Sì") : t("No");
    // Panels 22 to 27 apply to the _Deb columns the rules that panels 15 to 20 apply to the
    // creditor's, each seven places higher. A change to one set normally needs the same change in
    // the other.
    v[22] = tipoTasso(r.TipoTasso_Deb);
    if (!r.InteresseLegale_Deb && diverso(r.TipoTasso_Deb, 2))
        v[23] = fissoVariabile(r.TassoFisso_Deb, r.TassoConvenzionale_Deb);
    const bool variabileDeb = !r.InteresseLegale_Deb && diverso(r.TassoFisso_Deb, 1);
    if (variabileDeb)
        v[24] = nomeTasso(codDeb, r.Euribor_Giorni_Deb, r.Euribor_Colonna_Deb, r.Euribor_Frequenza_Deb);
    if (variabileDeb && gruppoPunti(codDeb)) {
        v[25] = variazione(r.TipoVariazioneTasso_Deb);
        if (uguale(r.TipoVariazioneTasso_Deb, 1) || uguale(r.TipoVariazioneTasso_Deb, 2))
            v[26] = numero(r.VariazioneTasso_Deb);
    }
    if (variabileDeb && gruppoMinimo(codDeb))
        v[27] = numero(r.TassoMinimo_Deb);

    // The creditor's code decides, and for Euribor the text is 365 whatever GiorniInAnno holds.
    if (codiceUguale(cod, "EURIBOR"))
        v[28] = t("365");
    else if (r.GiorniInAnno)
        v[28] = QString::number(*r.GiorniInAnno);
    if (uguale(r.GiorniInAnno, 360))
        v[29] = r.MesiDi30GG ? t("Mesi tutti di 30 gg. convenzionali (360/360)")
                             : t("Mesi di numero gg. come da calendario");
    // A missing rate code passes this test, since it is not equal to "INPS".
    if (!r.RivalutazioneSuCapitale && !codiceUguale(cod, "INPS"))
        v[30] = daLista(r.Anatocismo, {"Nessuna", "Trim. (31.3/30.6/30.9/31.12)", "Semestrale (30 giu/31 dic)",
                                       "Annuale (31 dic)"});
    // In these two columns 0 means the first choice, so 0 is Yes here and a missing answer reads
    // as No.
    if (uguale(r.TipoTasso, 1) && !gruppoImposte(cod))
        v[31] = uguale(r.VerificaUsura, 0) ? t("Sì") : t("No");
    if (uguale(r.VerificaUsura, 0) && uguale(r.TipoTasso, 1)) {
        v[32] = uguale(r.SuperamentoSoglia, 0) ? t("Mostra solo un avviso")
                                                : t("Sost. tasso-soglia a tasso convenzionale");
        // The literal "#ERR#" in the column counts as no category and leaves the text null.
        if (r.CategoriaOperazione && *r.CategoriaOperazione != QLatin1String("#ERR#"))
            v[33] = *r.CategoriaOperazione;
    }
    return v;
}

namespace {

const QString kPreferenze = QStringLiteral("Preferenze");
const QString kColonnaVersione = QStringLiteral("VersioneTestiRisposte");
const QString kColonnaSimbolo = QStringLiteral("SimboloEuroTestiRisposte");

// Only the columns of Dati that the texts read (those the table has; the others read as null).
QString selezioneDati(const db::Database &db, const QString &condizione)
{
    const QList<db::Column> colonne = db.columns(QStringLiteral("Dati"));
    QStringList scelte;
    for (const char *nome : kColonneDati)
        for (const db::Column &c : colonne)
            if (c.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) {
                // The name is taken as the table spells it, then quoted; PosizioniColonneDati
                // later finds it again without regard to case.
                scelte << db::quoteIdentifier(c.name);
                break;
            }
    // The condition is appended directly after the table name, so it must be empty or begin with a
    // space.
    return QStringLiteral("SELECT ") + scelte.join(QStringLiteral(", ")) + QStringLiteral(" FROM Dati") + condizione;
}

// The 34 rows of a case in one statement: a statement per row costs more than the row.
const QString &inserisciCaso()
{
    // Built once and reused. With 34 groups of three placeholders it expects exactly 102 values
    // per execution, which scriviRighe supplies in the same order.
    static const QString sql = [] {
        QString s = QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES ");
        for (int p = 0; p < kRigheRisposte; ++p)
            s += p == 0 ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
        return s;
    }();
    return sql;
}

// Keys go to SQLite in groups below its limit of 999 parameters.
constexpr int kChiaviPerGruppo = 500;

// Writes the rows of the Dati rows read; `caso` hears of every case written.
void scriviRighe(const db::Database &db, const db::Rows &righe, const QString &strSimboloEuro,
                 const std::function<void()> &caso = {})
{
    // The column names are read from the first row, so there must be one.
    if (righe.isEmpty())
        return;
    const PosizioniDati pos = PosizioniColonneDati(righe.first().names());
    QVariantList valori;
    valori.reserve(3 * kRigheRisposte);
    for (const db::Row &row : righe) {
        const QList<std::optional<QString>> testi = TestiRisposte(RecordDati::fromRow(row, pos), strSimboloEuro);
        // Read from the row so that a null key is stored as null and not as an empty string.
        const QVariant chiave = pos[0] < 0 ? QVariant() : row.at(pos[0]);
        valori.clear();
        // Each panel adds key, panel number and text, following the column list of the INSERT.
        // Panels without a text are inserted too, with a null Valore, because the start-up check
        // expects 34 rows per case.
        for (int p = 0; p < testi.size(); ++p)
            valori << chiave << p << (testi.at(p) ? QVariant(*testi.at(p)) : QVariant());
        db.exec(inserisciCaso(), valori);
        if (caso)
            caso();
    }
}

// Tells the caller how far the writing has gone, every few cases and at the end, so that a
// screen can say it without slowing the work.
class Contatore
{
public:
    // Reports 0 at once, so a screen can show the total before the first case is written. The
    // callback is kept by reference and must outlive this object.
    Contatore(const AvanzamentoTesti &avanzamento, qint64 totale) : m_avanzamento(avanzamento), m_totale(totale)
    {
        if (m_avanzamento)
            m_avanzamento(0, m_totale);
    }
    void caso()
    {
        ++m_fatti;
        // With 450 cases the caller hears 0, 200, 400 and 450.
        if (m_avanzamento && (m_fatti % 200 == 0 || m_fatti == m_totale))
            m_avanzamento(m_fatti, m_totale);
    }
    std::function<void()> funzione()
    {
        // The returned function holds a pointer to this object, so it must not be called after the
        // Contatore is gone.
        return [this] { caso(); };
    }

private:
    const AvanzamentoTesti &m_avanzamento;
    qint64 m_totale;
    qint64 m_fatti = 0;
};

// Gives "?,?,?" for 3, one placeholder per key to bind.
QString segnaposto(int n)
{
    QString s;
    s.reserve(2 * n);
    for (int i = 0; i < n; ++i)
        s += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return s;
}

// Both columns are needed. An archive that lacks either cannot record what it was written with, so
// every start-up check on it ends in a whole rebuild.
bool haVersione(const db::Database &db)
{
    return db.hasColumn(kPreferenze, kColonnaVersione) && db.hasColumn(kPreferenze, kColonnaSimbolo);
}

// The symbol the table was written with, when every Preferenze row records this version of the
// texts.
std::optional<QString> simboloRegistrato(const db::Database &db)
{
    if (!haVersione(db))
        return std::nullopt;
    const db::Rows righe = db.query(QStringLiteral("SELECT VersioneTestiRisposte, SimboloEuroTestiRisposte FROM Preferenze"));
    std::optional<QString> simbolo;
    for (const db::Row &r : righe) {
        if (r.at(0).isNull() || r.at(0).toLongLong() != kVersioneTestiRisposte || r.at(1).isNull())
            return std::nullopt;
        // Rows that disagree on the symbol count as no record at all. An empty Preferenze also
        // returns nothing, since the loop never sets a symbol.
        if (simbolo && *simbolo != r.at(1).toString())
            return std::nullopt;
        simbolo = r.at(1).toString();
    }
    return simbolo;
}

// Deleting first prevents duplicate panels. If the key is no longer in Dati the query returns no
// rows and just the deletion remains. The caller supplies the transaction.
void scriviChiave(const db::Database &db, const QString &chiave, const QString &strSimboloEuro)
{
    db.exec(QStringLiteral("DELETE FROM RaccoltaInformazioni WHERE Chiave = ?"), {chiave});
    scriviRighe(db, db.query(selezioneDati(db, QStringLiteral(" WHERE Chiave = ?")), {chiave}), strSimboloEuro);
}

// The rows of these keys go; `riscrivi` also writes them again from their Dati rows. A group of
// keys costs one statement each way, as the whole rebuild's single pass does.
void sostituisciChiavi(const db::Database &db, const QStringList &chiavi, bool riscrivi, const QString &strSimboloEuro,
                       Contatore *contatore)
{
    QString selezione;
    // 1200 keys are handled as groups of 500, 500 and 200.
    for (qsizetype i = 0; i < chiavi.size(); i += kChiaviPerGruppo) {
        const QStringList gruppo = chiavi.mid(i, kChiaviPerGruppo);
        QVariantList parametri;
        parametri.reserve(gruppo.size());
        for (const QString &k : gruppo)
            parametri << k;
        const QString elenco = QStringLiteral(" WHERE Chiave IN (") + segnaposto(int(gruppo.size())) + ')';
        db.exec(QStringLiteral("DELETE FROM RaccoltaInformazioni") + elenco, parametri);
        if (!riscrivi)
            continue;
        // Built on the first group that needs it, so a call that only deletes does not read the
        // table's columns.
        if (selezione.isEmpty())
            selezione = selezioneDati(db, QString());
        scriviRighe(db, db.query(selezione + elenco, parametri), strSimboloEuro,
                    contatore ? contatore->funzione() : std::function<void()>());
    }
}

} // namespace

void RicostruisciRaccoltaInformazioni(const db::Database &dbArchivio, const QString &strSimboloEuro,
                                      const AvanzamentoTesti &avanzamento)
{
    const db::Database &db = dbArchivio;
    // The transaction is rolled back on any failure: the table keeps its previous rows and no
    // transaction of ours stays open for a caller that retries.
    db::Transaction tr(db);
    // Deletes everything, including rows with a null key, which a condition on Chiave would not
    // match.
    db.exec(QStringLiteral("DELETE FROM RaccoltaInformazioni"));
    const db::Rows righe = db.query(selezioneDati(db, QString()));
    Contatore contatore(avanzamento, righe.size());
    scriviRighe(db, righe, strSimboloEuro, contatore.funzione());
    // Recorded in the same transaction as the rows, so the version cannot say "up to date" for
    // texts that were rolled back.
    if (haVersione(db))
        db.exec(QStringLiteral("UPDATE Preferenze SET VersioneTestiRisposte = ?, SimboloEuroTestiRisposte = ?"),
                {kVersioneTestiRisposte, strSimboloEuro});
    tr.commit();
}

bool AggiornaTestiRisposteAllAvvio(const db::Database &dbArchivio, const QString &strSimboloEuro,
                                   const AvanzamentoTesti &avanzamento)
{
    const db::Database &db = dbArchivio;
    // An empty optional differs from any symbol, so a missing or outdated version leads here just
    // as a changed symbol does.
    if (simboloRegistrato(db) != strSimboloEuro) {
        RicostruisciRaccoltaInformazioni(db, strSimboloEuro, avanzamento);
        return true;
    }
    db::Transaction tr(db);
    // Row counts by key: casi from Dati, righe from RaccoltaInformazioni.
    QHash<QString, qint64> casi, righe;
    bool senzaChiave = false;
    for (const db::Row &r : db.query(QStringLiteral("SELECT Chiave, count(*) FROM Dati GROUP BY Chiave"))) {
        // A null key turns into an empty string in the hash and could no longer be told from a
        // truly empty key, hence the separate flag.
        senzaChiave = senzaChiave || r.at(0).isNull();
        casi.insert(r.at(0).toString(), r.at(1).toLongLong());
    }
    for (const db::Row &r : db.query(QStringLiteral("SELECT Chiave, count(*) FROM RaccoltaInformazioni GROUP BY Chiave"))) {
        senzaChiave = senzaChiave || r.at(0).isNull();
        righe.insert(r.at(0).toString(), r.at(1).toLongLong());
    }
    // A case without a key has rows no key can address: only the whole rebuild writes them.
    if (senzaChiave) {
        RicostruisciRaccoltaInformazioni(db, strSimboloEuro, avanzamento);
        tr.commit();
        return true;
    }
    // andate collects keys that have texts but no case any more; fuoriPasso collects keys whose
    // number of texts is wrong.
    QStringList andate, fuoriPasso;
    qint64 casiFuoriPasso = 0;
    for (auto it = righe.cbegin(); it != righe.cend(); ++it)
        if (!casi.contains(it.key()))
            andate << it.key();
    for (auto it = casi.cbegin(); it != casi.cend(); ++it)
        if (righe.value(it.key()) != it.value() * kRigheRisposte) {
            fuoriPasso << it.key();
            // Adds cases, not keys, so that the progress total matches the number of cases
            // scriviRighe will report.
            casiFuoriPasso += it.value();
        }
    sostituisciChiavi(db, andate, false, strSimboloEuro, nullptr);
    if (!fuoriPasso.isEmpty()) {
        Contatore contatore(avanzamento, casiFuoriPasso);
        // Of 10 keys, 6 out of step take the single reading (12 > 10), while 5 are fetched by key
        // (10 is not greater than 10).
        if (fuoriPasso.size() * 2 > casi.size()) {
            // Most of the archive: one reading of Dati, as the rebuild makes, costs less than
            // seeking its keys.
            sostituisciChiavi(db, fuoriPasso, false, strSimboloEuro, nullptr);
            const QSet<QString> daScrivere(fuoriPasso.cbegin(), fuoriPasso.cend());
            db::Rows righeDati = db.query(selezioneDati(db, QString()));
            const PosizioniDati pos = righeDati.isEmpty() ? PosizioniDati{} : PosizioniColonneDati(righeDati.first().names());
            // Keeps just the rows whose old texts were deleted above; writing the others would
            // duplicate their panels.
            righeDati.removeIf([&](const db::Row &r) { return !daScrivere.contains(r.at(pos[0]).toString()); });
            scriviRighe(db, righeDati, strSimboloEuro, contatore.funzione());
        } else {
            sostituisciChiavi(db, fuoriPasso, true, strSimboloEuro, &contatore);
        }
    }
    tr.commit();
    // False means that no whole rebuild took place, even if some keys were rewritten.
    return false;
}

void ScriviTestiRisposte(const db::Database &dbArchivio, const QString &strChiave)
{
    const db::Database &db = dbArchivio;
    QString simbolo;
    // The symbol recorded for the table comes first, so that one rewritten case does not differ
    // from its neighbours; the SimboloEuro setting serves when there is no valid record.
    if (const std::optional<QString> s = simboloRegistrato(db))
        simbolo = *s;
    else
        simbolo = db.scalar(QStringLiteral("SELECT SimboloEuro FROM Preferenze")).toString();
    // Deletion and insertion succeed or fail together, so the case is never left without its
    // texts.
    db::Transaction tr(db);
    scriviChiave(db, strChiave, simbolo);
    tr.commit();
}

void AnnullaVersioneTestiRisposte(const db::Database &dbArchivio)
{
    // A null version makes simboloRegistrato return nothing, so the next start-up check rebuilds
    // the whole table. The texts themselves stay as they are until then.
    if (haVersione(dbArchivio))
        dbArchivio.exec(QStringLiteral("UPDATE Preferenze SET VersioneTestiRisposte = NULL"));
}

} // namespace schema
