#pragma once

// The merge of one saved case into the live archive: its Dati row, then its rows of ScalTot,
// Scaglioni and RaccoltaInformazioni. Each operation reads the saved copy only and writes the
// live archive only; it starts, commits and undoes no transaction and shows nothing. The restore
// that calls it holds the transaction, and a level of its own around each case, so a failed case
// is undone whole before it is tried again.
//
// Every column is written through CopiaCampo: a column the copy lacks takes a default, a column
// the live table lacks is passed over (error 3265), anything else fails the operation, which
// fails again as ErroreRipristino with the same number and description and its own name as the
// source ("AggiornaDati", "AggiungiScalTot", ...).
//
// Beyond the plain column copy the merges bring copies of older layouts to the current one, the
// way the start-up upgrade brings an older archive:
//  - Dati: a missing TassoDebitore means no debtor rate (1); a Yes/No TassoFisso(_Deb) becomes
//    1 (fixed) or 0 (variable); missing text rate codes come from the numeric ones; the implied
//    usury rate and the yield choices (CalcoloTassoUsura, TassoUsura, Rendistato,
//    Rendimento_BOT) are carried like every other column, so a case comes back as it was saved.
//  - Scaglioni from a copy that still has TassiDebitori: every filled bracket of a legacy row
//    (bracket 0 always) becomes one bracket over the case's whole period.
//  - An added case takes the saved child rows in place of whatever rows of no live case are
//    still filed under its key.

#include "archive/CopiaSalvata.h"

#include "foundation/db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace archive {

class ErroreRipristino : public std::runtime_error
{
public:
    ErroreRipristino(int numero, const QString &descrizione, const QString &origine);
    int numero() const { return m_numero; }
    QString descrizione() const { return m_descrizione; }
    QString origine() const { return m_origine; }

private:
    int m_numero;
    QString m_descrizione;
    QString m_origine;
};

// Error numbers of the failures the merges name.
inline constexpr int kErroreNessunRecordCorrente = 3021;
inline constexpr int kErroreValoreDuplicato = 3022;
inline constexpr int kErroreElementoNonTrovato = 3265;
inline constexpr int kErroreConversione = 3421;

// A live table's columns, and where each is by its upper-case name.
struct ColonneLive
{
    QString tabella;
    QList<db::Column> colonne;
    QHash<QString, int> posizione;
    explicit ColonneLive(const QList<db::Column> &c = {}, const QString &tabella = {});
};

// The row being written into a live table: the live columns and the values set so far.
class RigaLive
{
public:
    explicit RigaLive(const ColonneLive &colonne) : m_colonne(&colonne) {}
    // The live column's kind; throws db::Error 3265 when the live table has no such column.
    const db::Column &colonna(const QString &campo) const;
    // Every value but Null is taken to the column's kind (a Yes/No into a Byte column gives 1 or
    // 0); one that kind cannot hold ('molto' for an amount, "31/31/2031" for a date, 300 for a
    // Byte) throws db::Error 3421 naming the column, its table and the value.
    void imposta(const QString &campo, const QVariant &valore);
    // A column of this row's table, as colonna() answered it.
    void imposta(const db::Column &colonna, const QVariant &valore);
    const QStringList &campi() const { return m_campi; }
    const QVariantList &valori() const { return m_valori; }

private:
    const ColonneLive *m_colonne;
    QStringList m_campi;
    QVariantList m_valori;
};

// One column of the saved row into the live row. The copy has the column: its value (Null stays
// Null), taken to the live column's kind whatever kind the copy declares, since a copy's file does
// not hold its values to their declared kinds (a value that kind cannot hold fails with 3421). The
// copy lacks it: the default given, else by the live kind: "" for texts, 0 for numbers, False for
// Yes/No, Null for dates, nothing at all for other kinds.
void CopiaCampo(const QString &tabella, const QString &campo, const CopiaSalvata &copia, RigaLive &bersaglio,
                const db::Row &sorgente, const std::optional<QVariant> &predefinito = std::nullopt);

// What the merges of one restore share: the two archives, the live tables' columns (read once)
// and the clock for a copy without UltimaModifica.
class ContestoUnione
{
public:
    ContestoUnione(const db::Database &live, const CopiaSalvata &copia);
    const db::Database &live() const { return m_live; }
    const CopiaSalvata &copia() const { return m_copia; }
    const ColonneLive &colonneLive(const QString &tabella) const;
    // Now, to the second; a test may fix it.
    QDateTime adesso() const;
    void impostaAdesso(const QDateTime &t) { m_adesso = t; }
    // Whether the live table may hold rows under the key: the keys present when the restore
    // began (read once); a key met for the first time in this restore has none to delete.
    bool haRighe(const QString &tabella, const QString &chiave) const;

private:
    const db::Database &m_live;
    const CopiaSalvata &m_copia;
    mutable QHash<QString, ColonneLive> m_colonne;
    mutable QHash<QString, QSet<QString>> m_chiavi;
    QDateTime m_adesso;
};

// The case row. AggiornaDati rewrites the live row with the saved row's primary key (3021 when
// there is none); AggiungiDati adds the saved row (3022 when its key is taken).
void AggiornaDati(const ContestoUnione &c, const CasoSalvato &caso);
void AggiungiDati(const ContestoUnione &c, const CasoSalvato &caso);
// The child rows: the live rows of the key go, the saved ones come.
void AggiornaScalTot(const ContestoUnione &c, const CasoSalvato &caso);
void AggiungiScalTot(const ContestoUnione &c, const CasoSalvato &caso);
// With neither Scaglioni nor TassiDebitori in the copy, the live brackets of the key stay.
void AggiornaScaglioni(const ContestoUnione &c, const CasoSalvato &caso);
void AggiungiScaglioni(const ContestoUnione &c, const CasoSalvato &caso);
void AggiornaRaccoltaInformazioni(const ContestoUnione &c, const CasoSalvato &caso);
void AggiungiRaccoltaInformazioni(const ContestoUnione &c, const CasoSalvato &caso);

// The Dati columns a merge writes, in their order.
const QStringList &ColonneUnioneDati();

} // namespace archive
