/*
 * Fills the wizard's controller with a case before its first panel shows. A new case takes fixed
 * starting values; a saved one comes from its Dati row, read through Riga, which turns a stored
 * value that cannot be an answer into an Errore. The reads that can fail run ahead of the first
 * write to the controller, and the Scal ledger is then refilled from ScalTot in a transaction.
 * Answers go both to the answer controls and to arrValoriPannelli, whose index is the panel
 * number.
 */
#include "case_entry/CaricaPratica.h"

#include "case_entry/GestoriRisposte.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/numeric/Valori.h"
#include "ledger/Errori.h"
#include "ledger/RigaScalare.h"

#include <cmath>

namespace case_entry {
namespace {

using num::Currency;

// Empty covers a missing value, a null and a text of blanks; a stored 0 or False is a given
// answer.
bool vuoto(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The Dati row of the case, read and checked before anything is written.
class Riga
{
public:
    explicit Riga(db::Row r) : m_r(std::move(r)) {}

    const QVariant &operator[](const char *c) const { return m_r.value(QString::fromLatin1(c)); }
    bool presente(const char *c) const { return !vuoto((*this)[c]); }
    // An empty column is False. A number is true when it is not zero, so -1 counts like 1; a text
    // is false when it is "0" or "false".
    bool vero(const char *c) const
    {
        const QVariant &v = (*this)[c];
        return !vuoto(v) && v.toBool();
    }
    double numero(const char *c) const { return leggi(c, [](const QVariant &v) { return num::ValoreInDbl(v); }); }
    Currency valuta(const char *c) const { return leggi(c, [](const QVariant &v) { return num::ValoreInCur(v); }); }
    QString testo(const char *c) const { return vuoto((*this)[c]) ? QString() : (*this)[c].toString(); }
    // An empty column is no date rather than an error. A date-time loses its time, and a text is
    // refused even when it reads like a date.
    std::optional<QDate> data(const char *c) const
    {
        const QVariant &v = (*this)[c];
        if (vuoto(v))
            return std::nullopt;
        if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
            return v.toDate();
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
            return v.toDateTime().date();
        throw errato(c);
    }
    // An option index: a whole number from 0 to `massimo`; an empty column is `vuota`.
    int indice(const char *c, int massimo, int vuota = 0) const
    {
        if (vuoto((*this)[c]))
            return vuota;
        const double d = numero(c);
        // With `massimo` 2, the value 2 passes while 1.5, -1 and 3 are refused; a NaN fails the
        // first comparison. The range must be tested before the cast, because converting a double
        // that does not fit an int is undefined.
        if (d != std::floor(d) || d < 0 || d > massimo)
            throw errato(c);
        return int(d);
    }

private:
    // Shared by numero and valuta, its return type following the reader passed in. It turns a
    // ConversionError into the message that names the column; the catches in CaricaPratica do not
    // list that type.
    template <typename F> auto leggi(const char *c, F f) const -> decltype(f(QVariant()))
    {
        try {
            return f((*this)[c]);
        } catch (const num::ConversionError &) {
            throw errato(c);
        }
    }
    // Returns the exception and leaves the throw to the caller. The two-argument arg() fills both
    // places in one pass, so a "%1" inside the stored text is printed as it stands.
    Errore errato(const char *c) const
    {
        return Errore(QStringLiteral("La pratica non può essere aperta: il dato \"%1\" (%2) non è una risposta valida.")
                          .arg(QString::fromLatin1(c), (*this)[c].toString()));
    }

    db::Row m_r;
};

void nuovaPratica(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    for (MembriLato *l : {&m.creditore, &m.debitore}) {
        l->bInteresseLegale = true;
        l->AzzeraTipiTasso();
        l->curTassoConvenzionale = Currency{};
        l->sngPunti = l->sngTassoMinimo = 0;
        l->bytTassoFisso = 0;
        l->intSegnoTasso = 0;
        l->intTassoSpeciale = 255;
    }
    m.bRivalutazioneEInteressi = m.bCreditoDiValuta = m.bPrimoGiornoProduttivo = true;
    m.bDecorrenzaGiornoSuccessivoCambio = true;
    m.bRivalutazioneSuCapitale = m.bRivalutazioneSoloSuCapitale = m.bTassoDebitore = m.bMaggiorDanno = false;
    m.bRendistato = m.bRendimento_BOT = m.bCalcoloSuCapitaleRivalutato = m.bRivalutazioneViaVia = false;
    m.bCapitalizzazione = m.bCreditoDiValore = m.bLavoro1 = m.bLavoro2 = m.bPrevid1 = m.bPrevid2 = false;
    m.bSenzaVincoli = m.bInteressi = m.bMesiDi30Giorni = m.bTassoUsura = false;
    m.intMetodo = m.intAnatocismo = m.intIndiciDaUtilizzare = m.intPeriodoRivalutazione = 0;
    m.intGiorniInAnno = 365;
    w.caso().PraticaCorrente.Annotazioni.clear();
    w.ingressi().optValuta.scelta = 1;
    // Option 1 is Euro, the index praticaSalvata gives a row whose Euro column is true. The click
    // handler is called by hand once the control is set, there as here.
    gestori::ClicValuta(w, 1);
}

// The Euribor options of one side; a case saved without a day basis takes the program's defaults.
ledger::OpzioniEuribor opzioniEuribor(const Riga &r, const char *colonna, const char *frequenza, const char *giorni)
{
    ledger::OpzioniEuribor e{r.testo(colonna), r.testo(frequenza), r.testo(giorni)};
    // The day basis alone decides: a row with a column and a frequency but no days loses those two
    // as well, so saved parts and default parts are not mixed.
    if (e.strGiorni.isEmpty())
        e = ledger::OpzioniEuribor{};
    return e;
}

// A code that is not in the list becomes -1 instead of an error, so an unknown special rate does
// not stop the case from opening, unlike an option index out of range.
ValorePannello voceRicordata(const Riga &r, const char *colonna)
{
    const std::optional<int> v = VoceDaCodiceTasso(r.testo(colonna));
    return v ? ValorePannello{*v} : ValorePannello{-1};
}

// The answer controls and members of one rate side (panels 15 to 17 and 19 to 21, or the debtor
// twins), from its columns.
struct ColonneLato
{
    const char *TipoTasso, *InteresseLegale, *TassoFisso, *TassoDaUtilizzare, *Colonna, *Frequenza, *Giorni,
        *TipoVariazioneTasso, *VariazioneTasso, *TassoMinimo, *TassoConvenzionale;
    int tipo, fisso, lista, segno, punti, minimo; // the side's panels
};

// The option indices of one side, validated by controllaLato and carried to caricaLato so that the
// writing half has no decision left that could fail.
struct LatoLetto
{
    int tipoTasso, tassoFisso, segno;
};

LatoLetto controllaLato(const Riga &r, const ColonneLato &c)
{
    LatoLetto l;
    // TipoTasso wins when it is filled. Without it InteresseLegale chooses between 0 (true) and 1
    // (false or empty), so option 2 can come from TipoTasso alone.
    l.tipoTasso = r.presente(c.TipoTasso) ? r.indice(c.TipoTasso, 2) : (r.vero(c.InteresseLegale) ? 0 : 1);
    l.tassoFisso = r.indice(c.TassoFisso, 2);
    l.segno = r.indice(c.TipoVariazioneTasso, 2);
    // The results are dropped on purpose: these three reads are here to throw on a value that is
    // no amount. caricaLato reads the same columns again after writing has begun, when a refusal
    // would leave the controller half filled.
    r.valuta(c.VariazioneTasso);
    r.valuta(c.TassoMinimo);
    r.valuta(c.TassoConvenzionale);
    return l;
}

// Needs an `l` that controllaLato made from the same row and the same columns.
void caricaLato(ControlloreDatiGiuridici &w, Lato lato, const Riga &r, const ColonneLato &c, const LatoLetto &l)
{
    IngressiLato &il = w.ingressi().lato(lato);
    auto &v = w.stato().arrValoriPannelli;
    const bool deb = lato == Lato::Debitore;
    gestori::Preseleziona(w, deb ? QStringLiteral("optTipoTasso_Deb") : QStringLiteral("optTipoTasso"), l.tipoTasso);
    v[std::size_t(c.tipo)] = l.tipoTasso;
    il.optTassoVF.scelta = l.tassoFisso;
    v[std::size_t(c.fisso)] = l.tassoFisso;
    v[std::size_t(c.lista)] = voceRicordata(r, c.TassoDaUtilizzare);
    (deb ? w.caso().EuriborPratica_Deb : w.caso().EuriborPratica) = opzioniEuribor(r, c.Colonna, c.Frequenza, c.Giorni);
    il.optSegnoTasso.scelta = l.segno;
    v[std::size_t(c.segno)] = l.segno;
    // The points are saved without their sign: the sign is the answer "Diminuito".
    const Currency punti = r.valuta(c.VariazioneTasso);
    // A negative amount in the column is shown by its size: -1.5 becomes 1.5, and the direction
    // remains what TipoVariazioneTasso says.
    il.txtPunti = punti < Currency{} ? -punti : punti;
    il.txtTassoMin = r.valuta(c.TassoMinimo);
    il.txtTassoConvenzionale = r.valuta(c.TassoConvenzionale);
    // Taken from the box and not from the column, so the remembered points carry no sign either.
    v[std::size_t(c.punti)] = float(il.txtPunti.toDouble());
    v[std::size_t(c.minimo)] = float(il.txtTassoMin.toDouble());
}

// Filled by position: eleven column names, then six panel numbers, in the field order of
// ColonneLato. Two names exchanged would still compile and read the wrong column. Panel 18 is left
// out because it belongs to neither side; praticaSalvata answers it itself.
const ColonneLato kCreditore{"TipoTasso", "InteresseLegale", "TassoFisso", "TassoDaUtilizzare_19_1_9",
                             "Euribor_Colonna", "Euribor_Frequenza", "Euribor_Giorni", "TipoVariazioneTasso",
                             "VariazioneTasso", "TassoMinimo", "TassoConvenzionale", 15, 16, 17, 19, 20, 21};
const ColonneLato kDebitore{"TipoTasso_Deb", "InteresseLegale_Deb", "TassoFisso_Deb", "TassoDaUtilizzare_19_1_9_Deb",
                            "Euribor_Colonna_Deb", "Euribor_Frequenza_Deb", "Euribor_Giorni_Deb",
                            "TipoVariazioneTasso_Deb", "VariazioneTasso_Deb", "TassoMinimo_Deb",
                            "TassoConvenzionale_Deb", 23, 24, 25, 26, 27, 28};

// Works in two halves: first the reads that can throw, into constants, then the writes. A new
// column that may be refused belongs in the first half, or a bad value would stop the load with
// part of the answers set.
void praticaSalvata(ControlloreDatiGiuridici &w, const Riga &r)
{
    // Every column the panels turn into an option, checked before anything is set.
    const int tipoCredito = r.indice("TipoCredito", 7);
    const int indici = r.indice("IndiciDaUtilizzare", 6);
    const int metodo = r.indice("Metodo", 1);
    const int periodo = r.indice("PeriodoRivalutazione", 2);
    const LatoLetto creditore = controllaLato(r, kCreditore);
    const LatoLetto debitore = controllaLato(r, kDebitore);
    // Option 0 is the yes here, so an empty column must default to 1 to leave bTassoDebitore
    // false.
    const int tassoDebitore = r.indice("TassoDebitore", 1, 1);
    const int anatocismo = r.indice("Anatocismo", 3);
    // Whether VerificaUsura is filled decides for the whole group. When it is empty,
    // SuperamentoSoglia is not even read, and panels 32 to 34 get no remembered answer; the
    // fallback indices 1 and 0 are then unused.
    const bool usura = r.presente("VerificaUsura");
    const int verificaUsura = usura ? r.indice("VerificaUsura", 1) : 1;
    const int soglia = usura ? r.indice("SuperamentoSoglia", 1) : 0;
    const bool euro = r.vero("Euro");
    // Euro picks the pair of columns to read. The other pair is not looked at, so a bad value
    // there does not refuse the case.
    const double capitale = r.numero(euro ? "CapitaleE" : "Capitale");
    const double precetto = r.numero(euro ? "PrecettoE" : "Precetto");
    const std::optional<QDate> inizio = r.data("DataInizio");
    const std::optional<QDate> fine = r.data("DataFine");
    const Currency tassoUsura = r.valuta("TassoUsura");
    const double giorni = r.numero("GiorniInAnno");

    IngressiPannelli &in = w.ingressi();
    MembriPratica &m = w.membri();
    ledger::SchedaPratica &pc = w.caso().PraticaCorrente;
    auto &v = w.stato().arrValoriPannelli;

    in.optValuta.scelta = euro ? 1 : 0;
    gestori::ClicValuta(w, in.optValuta.scelta);
    // The amounts are written after the currency click, so the saved figures stand whatever the
    // click does to these boxes.
    in.txtCapitale = capitale;
    in.txtPrecetto = precetto;
    v[0] = capitale;
    v[1] = precetto;
    in.txtDataInizio = inizio;
    in.txtDataFine = fine;
    // The control keeps "no date" as an empty optional, the remembered answer as an invalid QDate.
    v[2] = inizio.value_or(QDate());
    v[3] = fine.value_or(QDate());

    // Sets the control and the remembered answer of its panel together, so the two cannot
    // disagree.
    const auto opzione = [&](GruppoOpzioni &g, int pannello, int i) {
        g.scelta = i;
        v[std::size_t(pannello)] = i;
    };
    opzione(in.optProduttivo, 5, r.vero("PrimoGiornoProduttivo") ? 0 : 1);
    opzione(in.optCredito, 4, tipoCredito);
    opzione(in.optSoloInteressi, 6,
            !r.vero("MaggiorDanno") ? 0 : r.vero("Rendistato") ? 2 : r.vero("Rendimento_BOT") ? 3 : 1);
    opzione(in.optRivSuCapitale, 7, r.vero("RivalutazioneSuCapitale") ? 0 : 1);
    opzione(in.optRivSuCosa, 8, r.vero("RivalutazioneSoloSuCapitale") ? 0 : 1);
    opzione(in.optIndice, 9, indici);
    opzione(in.optRivPiuInteressi, 10, r.vero("RivalutazioneEInteressi") ? 0 : 1);
    // On this panel and the next, True is option 1, the reverse of the yes/no panels around them,
    // where True is option 0.
    opzione(in.optCapitalePuro, 11, r.vero("CalcoloSuCapitaleRivalutato") ? 1 : 0);
    opzione(in.optTipoRivalutazione, 12, r.vero("RivalutazioneViaVia") ? 1 : 0);
    opzione(in.optMetodo, 13, metodo);
    opzione(in.optMetodoRivalutazione, 14, periodo);

    caricaLato(w, Lato::Creditore, r, kCreditore, creditore);
    opzione(in.optDecorrenzaInteressi, 18, r.vero("DecorrenzaGiornoSuccessivoCambio") ? 0 : 1);
    // The implied rate found for the case is its conventional rate.
    pc.TassoUsura = tassoUsura;
    // With TassoUsura 4.5 and TassoConvenzionale 3 the member becomes 4.5 while the box keeps 3;
    // with TassoUsura 0 both are 3. It has to follow caricaLato, which fills the box.
    m.creditore.curTassoConvenzionale = tassoUsura > Currency{} ? tassoUsura : in.creditore.txtTassoConvenzionale;

    m.bTassoDebitore = tassoDebitore == 0;
    v[22] = tassoDebitore;
    caricaLato(w, Lato::Debitore, r, kDebitore, debitore);
    m.debitore.curTassoConvenzionale = in.debitore.txtTassoConvenzionale;

    // A stored 0 means 365. The member keeps another number as it is, cut to a whole one, while
    // the panel just tells 365 (option 0) from the rest (option 1): 360 is kept as 360 and shows
    // option 1.
    m.intGiorniInAnno = giorni == 0 ? 365 : int(giorni);
    opzione(in.optGiorniInAnno, 29, m.intGiorniInAnno == 365 ? 0 : 1);
    opzione(in.optMesi30Giorni, 30, r.vero("MesiDi30GG") ? 0 : 1);
    opzione(in.optCapit, 31, anatocismo);
    if (usura) {
        opzione(in.optTassoUsura, 32, verificaUsura);
        opzione(in.optSuperamentoSoglia, 33, soglia);
        v[34] = r.testo("CategoriaOperazione");
    }
    pc.Annotazioni = r.testo("Annotazioni");
}

// Scal replaced by the case's saved user rows, all or nothing; the number of user rows.
int copiaMovimenti(const db::Database &db, const NomeTabella &scal, const QString &chiave)
{
    QStringList colonne, origine;
    for (const char *c : ledger::kColonneScal) {
        const QString n = db::quoteIdentifier(QString::fromLatin1(c));
        colonne << n;
        const bool siNo = QLatin1String(c) == QLatin1String("TassoAuto")
                          || QLatin1String(c) == QLatin1String("ImputazioneACapitale")
                          || QLatin1String(c) == QLatin1String("TassoDebitore")
                          || QLatin1String(c) == QLatin1String("Accessorio");
        // An empty Yes/No is False.
        origine << (siNo ? QStringLiteral("COALESCE(%1, 0)").arg(n) : n);
    }
    // Opened before the DELETE, so that an exception in the steps up to the commit brings the old
    // rows back.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM %1").arg(scal.sql()));
    // Both column lists grew in the same loop, so each name is fed by its own source expression.
    // Ordering by rowid copies the rows in the order ScalTot stored them.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM ScalTot WHERE Chiave = ? ORDER BY rowid")
                .arg(scal.sql(), colonne.join(u','), origine.join(u',')),
            {chiave});
    // Counted before the commit, so a failing count undoes the replacement too. A null TassoAuto
    // would not compare equal to False; the COALESCE above keeps such a row in the count.
    const int movimenti = ContaRecord(db, scal, Filtro{QStringLiteral("TassoAuto = False"), {}});
    tx.commit();
    return movimenti;
}

} // namespace

// The entry number is the code's position in CodiciTasso, so reordering that list would change
// what saved cases mean. Blanks around the code are ignored but case matters, and a position from
// kVociTasso upwards counts as unknown.
std::optional<int> VoceDaCodiceTasso(const QString &codice)
{
    const int i = CodiciTasso().indexOf(codice.trimmed());
    return i >= 0 && i < kVociTasso ? std::optional<int>(i) : std::nullopt;
}

void CaricaPratica(ControlloreDatiGiuridici &w, const db::Database &db, const NomeTabella &scal)
{
    const MembriPratica &m = w.membri();
    try {
        // A state other than "Nuovo" takes the saved path, so a duplicated case is read under the
        // key in strChiavePratica just like an opened one.
        if (m.strStato == QLatin1String("Nuovo")) {
            nuovaPratica(w);
        } else {
            const std::optional<db::Row> r =
                db.queryOne(QStringLiteral("SELECT * FROM Dati WHERE Chiave = ?"), {m.strChiavePratica});
            if (!r)
                throw Errore(QStringLiteral("La pratica non può essere aperta: non è presente nell'archivio."));
            praticaSalvata(w, Riga(*r));
            // The answers are already in `w` at this point. If the copy fails, Scal gets its rows
            // back but `w` is not reset, which is why the caller has to close the window.
            w.caso().PraticaCorrente.Movimenti = copiaMovimenti(db, scal, m.strChiavePratica);
        }
    } catch (const db::Error &e) {
        throw Errore(QStringLiteral("La pratica non può essere aperta: ") + e.message());
    } catch (const ledger::ErroreMotore &e) {
        throw Errore(QStringLiteral("La pratica non può essere aperta: ") + e.messaggio());
    }
    // Reached when the load succeeded; Avvia then puts its first panel into an empty history, and
    // avanti runs its checks because no replay is marked.
    SvuotaStoria(w.stato().arrPannelliVisitati);
    w.stato().bControlloInCorso = false;
}

void CaricaPratica(ControlloreDatiGiuridici &w, const StatoGlobale &g)
{
    // In network mode the work database is attached to the archive's connection.
    CaricaPratica(w, g.dbArchivio, g.TabellaLavoro(QStringLiteral("Scal")));
}

QList<VoceCategoria> LeggiCategorie(const db::Database &archivio)
{
    QList<VoceCategoria> out;
    for (const db::Row &r : archivio.query(QStringLiteral("SELECT * FROM CategorieOperazioni ORDER BY CategoriaOperazione")))
        out << VoceCategoria{r[QStringLiteral("IDCategoriaOperazione")].toInt(),
                             r[QStringLiteral("CategoriaOperazione")].toString()};
    return out;
}

} // namespace case_entry
