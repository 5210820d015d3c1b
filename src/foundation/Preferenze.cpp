#include "foundation/Preferenze.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/numeric/CodificaTesto.h"

namespace {

const QString kTabella = QStringLiteral("Preferenze");

// The stored spelling of a column of Preferenze; only these names ever reach the SQL text.
const db::Column &colonnaPreferenze(const QList<db::Column> &cols, const QString &campo)
{
    for (const db::Column &c : cols)
        if (c.name.compare(campo, Qt::CaseInsensitive) == 0 || c.name.toUpper() == campo.toUpper())
            return c;
    throw db::Error(QStringLiteral("Elemento non trovato nell'insieme: la tabella Preferenze non ha il campo \"%1\"")
                        .arg(campo),
                    3265);
}

bool haRiga(const db::Database &d)
{
    return d.queryOne(QStringLiteral("SELECT 1 FROM Preferenze LIMIT 1")).has_value();
}

} // namespace

QVariant LeggiPreferenza(const db::Database &archivio, const QString &campo, const QVariant &predefinito)
{
    const QList<db::Column> cols = archivio.columns(kTabella);
    if (!haRiga(archivio))
        return predefinito;
    const db::Column &c = colonnaPreferenze(cols, campo);
    const QVariant v = archivio.scalar(QStringLiteral("SELECT %1 FROM Preferenze LIMIT 1").arg(db::quoteIdentifier(c.name)));
    return v.isValid() ? v : ValoreNull();
}

QVariant LeggiPreferenza(const QString &campo, const QVariant &predefinito)
{
    return LeggiPreferenza(Globali().dbArchivio, campo, predefinito);
}

void ScriviPreferenza(const db::Database &archivio, const QString &campo, const QVariant &valore)
{
    const QList<db::Column> cols = archivio.columns(kTabella);
    const db::Column &c = colonnaPreferenze(cols, campo);
    if (!haRiga(archivio))
        throw db::Error(QStringLiteral("Nessun record corrente: la tabella Preferenze è vuota"), 3021);
    QVariant v;
    if (valore.isValid() && !valore.isNull()) {
        v = c.type ? ValorePerColonna(valore, *c.type) : valore;
        if (!v.isValid())
            throw Errore(QStringLiteral("Tipo non corrispondente: il valore non è adatto al campo \"%1\"").arg(c.name), 13);
    }
    archivio.exec(QStringLiteral("UPDATE Preferenze SET %1 = ? WHERE rowid = (SELECT rowid FROM Preferenze LIMIT 1)")
                      .arg(db::quoteIdentifier(c.name)),
                  {v});
}

void ScriviPreferenze(const db::Database &archivio, const QList<QPair<QString, QVariant>> &valori)
{
    db::Transaction tr(archivio);
    for (const auto &[campo, valore] : valori)
        ScriviPreferenza(archivio, campo, valore);
    tr.commit();
}

void ScriviPreferenza(const QString &campo, const QVariant &valore)
{
    ScriviPreferenza(Globali().dbArchivio, campo, valore);
}

QString DataAggiornamentoIndici(const StatoGlobale &g)
{
    const QString s = g.Impostazioni()->value(QStringLiteral("Aggiornamento/Indici")).toString();
    // Escaped so that "??-" is not read as a trigraph.
    return s.isEmpty() ? QStringLiteral("?\?-?\?-?\?\?\?") : s;
}

QString DataAggiornamentoIndici() { return DataAggiornamentoIndici(Globali()); }

IdentitaUtente LeggiUtente(const StatoGlobale &g, const Decodifica &decodifica)
{
    IdentitaUtente u;
    const std::unique_ptr<QSettings> s = g.Impostazioni();
    const QString nome = s->value(QStringLiteral("Utente/Nome")).toString();
    if (!nome.isEmpty())
        u.Nome = decodifica ? decodifica(nome) : nome;
    const QString societa = s->value(QStringLiteral("Utente/Società")).toString();
    if (!societa.isEmpty())
        u.Società = decodifica ? decodifica(societa) : societa;
    return u;
}

IdentitaUtente LeggiUtente(const StatoGlobale &g) { return LeggiUtente(g, &num::DecodificaTesto); }
IdentitaUtente LeggiUtente() { return LeggiUtente(Globali()); }
