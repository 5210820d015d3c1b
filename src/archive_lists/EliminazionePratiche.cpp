/*
 * Removes cases from the archive one at a time, each in its own transaction, and turns a run over
 * a list into a count and an optional error text. The single-case functions throw; the list
 * functions hand them to one shared loop, which catches the first exception and stops there. The
 * Dati row is always addressed by the same three-column condition.
 */
#include "archive_lists/EliminazionePratiche.h"

#include "foundation/Errore.h"
#include "schema/Schema.h"

#include <functional>

namespace archive_lists {

namespace {

// The order of the placeholders is a contract with parametriRiga: number, year, progressive.
// Change both together, or the values are bound to the wrong columns.
const QString kCondizioneRiga = QStringLiteral("WHERE Numero = ? AND Anno = ? AND ProgressivoPratica = ?");

QVariantList parametriRiga(const RigaPratica &p)
{
    return {QVariant(qint32(p.Numero)), QVariant(p.Anno), QVariant(p.ProgressivoPratica)};
}

EsitoRimozione perOgni(const QList<RigaPratica> &pratiche,
                       const std::function<void(const RigaPratica &)> &rimuovi)
{
    // With three cases and a failure on the second, eseguite is 1 and errore names the second; an
    // empty list gives 0 and no error.
    EsitoRimozione e;
    for (const RigaPratica &p : pratiche) {
        try {
            rimuovi(p);
        } catch (const db::Error &err) {
            e.errore = TestoErroreRimozione(p, err.message());
            return e;
        } catch (const Errore &err) {
            e.errore = TestoErroreRimozione(p, err.messaggio());
            return e;
        }
        ++e.eseguite;
    }
    return e;
}

} // namespace

void EliminaPratica(const db::Database &archivio, const RigaPratica &pratica)
{
    const QString chiave = pratica.Chiave();
    db::Transaction t(archivio);
    archivio.exec(QStringLiteral("DELETE FROM Dati ") + kCondizioneRiga, parametriRiga(pratica));
    for (const char *tabella : {"ScalTot", "RaccoltaInformazioni", "Scaglioni"})
        archivio.exec(QStringLiteral("DELETE FROM %1 WHERE Chiave = ?").arg(QString::fromLatin1(tabella)), {chiave});
    t.commit();
}

void ArchiviaPraticaEsaurita(const db::Database &archivio, const RigaPratica &pratica)
{
    db::Transaction t(archivio);
    // The copy must come before the DELETE, because it reads the row from Dati.
    schema::CopiaRighe(archivio, QStringLiteral("Dati"), QStringLiteral("PraticheEsaurite"), kCondizioneRiga,
                       parametriRiga(pratica));
    archivio.exec(QStringLiteral("DELETE FROM Dati ") + kCondizioneRiga, parametriRiga(pratica));
    t.commit();
}

EsitoRimozione EliminaPraticheSelezionate(const db::Database &archivio, const QList<RigaPratica> &pratiche)
{
    return perOgni(pratiche, [&](const RigaPratica &p) { EliminaPratica(archivio, p); });
}

EsitoRimozione ArchiviaPraticheEsaurite(const db::Database &archivio, const QList<RigaPratica> &pratiche)
{
    return perOgni(pratiche, [&](const RigaPratica &p) { ArchiviaPraticaEsaurita(archivio, p); });
}

QString TestoErroreRimozione(const RigaPratica &pratica, const QString &motivo)
{
    return QStringLiteral("La pratica n. ") + pratica.NumeroPratica()
           + QStringLiteral(" non è stata cancellata:\n") + motivo;
}

} // namespace archive_lists
