/*
 * Fixtures for the wizard tests. Archivio writes Dati rows into an archive of its own and counts
 * rows by key; Programma builds an initialised global state, from which ambiente derives the
 * wizard's environment. TassiFissi stands in for the rate source, answering with preset rates and
 * noting what it was asked.
 */
#include "ArchivioPratiche.h"

#include "case_entry/TestataPratica.h"

#include <QStringList>

namespace casetest {

void Archivio::pratica(qint32 numero, int anno, int progressivo, const QVariantMap &altri) const
{
    QStringList colonne = {"Anno", "Numero", "ProgressivoPratica", "Chiave"};
    // Same order as colonne: the values are bound by position. The key is derived from the same
    // three numbers, so row and key agree.
    QVariantList valori = {anno, numero, progressivo,
                           case_entry::ChiaveDaCaselle(QString::number(numero), QString::number(anno),
                                                       QString::number(progressivo))};
    QStringList segni = {"?", "?", "?", "?"};
    for (auto it = altri.begin(); it != altri.end(); ++it) {
        // Column names cannot be bound as parameters, hence the quoting.
        colonne << db::quoteIdentifier(it.key());
        valori << it.value();
        segni << QStringLiteral("?");
    }
    db.exec(QStringLiteral("INSERT INTO Dati (%1) VALUES (%2)").arg(colonne.join(','), segni.join(',')), valori);
}

qint32 Archivio::conta(const QString &tabella, const QString &chiave) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Chiave = ?").arg(db::quoteIdentifier(tabella)), {chiave})
        .toInt();
}

Programma::Programma(bool usura)
{
    ImpostaEdizione(g, usura, QStringLiteral("1.0.0"));
    // The paths go in before the initialisation; the symbol and limit date follow it, so these
    // values stand whatever it sets.
    g.strCartellaProgramma = tmp.file(QStringLiteral("dati"));
    g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
    g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
    InizializzaVariabiliGlobali(g);
    g.strSimboloEuro = QStringLiteral("€");
    g.datDataLimite = QDate(2026, 3, 31);
}

case_entry::AmbienteWizard ambiente(bool usura)
{
    static Programma interessi(false), vadez(true);
    case_entry::AmbienteWizard a = case_entry::AmbienteDa(usura ? vadez.g : interessi.g);
    // A fixed day keeps results independent of the clock.
    a.oggi = QDate(2026, 5, 4);
    return a;
}

float TassiFissi::TassoAllaData(schedules::Lato, ledger::SceltaTassoLato &scelta, const QDate &data) const
{
    ++chiamate;
    const bool tipo = scelta.bTas_Prim || scelta.bTas_Uffi || scelta.bTas_Rendimento_BOT || scelta.bTas_Rendistato
                      || scelta.bTas_INPS || scelta.bTas_OOPP || scelta.bTas_Mora || scelta.bTas_Euribor
                      || scelta.bTas_Fondiario || scelta.bTas_Rimborsi || scelta.bTas_Ritardo || scelta.bTas_Dilazioni
                      || scelta.bTas_MoraPagamento;
    // With no rate flag set the choice falls back to the legal rate, written back to the caller;
    // the copy below is taken afterwards and includes it.
    scelta.bInteresseLegale = !tipo;
    ultima = scelta;
    ultimaData = data;
    return tasso;
}

float TassiFissi::EuriborAllaData(schedules::Lato, const QDate &data, const ledger::OpzioniEuribor &) const
{
    ++chiamate;
    ultimaData = data;
    return euribor;
}

} // namespace casetest
