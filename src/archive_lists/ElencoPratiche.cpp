/*
 * Builds the case lists and the texts shown around them. CaricaElencoPratiche joins a fixed
 * condition and a fixed order into one query over Dati, and takes the movements either from a
 * stored column or from a grouped count over ScalTot made beforehand. The rows it returns are what
 * CercaPratica searches, so an index found there is valid only for that same list in that same
 * order.
 */
#include "archive_lists/ElencoPratiche.h"

#include "foundation/FunzioniDatabase.h"
#include "foundation/numeric/Testi.h"

#include <QHash>

namespace archive_lists {

namespace {

// The text starts with a space because it is appended directly after "FROM Dati". A row whose
// CalcoloTassoUsura is Null satisfies neither comparison and shows up only under Tutte.
QString condizione(CriterioElenco criterio)
{
    switch (criterio) {
    case CriterioElenco::Tutte:
        return {};
    case CriterioElenco::CalcoloTassoUsura:
        return QStringLiteral(" WHERE CalcoloTassoUsura = -1");
    case CriterioElenco::SenzaCalcoloTassoUsura:
        return QStringLiteral(" WHERE CalcoloTassoUsura = 0");
    }
    return {};
}

// The text orders put their column ahead of the number order: Creditore sorts by creditor first,
// then Anno DESC, Numero DESC, ProgressivoPratica ASC, so equal names still come in a fixed
// sequence.
QString ordine(OrdinamentoElenco ordinamento)
{
    const QString numero = QStringLiteral("Anno DESC, Numero DESC, ProgressivoPratica ASC");
    const auto testo = [&](const char *colonna) {
        return QStringLiteral("%1 COLLATE %2 ASC, ").arg(QString::fromLatin1(colonna),
                                                         QString::fromLatin1(db::kCollazioneSenzaMaiuscole))
               + numero;
    };
    switch (ordinamento) {
    case OrdinamentoElenco::Numero:
        return numero;
    case OrdinamentoElenco::Creditore:
        return testo("Creditore");
    case OrdinamentoElenco::Debitore:
        return testo("Debitore");
    case OrdinamentoElenco::Causale:
        return testo("Causale");
    }
    return numero;
}

// A whole number typed as digits only ("007" is 7); nothing for anything else.
std::optional<qint64> numeroDi(const QString &testo)
{
    const QString t = testo.trimmed();
    // Nine digits at most, leading zeros included: the largest value, 999999999, fits the qint32
    // of a case number and the conversion below cannot overflow.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // Comparing with '0' and '9' also turns away signs, separators and the digits of other
    // scripts.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toLongLong();
}

} // namespace

// Number 12, year 2009, progressive 3 give "0000012" + "2009" + "0003", that is "000001220090003".
// The year is not padded, so the length of 15 relies on a four-digit year.
QString ChiaveDi(qint32 numero, int anno, int progressivo)
{
    return num::RiempiASinistra(numero, 7, QStringLiteral("0")) + QString::number(anno)
           + num::RiempiASinistra(progressivo, 4, QStringLiteral("0"));
}

QString RigaPratica::NumeroPratica() const
{
    QString s = QString::number(Numero) + u'/' + QString::number(Anno);
    if (ProgressivoPratica != 1)
        s += u'-' + QString::number(ProgressivoPratica);
    return s;
}

QString RigaPratica::Chiave() const { return ChiaveDi(Numero, Anno, ProgressivoPratica); }

QList<RigaPratica> CaricaElencoPratiche(const db::Database &archivio, CriterioElenco criterio,
                                        OrdinamentoElenco ordinamento, FonteMovimenti movimenti)
{
    // Stays empty when the movements come from the stored column.
    QHash<QString, int> conteggi;
    if (movimenti == FonteMovimenti::ContaScalTot) {
        // The creditor rows of every case at once: a count per listed case would cost one query each.
        const db::Rows righe = archivio.query(
            QStringLiteral("SELECT Chiave, Count(*) FROM ScalTot WHERE TassoDebitore = 0 OR TassoDebitore IS NULL "
                           "GROUP BY Chiave"));
        conteggi.reserve(righe.size());
        for (const db::Row &r : righe)
            conteggi.insert(r.at(0).toString(), r.at(1).toInt());
    }
    // The fields are read below by position, so the order of the columns here and the indexes in
    // the loop must change together.
    const db::Rows righe = archivio.query(
        QStringLiteral("SELECT Numero, Anno, ProgressivoPratica, Chiave, Movimenti, Creditore, Debitore, Causale "
                       "FROM Dati")
        + condizione(criterio) + QStringLiteral(" ORDER BY ") + ordine(ordinamento));
    QList<RigaPratica> out;
    out.reserve(righe.size());
    for (const db::Row &r : righe) {
        RigaPratica p;
        p.Numero = r.at(0).toInt();
        p.Anno = r.at(1).toInt();
        p.ProgressivoPratica = r.at(2).toInt();
        // The lookup uses the Chiave stored in Dati, which must match the one in ScalTot. A case
        // without creditor rows has no group in the first query, hence the default of 0.
        p.Movimenti = movimenti == FonteMovimenti::ContaScalTot ? conteggi.value(r.at(3).toString(), 0)
                                                                : r.at(4).toInt();
        p.Creditore = r.at(5).toString();
        p.Debitore = r.at(6).toString();
        p.Causale = r.at(7).toString();
        out << p;
    }
    return out;
}

qint32 ContaPratiche(const db::Database &archivio) { return ContaRecord(archivio, QStringLiteral("Dati")); }

QString CaptionElenco(qsizetype trovate, qint32 totale, bool bCalcoloTassoUsura)
{
    // Only exactly one takes the singular; an empty list reads "[0 pratiche trovate su 10]".
    QString s = QStringLiteral("Selezione tra le pratiche esistenti - [") + QString::number(trovate)
                + (trovate == 1 ? QStringLiteral(" pratica trovata") : QStringLiteral(" pratiche trovate"))
                + QStringLiteral(" su ") + QString::number(totale) + u']';
    if (bCalcoloTassoUsura)
        s += QStringLiteral(" - Calcolo del tasso (di usura)");
    return s;
}

std::optional<OrdinamentoElenco> OrdinamentoDaColonna(int colonna)
{
    switch (colonna) {
    case 0:
        return OrdinamentoElenco::Numero;
    case 5:
        return OrdinamentoElenco::Creditore;
    case 6:
        return OrdinamentoElenco::Debitore;
    case 7:
        return OrdinamentoElenco::Causale;
    default:
        return std::nullopt;
    }
}

std::optional<qsizetype> CercaPratica(const QList<RigaPratica> &righe, const QString &strNumero,
                                      const QString &strAnno)
{
    const std::optional<qint64> numero = numeroDi(strNumero), anno = numeroDi(strAnno);
    if (!numero || !anno)
        return std::nullopt;
    // Progressives of one case share number and year, so the topmost wins: in the number order
    // 12/2009 comes before 12/2009-3 and is the one found.
    for (qsizetype i = 0; i < righe.size(); ++i)
        if (righe[i].Numero == *numero && righe[i].Anno == *anno)
            return i;
    return std::nullopt;
}

QString DomandaCancellazione(qsizetype n)
{
    if (n == 1)
        return QStringLiteral("Si conferma la cancellazione della pratica selezionata?");
    return QStringLiteral("Si conferma la cancellazione delle ") + QString::number(n)
           + QStringLiteral(" pratiche selezionate?");
}

QString TestoPraticaInesistente(const QString &strNumero, const QString &strAnno)
{
    // The texts appear as they were typed, not as the numbers they were compared as: "007" and
    // "2009" give "007/2009".
    return QStringLiteral("La pratica n. ") + strNumero + u'/' + strAnno + QStringLiteral(" non esiste");
}

} // namespace archive_lists
