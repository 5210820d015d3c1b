#pragma once

// The definitions of every table the program knows, as a new archive has them. Internal to the
// schema library.

#include "foundation/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace schema::detail {

struct DefinizioneColonna
{
    QString nome;
    db::ColumnType tipo;
    int dimensione = 0;   // Text only
    QString defaultSql;   // the DEFAULT clause's literal, empty for none
};

struct DefinizioneTabella
{
    QString nome;
    QList<DefinizioneColonna> colonne;
    // Column lists of the table's unique keys; index names are "<table>_PrimaryKey" (SQLite
    // index names are global to a file).
    QStringList chiavePrimaria;

    QStringList nomiColonne() const;
};

// "CREATE TABLE ..." and the key's "CREATE UNIQUE INDEX ..." (one statement per entry).
QStringList istruzioniCreazione(const DefinizioneTabella &t, const QString &schemaName = {});

// The case tables (Dati, PraticheEsaurite, ScalTot, Scaglioni, RaccoltaInformazioni) are read
// and cleared by case key: each has an index on Chiave, "<table>_Chiave", made with the table
// (istruzioniCreazione) and by the start-up for an older archive, with this one statement.
bool ConIndiceChiave(const QString &tabella);
QString IstruzioneIndiceChiave(const QString &tabella, const QString &schemaName = {});
QString definizioneColonnaSql(const DefinizioneColonna &c);

const DefinizioneTabella &tabellaDati();
DefinizioneTabella tabellaPraticheEsaurite();
DefinizioneTabella tabellaRigaScalare(const QString &nome);
const DefinizioneTabella &tabellaScaglioni();
const DefinizioneTabella &tabellaRendimenti(const QString &nome); // Rendistato / Rendimento_BOT
const DefinizioneTabella &tabellaTassiDebitori();
const DefinizioneTabella &tabellaRaccoltaInformazioni();
const DefinizioneTabella &tabellaPreferenze();
const DefinizioneTabella &tabellaCoefficienti();

// Every table of a new archive in creation order, except the four of CreaTabella.
QList<DefinizioneTabella> tabelleArchivio();
QString istruzioneVistaTassiSoglia();

} // namespace schema::detail
