#pragma once

// Fills a newly created archive with the reference data it ships with.

#include "foundation/db/Database.h"
#include "schema/data/DatiRiferimento.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

namespace refdata {

struct OpzioniImportazione
{
    // The open end of the latest coefficient windows (datDataLimite); null = today + 1 year.
    QDate dataLimite;
};

// Rows written, by table name.
using RiepilogoImportazione = QMap<QString, int>;

// The folder the program reads the data from: "data" in the folder VELSOR_RESOURCES_DIR names,
// else "resources/data" beside the executable, else "../share/velsor/data" from it (installed).
QString CartellaDatiRiferimento();

// Reads every file of `cartella` and writes its rows into the archive's reference tables in one
// transaction. The archive must hold the tables (created empty; Rendimento_BOT may hold its
// built-in rows, to which the later months are added). A malformed row, a table missing or a
// table that already holds rows throws ErroreDatiRiferimento and leaves the archive as it was;
// a database failure throws db::Error, with the same guarantee.
RiepilogoImportazione ImportaDatiRiferimento(db::Database &archivio, const QString &cartella,
                                             const OpzioniImportazione &opzioni = {});

// The last day the archive's published indices cover: the end of the latest month of the FOI
// index (IndiciCostoVita) that has a value; none when the table holds no value at all (an
// archive made without its reference data). What the start screen states as the date the
// indices and rates are up to, until an update records another.
std::optional<QDate> UltimaDataIndici(const db::Database &archivio);

// A new archive that holds its reference data: schema::CreaArchivio with the import done in the
// temporary file before the rename. The archive appears under its name only complete; when the
// import fails (or the process ends half-way) there is no archive, so the next start tries
// again instead of finding one without rates. The error reaches the caller.
db::Database CreaArchivioConDatiRiferimento(const QString &path, const QString &key, bool bEdizioneUsura,
                                            const QDate &datDataLimite, const QString &cartella);
// Opens strCartellaDati/schema::NomeArchivio(bEdizioneUsura), or creates it as above when there is
// none: what the start-up calls in place of schema::ApriOCreaArchivio.
db::Database ApriOCreaArchivio(const QString &strCartellaDati, const QString &key, bool bEdizioneUsura,
                               const QDate &datDataLimite, const QString &cartella = CartellaDatiRiferimento());

} // namespace refdata
