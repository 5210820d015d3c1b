#pragma once

// Preferences shared by every user of an archive (the one-row table Preferenze) and the per-user
// settings read beside them: the date of the last index update and the registered user.

#include "foundation/Globali.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

// The column's value in the first row of Preferenze, exactly as stored (a Null comes back as
// ValoreNull(), an empty text as the empty text); the default only when the table has no row.
// Column names are matched without regard to case against the table's own columns; a name the
// table lacks throws db::Error (3265) — when there is a row to read it from.
QVariant LeggiPreferenza(const db::Database &archivio, const QString &campo, const QVariant &predefinito);
QVariant LeggiPreferenza(const QString &campo, const QVariant &predefinito);

// Stores the value, converted to the column's kind, in the first row. Throws db::Error for an
// unknown column (3265) or a table without a row (3021, nothing written), Errore (13) for a
// value the column cannot hold.
void ScriviPreferenza(const db::Database &archivio, const QString &campo, const QVariant &valore);
void ScriviPreferenza(const QString &campo, const QVariant &valore);
// Several values, as ScriviPreferenza, in one transaction: all of them are stored or none.
void ScriviPreferenze(const db::Database &archivio, const QList<QPair<QString, QVariant>> &valori);

// Aggiornamento/"Indici", or "??-??-????" when absent or empty.
QString DataAggiornamentoIndici(const StatoGlobale &g);
QString DataAggiornamentoIndici();

struct IdentitaUtente
{
    QString Nome;
    QString Società;

    bool operator==(const IdentitaUtente &) const = default;
};

// Turns the stored form of a settings text back into clear text.
using Decodifica = std::function<QString(const QString &)>;

// Utente/"Nome" and Utente/"Società", each decoded when not empty; an absent one stays empty
// and the decoder is not called for it.
IdentitaUtente LeggiUtente(const StatoGlobale &g, const Decodifica &decodifica);
// The same with the settings text encoding (num::DecodificaTesto).
IdentitaUtente LeggiUtente(const StatoGlobale &g);
IdentitaUtente LeggiUtente();
