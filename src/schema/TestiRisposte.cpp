#include "schema/TestiRisposte.h"

#include "foundation/numeric/Formati.h"

#include "schema/Schema.h"


namespace schema {

namespace {

std::optional<int> intero(const db::Row &row, const char *name)
{
    const QString n = QString::fromUtf8(name);
    if (!row.has(n) || row.value(n).isNull())
        return std::nullopt;
    return int(row.value(n).toLongLong());
}

std::optional<double> reale(const db::Row &row, const char *name)
{
    const QString n = QString::fromUtf8(name);
    if (!row.has(n) || row.value(n).isNull())
        return std::nullopt;
    return row.value(n).toDouble();
}

std::optional<num::Currency> valuta(const db::Row &row, const char *name)
{
    const QString n = QString::fromUtf8(name);
    if (!row.has(n) || row.value(n).isNull())
        return std::nullopt;
    return db::toCurrency(row.value(n));
}

std::optional<QString> testo(const db::Row &row, const char *name)
{
    const QString n = QString::fromUtf8(name);
    if (!row.has(n) || row.value(n).isNull())
        return std::nullopt;
    return row.value(n).toString();
}

bool siNo(const db::Row &row, const char *name)
{
    const QString n = QString::fromUtf8(name);
    if (!row.has(n) || row.value(n).isNull())
        return false;
    const QVariant v = row.value(n);
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong() != 0;
}

std::optional<QDate> data(const db::Row &row, const char *name)
{
    const QString n = QString::fromUtf8(name);
    if (!row.has(n) || row.value(n).isNull())
        return std::nullopt;
    const QVariant v = row.value(n);
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Comparisons as the stored rules make them: a missing value equals nothing.
bool uguale(const std::optional<int> &v, int x) { return v && *v == x; }
bool diverso(const std::optional<int> &v, int x) { return v && *v != x; }

bool codiceUguale(const std::optional<QString> &c, const char *codice) { return c && *c == QLatin1String(codice); }
bool nelGruppo(const std::optional<QString> &c, std::initializer_list<const char *> gruppo)
{
    for (const char *g : gruppo)
        if (codiceUguale(c, g))
            return true;
    return false;
}

bool gruppoPunti(const std::optional<QString> &c)
{
    return nelGruppo(c, {"UFFI", "RENDBOTLORDO", "RENDBOTNETTO", "RENDLORDO", "RENDNETTO", "PRIM", "INPS", "OOPP",
                         "EURIBOR", "FONDIARIO"});
}
bool gruppoMinimo(const std::optional<QString> &c) { return nelGruppo(c, {"UFFI", "PRIM"}); }
bool gruppoImposte(const std::optional<QString> &c)
{
    return nelGruppo(c, {"RIMBORSI", "RITARDO", "DILAZIONI", "MORAPAGAMENTO"});
}

std::optional<QString> daLista(const std::optional<int> &v, std::initializer_list<const char *> testi)
{
    if (!v || *v < 0 || *v >= int(testi.size()))
        return std::nullopt;
    return QString::fromUtf8(*(testi.begin() + *v));
}

QString t(const char *s) { return QString::fromUtf8(s); }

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
    };
    if (*codice == QLatin1String("EURIBOR"))
        return t("Euribor ") + giorni.value_or(QString()) + t("/a ") + colonna.value_or(QString()) + '/'
               + frequenza.value_or(QString());
    for (const Nome &n : kNomi)
        if (*codice == QLatin1String(n.codice))
            return t(n.nome);
    return std::nullopt;
}

std::optional<QString> tipoTasso(const std::optional<int> &v)
{
    return daLista(v, {"Legale", "Convenzionale", "Mora (D.Lgs. n. 231/2002)"});
}

std::optional<QString> fissoVariabile(const std::optional<int> &fisso, const std::optional<num::Currency> &tasso)
{
    // A missing rate adds nothing between the brackets, as a null joined to a text does.
    if (uguale(fisso, 1))
        return t("Fisso (") + (tasso ? TestoTasso(*tasso) : QString()) + ')';
    return t("Variabile");
}

std::optional<QString> variazione(const std::optional<int> &v)
{
    if (uguale(v, 0))
        return t("Standard");
    if (uguale(v, 1))
        return t("Aumentato");
    return t("Diminuito");
}

std::optional<QString> numero(const std::optional<num::Currency> &v)
{
    if (!v)
        return std::nullopt;
    return TestoNumero(*v);
}

std::optional<QString> siONo(bool b) { return b ? t("Si") : t("No"); }

} // namespace

RecordDati RecordDati::fromRow(const db::Row &row)
{
    RecordDati r;
    r.Chiave = testo(row, "Chiave").value_or(QString());
    r.Euro = siNo(row, "Euro");
    r.Capitale = reale(row, "Capitale");
    r.CapitaleE = reale(row, "CapitaleE");
    r.Precetto = reale(row, "Precetto");
    r.PrecettoE = reale(row, "PrecettoE");
    r.DataInizio = data(row, "DataInizio");
    r.DataFine = data(row, "DataFine");
    r.TipoCredito = intero(row, "TipoCredito");
    r.PrimoGiornoProduttivo = siNo(row, "PrimoGiornoProduttivo");
    r.MaggiorDanno = siNo(row, "MaggiorDanno");
    r.RivalutazioneSuCapitale = siNo(row, "RivalutazioneSuCapitale");
    r.RivalutazioneSoloSuCapitale = siNo(row, "RivalutazioneSoloSuCapitale");
    r.IndiciDaUtilizzare = intero(row, "IndiciDaUtilizzare");
    r.RivalutazioneEInteressi = siNo(row, "RivalutazioneEInteressi");
    r.CalcoloSuCapitaleRivalutato = siNo(row, "CalcoloSuCapitaleRivalutato");
    r.RivalutazioneViaVia = siNo(row, "RivalutazioneViaVia");
    r.Metodo = intero(row, "Metodo");
    r.PeriodoRivalutazione = intero(row, "PeriodoRivalutazione");
    r.InteresseLegale = siNo(row, "InteresseLegale");
    r.TipoTasso = intero(row, "TipoTasso");
    r.TassoFisso = intero(row, "TassoFisso");
    r.TassoConvenzionale = valuta(row, "TassoConvenzionale");
    r.TassoDaUtilizzare_19_1_9 = testo(row, "TassoDaUtilizzare_19_1_9");
    r.Euribor_Colonna = testo(row, "Euribor_Colonna");
    r.Euribor_Frequenza = testo(row, "Euribor_Frequenza");
    r.Euribor_Giorni = testo(row, "Euribor_Giorni");
    r.TipoVariazioneTasso = intero(row, "TipoVariazioneTasso");
    r.VariazioneTasso = valuta(row, "VariazioneTasso");
    r.TassoMinimo = valuta(row, "TassoMinimo");
    r.TassoDebitore = intero(row, "TassoDebitore");
    r.TipoTasso_Deb = intero(row, "TipoTasso_Deb");
    r.InteresseLegale_Deb = siNo(row, "InteresseLegale_Deb");
    r.TassoFisso_Deb = intero(row, "TassoFisso_Deb");
    r.TassoConvenzionale_Deb = valuta(row, "TassoConvenzionale_Deb");
    r.TassoDaUtilizzare_19_1_9_Deb = testo(row, "TassoDaUtilizzare_19_1_9_Deb");
    r.Euribor_Colonna_Deb = testo(row, "Euribor_Colonna_Deb");
    r.Euribor_Frequenza_Deb = testo(row, "Euribor_Frequenza_Deb");
    r.Euribor_Giorni_Deb = testo(row, "Euribor_Giorni_Deb");
    r.TipoVariazioneTasso_Deb = intero(row, "TipoVariazioneTasso_Deb");
    r.VariazioneTasso_Deb = valuta(row, "VariazioneTasso_Deb");
    r.TassoMinimo_Deb = valuta(row, "TassoMinimo_Deb");
    r.GiorniInAnno = intero(row, "GiorniInAnno");
    r.MesiDi30GG = siNo(row, "MesiDi30GG");
    r.Anatocismo = intero(row, "Anatocismo");
    r.VerificaUsura = intero(row, "VerificaUsura");
    r.SuperamentoSoglia = intero(row, "SuperamentoSoglia");
    r.CategoriaOperazione = testo(row, "CategoriaOperazione");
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

QString TestoTasso(num::Currency tasso)
{
    return num::formatNumber(tasso.toDouble(), QStringLiteral("##0.000"));
}

QString TestoNumero(num::Currency valore)
{
    // The exact stored decimals without trailing zeros: 1.5 -> "1,5", 365 -> "365".
    QString s = valore.toString();
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s.replace('.', ',');
}

QList<std::optional<QString>> TestiRisposte(const RecordDati &r, const QString &strSimboloEuro)
{
    QList<std::optional<QString>> v(kRigheRisposte);
    const auto &cod = r.TassoDaUtilizzare_19_1_9;
    const auto &codDeb = r.TassoDaUtilizzare_19_1_9_Deb;

    // 0, 1: the amounts in the case's currency; an empty amount reads as 0.
    if (r.Euro) {
        v[0] = TestoImportoEuro(r.CapitaleE.value_or(0), strSimboloEuro);
        v[1] = TestoImportoEuro(r.PrecettoE.value_or(0), strSimboloEuro);
    } else {
        v[0] = TestoImportoLire(r.Capitale.value_or(0));
        v[1] = TestoImportoLire(r.Precetto.value_or(0));
    }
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
    const bool rivalutato = r.RivalutazioneSuCapitale && r.RivalutazioneEInteressi && r.CalcoloSuCapitaleRivalutato;
    if (rivalutato)
        v[12] = r.RivalutazioneViaVia ? t("Via-via") : t("Integrale");
    if (rivalutato && !r.RivalutazioneViaVia)
        v[13] = uguale(r.Metodo, 0) ? t("Assoluto") : t("Frazionato");
    if (rivalutato && r.RivalutazioneViaVia)
        v[14] = uguale(r.PeriodoRivalutazione, 0)   ? t("Annualmente")
                : uguale(r.PeriodoRivalutazione, 1) ? t("Mensilmente")
                                                    : t("Dopo 365 giorni");
    v[15] = tipoTasso(r.TipoTasso);

    // Creditor rate.
    if (!r.InteresseLegale && diverso(r.TipoTasso, 2))
        v[16] = fissoVariabile(r.TassoFisso, r.TassoConvenzionale);
    const bool variabile = !r.InteresseLegale && diverso(r.TassoFisso, 1);
    if (variabile)
        v[17] = nomeTasso(cod, r.Euribor_Giorni, r.Euribor_Colonna, r.Euribor_Frequenza);
    if (variabile && gruppoPunti(cod)) {
        v[18] = variazione(r.TipoVariazioneTasso);
        if (uguale(r.TipoVariazioneTasso, 1) || uguale(r.TipoVariazioneTasso, 2))
            v[19] = numero(r.VariazioneTasso);
    }
    if (variabile && gruppoMinimo(cod))
        v[20] = numero(r.TassoMinimo);

    // Debtor rate: written whatever TassoDebitore says.
    v[21] = uguale(r.TassoDebitore, 0) ? t("Si") : t("No");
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

    if (codiceUguale(cod, "EURIBOR"))
        v[28] = t("365");
    else if (r.GiorniInAnno)
        v[28] = QString::number(*r.GiorniInAnno);
    if (uguale(r.GiorniInAnno, 360))
        v[29] = r.MesiDi30GG ? t("Mesi tutti di 30 gg. convenzionali (360/360)")
                             : t("Mesi di numero gg. come da calendario");
    if (!r.RivalutazioneSuCapitale && !codiceUguale(cod, "INPS"))
        v[30] = daLista(r.Anatocismo, {"Nessuna", "Trim. (31.3/30.6/30.9/31.12)", "Semestrale (30 giu/31 dic)",
                                       "Annuale (31 dic)"});
    if (uguale(r.TipoTasso, 1) && !gruppoImposte(cod))
        v[31] = uguale(r.VerificaUsura, 0) ? t("Si") : t("No");
    if (uguale(r.VerificaUsura, 0) && uguale(r.TipoTasso, 1)) {
        v[32] = uguale(r.SuperamentoSoglia, 0) ? t("Mostra solo un avviso")
                                                : t("Sost. tasso-soglia a tasso convenzionale");
        if (r.CategoriaOperazione && *r.CategoriaOperazione != QLatin1String("#ERR#"))
            v[33] = *r.CategoriaOperazione;
    }
    return v;
}

void RicostruisciRaccoltaInformazioni(const db::Database &dbArchivio, const QString &strSimboloEuro)
{
    const db::Database &db = dbArchivio;
    // The transaction is rolled back on any failure: the table keeps its previous rows and no
    // transaction of ours stays open for a caller that retries.
    db::Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM RaccoltaInformazioni"));
    const QString insert = QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, ?, ?)");
    for (const db::Row &row : db.query(QStringLiteral("SELECT * FROM Dati"))) {
        const RecordDati r = RecordDati::fromRow(row);
        const QList<std::optional<QString>> testi = TestiRisposte(r, strSimboloEuro);
        const QVariant chiave = row.value(QStringLiteral("Chiave"));
        for (int p = 0; p < testi.size(); ++p)
            db.exec(insert, {chiave, p, testi.at(p) ? QVariant(*testi.at(p)) : QVariant()});
    }
    tr.commit();
}

} // namespace schema
