#pragma once

// Helpers every subsystem uses on its databases: the program-wide transaction, schema tests, row
// counts, next keys, single-value look-ups, case numbering, and adding columns.
//
// Loosely typed values travel as QVariant:
//  - an invalid QVariant is the "empty" value (nothing found, nothing set);
//  - ValoreNull() is a database Null, kept apart from empty where the callers need it
//    (LeggiPreferenza answers it for a Null column);
//  - anything else is a value of the column's kind (bool, int, double, QDate, QString,
//    num::Currency).

#include "foundation/Globali.h"
#include "foundation/db/Database.h"

#include <QVariant>
#include <QVariantList>

inline QVariant ValoreNull() { return QVariant::fromValue(nullptr); }
inline bool EValoreNull(const QVariant &v) { return v.isValid() && v.isNull(); }
inline bool EValoreVuoto(const QVariant &v) { return !v.isValid(); }

// The answer of CercaValore when nothing is found or the look-up fails.
inline const QString kValoreErrore = QStringLiteral("#ERR#");

// A loose value in the form a column of that kind stores it (bool, integer, num::Currency,
// double, QDate, text); empty when it does not convert ("abc" for a number, 300 for a Byte).
// Texts are read the Italian way ("1,5", "01-02-2008"), then in the plain form.
QVariant ValorePerColonna(const QVariant &valore, db::ColumnType tipo);

// ---- transactions -----------------------------------------------------------------------------
// One program-wide transaction on the archive's connection, which in network mode covers the
// attached work database too. Levels nest; commit and rollback end the innermost one and throw
// db::Error when none is open.
void IniziaTransazione(const StatoGlobale &g);
void ConfermaTransazione(const StatoGlobale &g);
void AnnullaTransazione(const StatoGlobale &g);
void IniziaTransazione();
void ConfermaTransazione();
void AnnullaTransazione();

// ---- schema tests: never fail, names compared without regard to case ---------------------------
bool EsisteTabella(const db::Database &d, const NomeTabella &tabella);
bool EsisteCampo(const db::Database &d, const NomeTabella &tabella, const QString &campo);

// ---- counts and keys --------------------------------------------------------------------------

// A condition written by the calling code (column names, operators, constants, one "?" per
// value) and its typed values. Never build the text from what the user typed or the archive
// holds: those go in the values.
struct Filtro
{
    QString condizione;
    QVariantList parametri;
};

// The bare words True and False outside quotes become -1 and 0, the stored Yes/No values, so
// conditions written as the callers always wrote them ("TassoAuto = False") run on this engine.
QString CondizioneSql(const QString &condizione);

// Rows of the table, or of those that satisfy the filter. Engine errors go to the caller.
qint32 ContaRecord(const db::Database &d, const NomeTabella &tabella, const std::optional<Filtro> &filtro = std::nullopt);

// Highest value of the key column + 1 (1 on an empty table); gaps are never reused.
qint32 ProssimoIdentificativo(const db::Database &d, const NomeTabella &tabella, const QString &campoChiave);

// The result column of the first row whose key columns equal the key values; "#ERR#" when no row
// matches or the look-up fails; empty for a Null (or a column of a kind it does not convert).
// Several keys: names joined by ";" and the values as texts joined by ";", in the same order.
// Never throws.
QVariant CercaValore(const db::Database &d, const NomeTabella &tabella, const QString &campoRisultato,
                     const QString &campiChiave, const QVariant &valoriChiave);

// Number of cases in an archive file, read without changing it: first with the installation's
// key (a plain copy opens as well), or with the password given. Empty when the file cannot be
// opened or has no Dati table. Never throws.
QVariant ContaPraticheArchivio(const QString &percorso, const std::optional<QString> &password = std::nullopt);
QVariant ContaPraticheArchivio(const StatoGlobale &g, const QString &percorso,
                               const std::optional<QString> &password = std::nullopt);

// "number/year" for a new case: the most recent case's number + 1 in its own year, or "1/" and
// the current year on an empty archive.
QString ProssimoNumeroPratica(const db::Database &archivio, const QDate &oggi = QDate::currentDate());
QString ProssimoNumeroPratica();

// Progressive for one more case with that number and year: the highest stored one + 1 (1 when
// there is none), so a gap left by a deleted case never hands out a key that exists.
qint16 ProssimoProgressivoPratica(const db::Database &archivio, qint32 numero, qint16 anno);
qint16 ProssimoProgressivoPratica(qint32 numero, qint16 anno);

// ---- adding columns ---------------------------------------------------------------------------

// A new column and the display properties the archive keeps for it. The engine cannot place a
// column at an ordinal position nor hold "Format", "DecimalPlaces" and "DisplayControl": those
// (with the wanted position) are kept in the file's table ProprietaCampi, which the program never
// reads back. Statements must always name their columns.
struct DescrizioneCampo
{
    QString nome;
    db::ColumnType tipo = db::ColumnType::Text;
    int dimensione = 0;     // Text only
    QVariant predefinito;   // null/invalid: no default
    QVariant formato;       // "Format"
    QVariant decimali;      // "DecimalPlaces"
    QVariant posizione;     // ordinal position

    // From the positional layout by type code: element 0 name, 1 type code, then
    //   Text: 2 size, 3 default, 5 position;  Memo: 2 default, 4 position;
    //   Byte/Integer/Long/Currency/Double/Float: 2 decimals, 3 format, 4 default, 5 position;
    //   Date/Yes-No: 2 format, 3 default, 4 position.
    // A missing or unknown type code gives a name-only descriptor of that code.
    static std::optional<DescrizioneCampo> daElementi(const QVariantList &elementi);
};

// Adds the column when the table has none of that name; an existing column is never touched.
// Every step is attempted on its own and nothing is reported: a missing table creates nothing.
void AggiungiCampo(const db::Database &d, const NomeTabella &tabella, const DescrizioneCampo &campo);
void AggiungiCampo(const db::Database &d, const NomeTabella &tabella, const QVariantList &elementi);

// The stored display property of a column added by AggiungiCampo ("Format", "DecimalPlaces",
// "DisplayControl", "OrdinalPosition"); empty when not set.
QVariant ProprietaCampo(const db::Database &d, const NomeTabella &tabella, const QString &campo,
                        const QString &proprieta);
