/*
 * Opens, checks and saves the header of a case, whether new, edited or copied. Apri must come
 * first: it fills the boxes and keeps the source key, the copy option and, for an edit, the stamp
 * and texts as read. LasciaNumero and LasciaAnno then complete and check the boxes as the user
 * leaves them, and Conferma repeats the needed checks before it writes. The writes go in one
 * transaction with the work that depends on them, such as the copied rows. The last number
 * proposed is remembered, so that a number taken meanwhile can be told from one the user typed.
 */
#include "case_entry/TestataPratica.h"

#include "case_entry/UltimaModifica.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/numeric/Testi.h"
#include "schedules/CampiData.h"
#include "schema/Schema.h"

#include <limits>


namespace case_entry {
namespace {

const QString kDati = QStringLiteral("Dati");

// The header columns a copy takes from the boxes (or, for the currency and the implied-rate
// flag, sets itself); every other column of Dati is copied from the source case.
const QStringList &colonneTestata()
{
    // The order matters: Conferma lists the values of a copy in this same sequence and joins the
    // two lists by position.
    static const QStringList c = {
        QStringLiteral("Anno"),      QStringLiteral("Numero"),   QStringLiteral("ProgressivoPratica"),
        QStringLiteral("Chiave"),    QStringLiteral("Creditore"), QStringLiteral("Debitore"),
        QStringLiteral("Causale"),   QStringLiteral("Euro"),     QStringLiteral("UltimaModifica"),
        QStringLiteral("CalcoloTassoUsura"),
    };
    return c;
}

// The tables that follow a case, with their columns; Chiave is replaced by the copy's key.
struct TabellaCollegata
{
    QString nome;
    QStringList colonne;
    QString identificativo; // a key column given a new value per row (IDScaglione), or empty
};

const QList<TabellaCollegata> &tabelleCollegate()
{
    // A column left out of these lists is not carried into a copy, since both the INSERT and its
    // values are built from them.
    static const QList<TabellaCollegata> t = {
        {QStringLiteral("RaccoltaInformazioni"),
         {QStringLiteral("Chiave"), QStringLiteral("Pannello"), QStringLiteral("Valore")},
         {}},
        {QStringLiteral("ScalTot"), schema::ColonneRigaScalare(), {}},
        {QStringLiteral("Scaglioni"),
         {QStringLiteral("IDScaglione"), QStringLiteral("Chiave"), QStringLiteral("DataInizio"),
          QStringLiteral("DataFine"), QStringLiteral("ImportoMinimo"), QStringLiteral("ImportoMassimo"),
          QStringLiteral("ImportoMinimoE"), QStringLiteral("ImportoMassimoE"), QStringLiteral("Tasso"),
          QStringLiteral("Valuta"), QStringLiteral("TassoDebitore")},
         QStringLiteral("IDScaglione")},
    };
    return t;
}

// Accepts ASCII digits only and refuses empty text, so signs, inner spaces and digits of other
// scripts fail before any conversion to a number.
bool soloCifre(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar ch : t) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

QString testo(const db::Row &r, const char *colonna)
{
    const QVariant v = r.value(QString::fromLatin1(colonna));
    return v.isNull() ? QString() : v.toString();
}

// Builds one placeholder per column in the order given, so the caller must bind its values in that
// same order. Only the names enter the SQL text, and they are quoted.
QString inserimento(const QString &tabella, const QStringList &colonne)
{
    QStringList nomi, segnaposto;
    for (const QString &c : colonne) {
        nomi << db::quoteIdentifier(c);
        segnaposto << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::quoteIdentifier(tabella), nomi.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
}

std::optional<db::Row> rigaPratica(const db::Database &d, const QString &chiave)
{
    return d.queryOne(QStringLiteral("SELECT * FROM Dati WHERE Chiave = ?"), {chiave});
}

// A finished case keeps its movements under its key: its number and year stay taken.
const QString kEsaurite = QStringLiteral("PraticheEsaurite");

// The table is optional in an archive, so its presence is tested before the count; without it no
// case counts as finished.
bool esauritaPresente(const db::Database &d, int anno, qint64 numero)
{
    return d.hasTable(kEsaurite)
        && ContaRecord(d, kEsaurite, Filtro{QStringLiteral("Anno = ? AND Numero = ?"), {anno, numero}}) > 0;
}

// The next progressive of a number and year, past those of its finished cases too.
int progressivoLibero(const db::Database &d, qint32 numero, int anno)
{
    // Starts from the proposal for the live cases and raises it only when a finished case reaches
    // it. With a proposal of 3 and a finished maximum of 5 the answer is 6; with a finished
    // maximum of 2 it stays 3.
    int p = ProssimoProgressivoPratica(d, numero, qint16(anno));
    if (d.hasTable(kEsaurite)) {
        const QVariant max = d.scalar(
            QStringLiteral("SELECT MAX(ProgressivoPratica) FROM PraticheEsaurite WHERE Numero = ? AND Anno = ?"),
            {numero, anno});
        // MAX over no rows yields NULL, which leaves the proposal as it is.
        if (max.isValid() && !max.isNull() && max.toLongLong() >= p) {
            // The progressive must fit 16 bits: a finished maximum of 32767 has no successor and
            // raises the error instead of wrapping.
            if (max.toLongLong() >= std::numeric_limits<qint16>::max())
                throw Errore(QStringLiteral("Overflow: la pratica n. %1/%2 ha già il progressivo massimo").arg(numero).arg(anno), 6);
            p = int(max.toLongLong()) + 1;
        }
    }
    return p;
}

[[noreturn]] void praticaAssente(const QString &chiave)
{
    throw Errore(QStringLiteral("La pratica con chiave \"%1\" non è presente in archivio: forse è stata "
                                "cancellata da un'altra postazione.")
                     .arg(chiave));
}

} // namespace

std::optional<ModoTestata> ModoDaStato(const QString &s)
{
    if (s == QStringLiteral("Nuovo"))
        return ModoTestata::Nuovo;
    if (s == QStringLiteral("Modifica"))
        return ModoTestata::Modifica;
    if (s == QStringLiteral("Duplica"))
        return ModoTestata::Duplica;
    return std::nullopt;
}

QString MsgNumeroPropostoOccupato(const QString &preso, const QString &proposto)
{
    return QStringLiteral("Il numero %1 proposto è stato assegnato nel frattempo a una nuova pratica da un'altra "
                          "postazione: si propone il numero %2.")
        .arg(preso, proposto);
}

QString ChiaveDaCaselle(const QString &numero, const QString &anno, const QString &progressivo)
{
    // Number and progressive are padded with zeros and the year goes between them, so 12, 2024 and
    // 1 give zeros, 12, 2024, zeros, 1. Conferma passes the number without leading zeros and the
    // year trimmed, so one case cannot get two spellings of its key.
    return num::RiempiASinistra(numero, kLunghezzaNumero, QStringLiteral("0")) + anno.trimmed()
           + num::RiempiASinistra(progressivo, kLunghezzaProgressivo, QStringLiteral("0"));
}

int ContaScaglioniPratica(const db::Database &archivio, const QString &chiave, bool debitore)
{
    return ContaRecord(archivio, QStringLiteral("Scaglioni"),
                       Filtro{QStringLiteral("Chiave = ? AND TassoDebitore = ?"), {chiave, debitore}});
}

TestataPratica::TestataPratica(db::Database archivio, ModoTestata modo, QDate oggi, QDateTime adesso)
    : m_db(std::move(archivio)), m_modo(modo), m_oggi(oggi), m_adesso(std::move(adesso))
{
}

QDateTime TestataPratica::adesso() const
{
    // A valid time given to the constructor fixes the clock for the whole object; otherwise each
    // call reads the system time.
    return m_adesso.isValid() ? m_adesso : QDateTime::currentDateTime();
}

bool TestataPratica::nuovoNumero() const
{
    // True when the user chooses the number: a new case, or a copy with a nonzero option. A copy
    // with option 0 keeps number and year and takes another progressive, so the checks on a number
    // already taken must not run for it.
    return m_modo == ModoTestata::Nuovo || (m_modo == ModoTestata::Duplica && m_intOpzioniDuplicazione != 0);
}

AperturaTestata TestataPratica::Apri(const QString &strChiavePratica, int intOpzioniDuplicazione,
                                     bool bCalcoloTassoUsura, const CaselleTestata &preimpostate)
{
    // Conferma works from these members and not from the boxes: the source key names the row to
    // update or copy, and the option selects the kind of copy.
    m_chiaveOrigine = strChiavePratica;
    m_intOpzioniDuplicazione = intOpzioniDuplicazione;
    m_bCalcoloTassoUsura = bCalcoloTassoUsura;

    AperturaTestata a;
    switch (m_modo) {
    case ModoTestata::Nuovo:
        a.caption = QStringLiteral("Calcolo completo - Inserimento dei dati iniziali della pratica");
        a.caselle = preimpostate;
        a.caselle.txtProgressivo = QStringLiteral("1");
        break;
    case ModoTestata::Modifica: {
        a.caption = QStringLiteral("Calcolo completo - Modifica dei dati della pratica");
        const std::optional<db::Row> r = rigaPratica(m_db, strChiavePratica);
        if (!r)
            praticaAssente(strChiavePratica);
        a.caselle.txtNumero = testo(*r, "Numero");
        a.caselle.txtAnno = testo(*r, "Anno");
        a.caselle.txtProgressivo = testo(*r, "ProgressivoPratica");
        a.caselle.txtCreditore = testo(*r, "Creditore");
        a.caselle.txtDebitore = testo(*r, "Debitore");
        a.caselle.txtCausaleCredito = testo(*r, "Causale");
        // The currency, the stamp and the texts as read are kept for Conferma, which writes the
        // currency back, detects a change made elsewhere and recognises a header left untouched.
        m_euroRiga = r->value(QStringLiteral("Euro")).toBool();
        m_ultimaModificaLetta = r->value(QStringLiteral("UltimaModifica"));
        m_caselleLette = a.caselle;
        a.bValutaEuro = m_euroRiga;
        a.numeroAnnoSolaLettura = true;
        // The progressive is shown only from 2 up, when it tells copies of the same number and
        // year apart.
        a.progressivoVisibile = r->value(QStringLiteral("ProgressivoPratica")).toInt() > 1;
        break;
    }
    case ModoTestata::Duplica:
        a.caption = QStringLiteral("Calcolo completo - Duplicazione della pratica");
        if (intOpzioniDuplicazione != 0) {
            proponi(a.caselle);
        } else {
            const std::optional<db::Row> r = rigaPratica(m_db, strChiavePratica);
            if (!r)
                praticaAssente(strChiavePratica);
            a.caselle.txtNumero = testo(*r, "Numero");
            a.caselle.txtAnno = testo(*r, "Anno");
            // Only a preview: nothing reserves this progressive, and Conferma works it out again
            // before writing.
            a.caselle.txtProgressivo = QString::number(
                progressivoLibero(m_db, r->value(QStringLiteral("Numero")).toInt(), r->value(QStringLiteral("Anno")).toInt()));
            // Creditor and cause come from the source, while the debtor box is left empty for the
            // user to fill.
            a.caselle.txtCreditore = testo(*r, "Creditore");
            a.caselle.txtCausaleCredito = testo(*r, "Causale");
            a.bValutaEuro = r->value(QStringLiteral("Euro")).toBool();
            a.numeroAnnoSolaLettura = true;
            a.progressivoVisibile = true;
        }
        break;
    }
    if (bCalcoloTassoUsura)
        a.caption += QStringLiteral(" - Calcolo del tasso (di usura)");
    return a;
}

namespace {

// 1 to 9999999 however many digits were typed (leading zeros are no digits too many).
bool numeroInIntervallo(const QString &testo)
{
    QString t = testo.trimmed();
    // Zeros are dropped before the length is measured, so a 7 with many zeros before it passes and
    // a text of zeros alone ends up empty and is refused. The length test also keeps the
    // conversion below from overflowing.
    while (t.startsWith(u'0'))
        t.remove(0, 1);
    if (t.isEmpty() || t.size() > kLunghezzaNumero)
        return false;
    const qint64 numero = t.toLongLong();
    return numero >= 1 && numero <= 9999999;
}

} // namespace

// Digits are tested before ranges, so the conversions never meet other text. The first failure is
// returned with the box it concerns; an empty message means that all is well.
AvvisoTestata TestataPratica::controllaCifre(const CaselleTestata &c) const
{
    if (!soloCifre(c.txtNumero.trimmed()))
        return {kMsgSoloCifre, CasellaTestata::Numero};
    if (!soloCifre(c.txtAnno.trimmed()))
        return {kMsgSoloCifre, CasellaTestata::Anno};
    if (!numeroInIntervallo(c.txtNumero))
        return {kMsgNumeroFuoriIntervallo, CasellaTestata::Numero};
    const QString anno = c.txtAnno.trimmed();
    if (anno.size() != kLunghezzaAnno || anno.startsWith(u'0'))
        return {kMsgAnnoQuattroCifre, CasellaTestata::Anno};
    // A progressive too long for an int converts to 0 and is refused here too.
    if (!soloCifre(c.txtProgressivo.trimmed()) || c.txtProgressivo.trimmed().toInt() < 1)
        return {kMsgSoloCifre, CasellaTestata::Numero};
    return {};
}

// May change the boxes: on a clash it either replaces them with a new proposal or empties them. An
// empty message means that the number is free or that the boxes cannot be judged yet.
AvvisoTestata TestataPratica::esistenza(CaselleTestata &c) const
{
    const QString numero = c.txtNumero.trimmed();
    const QString anno = schedules::CompletaAnno(c.txtAnno.trimmed(), m_oggi.year());
    // Text that is not digits gets no notice here; controllaCifre and the checks on leaving a box
    // report it.
    if (!soloCifre(numero) || !soloCifre(anno))
        return {};
    // The progressive is not in the filter: one case or copy with this number and year is enough
    // to make the number taken.
    const qint32 n = ContaRecord(m_db, kDati,
                                 Filtro{QStringLiteral("Anno = ? AND Numero = ?"), {anno.toInt(), numero.toLongLong()}});
    // Finished cases are looked up only when no live one is found, so a number held by both gets
    // the message for a live case.
    const bool esaurita = n == 0 && esauritaPresente(m_db, anno.toInt(), numero.toLongLong());
    if (n == 0 && !esaurita)
        return {};
    // The number is compared without leading zeros and the year after completion, so 0012 still
    // counts as the proposed 12.
    if (m_proposta && QString::number(numero.toLongLong()) == m_proposta->first && anno == m_proposta->second) {
        // Taken by another station since this header proposed it: the next one, and why.
        const QString preso = m_proposta->first + u'/' + m_proposta->second;
        // The old number is copied out first because proponi overwrites both the boxes and
        // m_proposta.
        proponi(c);
        return {MsgNumeroPropostoOccupato(preso, c.txtNumero + u'/' + c.txtAnno), CasellaTestata::Numero};
    }
    c.txtNumero.clear();
    c.txtAnno.clear();
    return {esaurita ? kMsgPraticaEsaurita : kMsgPraticaGiaInserita, CasellaTestata::Numero};
}

void TestataPratica::proponi(CaselleTestata &c) const
{
    // The proposal arrives as number/year, and its two fields are split at the slash. The year in
    // the box is replaced as well.
    const QString prossimo = ProssimoNumeroPratica(m_db, m_oggi);
    qint64 numero = num::EstraiCampo(prossimo, QStringLiteral("/"), 1).toLongLong();
    c.txtAnno = num::EstraiCampo(prossimo, QStringLiteral("/"), 2);
    // Past the live cases' latest number; only a finished case can hold one above it.
    while (numero < 9999999 && esauritaPresente(m_db, c.txtAnno.toInt(), numero))
        ++numero;
    c.txtNumero = QString::number(numero);
    // Remembered even from a const method, because esistenza needs it to recognise its own
    // proposal.
    m_proposta = std::pair(c.txtNumero, c.txtAnno);
}

AvvisoTestata TestataPratica::LasciaNumero(CaselleTestata &c) const
{
    // An empty box is a request for a proposal, not an error.
    if (c.txtNumero.trimmed().isEmpty()) {
        proponi(c);
        return {};
    }
    if (!soloCifre(c.txtNumero.trimmed()))
        return {kMsgSoloCifre, CasellaTestata::Numero};
    // The whole number typed, never cut to the box: past the limit it is refused now.
    if (!numeroInIntervallo(c.txtNumero))
        return {kMsgNumeroFuoriIntervallo, CasellaTestata::Numero};
    // The archive is searched only once both boxes are filled; whichever is left last triggers it.
    // An existing case would find itself, so it is skipped.
    if (nuovoNumero() && !c.txtAnno.trimmed().isEmpty())
        return esistenza(c);
    return {};
}

AvvisoTestata TestataPratica::LasciaAnno(CaselleTestata &c) const
{
    if (c.txtAnno.trimmed().isEmpty()) {
        c.txtAnno = QString::number(m_oggi.year());
        return {};
    }
    if (!soloCifre(c.txtAnno.trimmed()))
        return {kMsgSoloCifre, CasellaTestata::Anno};
    // Completion comes before the length test, so a short year is judged by what it becomes and
    // not by what was typed.
    c.txtAnno = schedules::CompletaAnno(c.txtAnno.trimmed(), m_oggi.year());
    if (c.txtAnno.size() != kLunghezzaAnno || c.txtAnno.startsWith(u'0'))
        return {kMsgAnnoQuattroCifre, CasellaTestata::Anno};
    if (nuovoNumero() && !c.txtNumero.trimmed().isEmpty())
        return esistenza(c);
    return {};
}

// Copies the boxes into the result without setting the key, which each branch of Conferma fills
// in. The number must already be within range, since it is narrowed to 32 bits.
TestataConfermata TestataPratica::conferma(const CaselleTestata &c, int progressivo) const
{
    TestataConfermata t;
    t.Numero = qint32(c.txtNumero.trimmed().toLongLong());
    t.Anno = c.txtAnno.trimmed().toInt();
    t.ProgressivoPratica = progressivo;
    t.Creditore = c.txtCreditore;
    t.Debitore = c.txtDebitore;
    t.Causale = c.txtCausaleCredito;
    t.CalcoloTassoUsura = m_bCalcoloTassoUsura;
    return t;
}

EsitoConferma TestataPratica::Conferma(CaselleTestata &c, bool bSovrascrivi)
{
    // The user can confirm without leaving a box, so the same completions run here. An empty
    // number brings a full proposal, which also replaces a year already typed.
    if (nuovoNumero()) {
        if (c.txtNumero.trimmed().isEmpty()) {
            LasciaNumero(c);
        } else if (c.txtAnno.trimmed().isEmpty()) {
            c.txtAnno = QString::number(m_oggi.year());
        } else if (soloCifre(c.txtAnno.trimmed())) {
            c.txtAnno = schedules::CompletaAnno(c.txtAnno.trimmed(), m_oggi.year());
        }
    }
    // Number and year typed by the user; those of an existing case are shown as stored.
    if (nuovoNumero()) {
        if (const AvvisoTestata a = controllaCifre(c); !a.messaggio.isEmpty())
            return {std::nullopt, a};
    }
    // Leading zeros go here, so 00123 is stored, shown and built into the key as 123.
    c.txtNumero = QString::number(c.txtNumero.trimmed().toLongLong());
    c.txtAnno = c.txtAnno.trimmed();
    // The texts are cut to their limits before the comparison and the writes, so the boxes, the
    // row and the result agree.
    c.txtCreditore = c.txtCreditore.left(kLunghezzaCreditore);
    c.txtDebitore = c.txtDebitore.left(kLunghezzaDebitore);
    c.txtCausaleCredito = c.txtCausaleCredito.left(kLunghezzaCausale);
    const qint32 numero = qint32(c.txtNumero.toLongLong());
    const int anno = c.txtAnno.toInt();
    QDateTime ora = adesso();

    // The existence check and the writes share this transaction. Paths that return a notice or a
    // question, or that throw, leave before the commit.
    db::Transaction tr(m_db);
    TestataConfermata t;
    switch (m_modo) {
    case ModoTestata::Nuovo: {
        // Checked again although leaving the boxes did so: another station may have taken the
        // number since then.
        if (const AvvisoTestata a = esistenza(c); !a.messaggio.isEmpty())
            return {std::nullopt, a};
        c.txtProgressivo = QStringLiteral("1");
        t = conferma(c, 1);
        t.strChiavePratica = ChiaveDaCaselle(c.txtNumero, c.txtAnno, c.txtProgressivo);
        m_db.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, "
                                 "Causale, Euro, UltimaModifica) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {anno, numero, 1, t.strChiavePratica, c.txtCreditore, c.txtDebitore, c.txtCausaleCredito, true, ora});
        t.bValutaEuro = true;
        break;
    }
    case ModoTestata::Modifica: {
        const std::optional<db::Row> riga = rigaPratica(m_db, m_chiaveOrigine);
        if (!riga)
            praticaAssente(m_chiaveOrigine);
        // The progressive box was filled by Apri from the row. The key is the one opened and is
        // never rebuilt from the boxes, so the linked rows stay attached.
        t = conferma(c, c.txtProgressivo.trimmed().toInt());
        t.strChiavePratica = m_chiaveOrigine;
        // A header passed unchanged writes nothing: a stamp moved by a mere opening would make
        // every other station holding the case ask before its own save.
        if (m_caselleLette && m_caselleLette->txtCreditore == c.txtCreditore
            && m_caselleLette->txtDebitore == c.txtDebitore && m_caselleLette->txtCausaleCredito == c.txtCausaleCredito) {
            // What the archive holds now, another station's change included.
            t.Creditore = testo(*riga, "Creditore");
            t.Debitore = testo(*riga, "Debitore");
            t.Causale = testo(*riga, "Causale");
            tr.commit();
            return {t, {}};
        }
        const QVariant archiviata = riga->value(QStringLiteral("UltimaModifica"));
        // A stamp different from the one read means that the row was saved elsewhere. Nothing is
        // written and the question goes back to the caller, who calls again with bSovrascrivi set
        // if the user agrees.
        if (m_ultimaModificaLetta && archiviata != *m_ultimaModificaLetta && !bSovrascrivi)
            return {std::nullopt, {}, DomandaModificataAltrove(archiviata)};
        // The new stamp takes the archived one into account as well as the clock, because other
        // stations notice a save only by the stamp being different.
        ora = NuovaUltimaModifica(archiviata, ora);
        const int n = m_db.exec(QStringLiteral("UPDATE Dati SET Creditore = ?, Debitore = ?, Causale = ?, Euro = ?, "
                                               "UltimaModifica = ? WHERE Chiave = ?"),
                                {c.txtCreditore, c.txtDebitore, c.txtCausaleCredito, m_euroRiga, ora, m_chiaveOrigine});
        // No row updated means that the case is gone, so it is reported as missing and not as
        // saved.
        if (n == 0)
            praticaAssente(m_chiaveOrigine);
        break;
    }
    case ModoTestata::Duplica: {
        int progressivo = 1;
        if (m_intOpzioniDuplicazione == 0) {
            // Taken again here: another workstation may have copied the same case meanwhile.
            progressivo = progressivoLibero(m_db, numero, anno);
        } else if (const AvvisoTestata a = esistenza(c); !a.messaggio.isEmpty()) {
            return {std::nullopt, a};
        }
        c.txtProgressivo = QString::number(progressivo);
        const std::optional<db::Row> origine = rigaPratica(m_db, m_chiaveOrigine);
        if (!origine)
            praticaAssente(m_chiaveOrigine);
        const bool euro = origine->value(QStringLiteral("Euro")).toBool();
        // The flag of the source case decides, not the one passed to Apri, so the copy stays the
        // same kind of case.
        const bool usura = origine->value(QStringLiteral("CalcoloTassoUsura")).toBool();
        const QString chiave = ChiaveDaCaselle(c.txtNumero, c.txtAnno, c.txtProgressivo);

        QStringList colonne = colonneTestata();
        // One value for each name in colonneTestata, in the same order; a column added there needs
        // its value here.
        QVariantList valori = {anno,  numero, progressivo, chiave, c.txtCreditore, c.txtDebitore, c.txtCausaleCredito,
                               euro,  ora,    usura};
        const QStringList &testata = colonneTestata();
        for (const QString &col : schema::ColonneDati()) {
            // Header columns are already in the list and a second mention would make the INSERT
            // fail. A column the source row does not have is left out, so the table's default
            // applies.
            if (testata.contains(col) || !origine->has(col))
                continue;
            colonne << col;
            valori << origine->value(col);
        }
        m_db.exec(inserimento(kDati, colonne), valori);

        for (const TabellaCollegata &tab : tabelleCollegate()) {
            // Reading in rowid order inserts the copied rows in the same sequence as the source's.
            const db::Rows righe = m_db.query(
                QStringLiteral("SELECT * FROM %1 WHERE Chiave = ? ORDER BY rowid").arg(db::quoteIdentifier(tab.nome)),
                {m_chiaveOrigine});
            const QString sql = inserimento(tab.nome, tab.colonne);
            for (const db::Row &r : righe) {
                QVariantList v;
                for (const QString &col : tab.colonne) {
                    if (col == QStringLiteral("Chiave"))
                        v << chiave;
                    else if (col == tab.identificativo)
                        v << ProssimoIdentificativo(m_db, tab.nome, tab.identificativo);
                    else
                        v << (r.has(col) ? r.value(col) : QVariant());
                }
                m_db.exec(sql, v);
            }
        }
        t = conferma(c, progressivo);
        t.strChiavePratica = chiave;
        // Replaces the flag that conferma took from Apri, so the result matches the row just
        // written.
        t.CalcoloTassoUsura = usura;
        t.bValutaEuro = euro;
        break;
    }
    }
    // A new or changed case's answer texts follow its row (the currency may have changed), as a
    // start would write them; a copy has taken the source's.
    if (m_modo != ModoTestata::Duplica)
        schema::ScriviTestiRisposte(m_db, t.strChiavePratica);
    // The result, with its key, is returned only after the commit, so the caller never receives
    // the key of a case that was not saved.
    tr.commit();
    return {t, {}};
}

} // namespace case_entry
