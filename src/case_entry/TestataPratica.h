#pragma once

// The header of a case ("Dati della pratica"): number, year, progressive, parties and
// description, in one of three modes. "Nuovo" inserts a new Dati row, "Modifica" changes the
// parties and description of an existing one, "Duplica" copies a whole case (its Dati row and its
// RaccoltaInformazioni, ScalTot and Scaglioni rows) under the same number with the next
// progressive, or under a new number. The dialog DatiTestataPratica only shows the boxes and
// passes their texts here.
//
// The case key Chiave: the number padded with "0" to 7 digits, the four digits of the year, the
// progressive padded to 4 (15/2009-2 is "000001520090002").
//
// Numbering: the number proposed for a new case is the latest case's number + 1 in the latest
// year present, whatever the calendar year; the progressive of a same-number copy is the highest
// of that number and year + 1. A number and year (and progressive) held by a finished case in
// PraticheEsaurite is taken, as its movements stay under its key: never proposed nor accepted. Nothing is reserved: a number is taken only when its row is
// inserted, and the test that it is free runs in the same transaction as the insert. A number
// this header proposed that another station has taken meanwhile is not "already inserted" to the
// user, who never typed it: the next free number is proposed in its place, with the reason.
//
// Every write is one db::Transaction: the insert with its existence test; the update; the whole
// copy (a failure anywhere leaves none of it). Database failures are thrown as db::Error (or
// Errore for a case that is no longer there) for the dialog to show; the archive is then as it
// was.

#include "foundation/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace case_entry {

enum class ModoTestata { Nuovo, Modifica, Duplica };
// "Nuovo", "Modifica", "Duplica"; nothing for any other text.
std::optional<ModoTestata> ModoDaStato(const QString &strStato);

// The dialog's boxes, as texts.
struct CaselleTestata
{
    QString txtNumero;
    QString txtAnno;
    QString txtProgressivo = QStringLiteral("1");
    QString txtCreditore;
    QString txtDebitore;
    QString txtCausaleCredito;
    bool operator==(const CaselleTestata &) const = default;
};

// Longest texts of the boxes.
inline constexpr int kLunghezzaNumero = 7;
inline constexpr int kLunghezzaAnno = 4;
inline constexpr int kLunghezzaProgressivo = 4;
inline constexpr int kLunghezzaCreditore = 30;
inline constexpr int kLunghezzaDebitore = 30;
inline constexpr int kLunghezzaCausale = 45;

enum class CasellaTestata { Numero, Anno, Creditore, Debitore, Causale };

// How the dialog opens.
struct AperturaTestata
{
    QString caption;
    CaselleTestata caselle;
    bool numeroAnnoSolaLettura = false; // number and year shown read-only (grey)
    bool progressivoVisibile = false;   // the progressive box and "--" shown
    // The display-currency flag bValutaEuro the opening sets (to the row's Euro), if any.
    std::optional<bool> bValutaEuro;
};

// The outcome of leaving a box or of a refused confirmation: a message to show (MsgAttenzione),
// the box that takes the focus back, and whether the boxes changed.
struct AvvisoTestata
{
    QString messaggio;                   // empty: nothing to show
    std::optional<CasellaTestata> fuoco; // where the focus goes back
    bool operator==(const AvvisoTestata &) const = default;
};

// A confirmed header: what the opener writes into PraticaCorrente and its own members.
struct TestataConfermata
{
    QString strChiavePratica;  // the key of the case the case window opens
    qint32 Numero = 0;
    int Anno = 0;
    int ProgressivoPratica = 0;
    QString Creditore;
    QString Debitore;
    QString Causale;
    bool CalcoloTassoUsura = false;    // PraticaCorrente.CalcoloTassoUsura and bCalcoloTassoUsura
    std::optional<bool> bValutaEuro;   // the display-currency flag, when the confirmation sets it
};

struct EsitoConferma
{
    std::optional<TestataConfermata> confermata; // set: "OK", the dialog closes
    AvvisoTestata rifiuto;                               // otherwise: the refusal to show, dialog open
    // Otherwise, when set: another station changed the case since the dialog read it. Asked Yes
    // and No, No preselected; Yes confirms again with bSovrascrivi, No leaves the dialog open.
    QString domanda;
};

// Texts shown to the user.
inline const QString kMsgPraticaGiaInserita = QStringLiteral("Pratica già inserita");
// The number and year of a finished case (PraticheEsaurite), whose movements stay under its key.
inline const QString kMsgPraticaEsaurita = QStringLiteral("Pratica già inserita tra le pratiche esaurite");
inline const QString kMsgSoloCifre = QStringLiteral("Il numero e l'anno della pratica devono contenere solo cifre");
inline const QString kMsgNumeroFuoriIntervallo =
    QStringLiteral("Il numero della pratica deve essere compreso tra 1 e 9999999");
inline const QString kMsgAnnoQuattroCifre = QStringLiteral("L'anno della pratica deve essere di quattro cifre");
// The proposed number 12/2009 taken by another station meanwhile, 13/2009 proposed instead.
QString MsgNumeroPropostoOccupato(const QString &preso, const QString &proposto);

// The 15-character key of number, year and progressive texts (digits only).
QString ChiaveDaCaselle(const QString &numero, const QString &anno, const QString &progressivo);

// The case's rate brackets of one side (Scaglioni rows of the key, TassoDebitore as given).
int ContaScaglioniPratica(const db::Database &archivio, const QString &chiave, bool debitore);

class TestataPratica
{
public:
    // oggi: today's date (the current year of the proposals and the year completion); adesso:
    // the UltimaModifica written (invalid: the current time when written).
    TestataPratica(db::Database archivio, ModoTestata modo, QDate oggi = QDate::currentDate(), QDateTime adesso = {});

    ModoTestata modo() const { return m_modo; }

    // The opening of the dialog: "Modifica" and "Duplica" read the case of strChiavePratica
    // (Errore when it is not in the archive); intOpzioniDuplicazione 0 copies under the same number,
    // any other value under a new one. "Nuovo" keeps the boxes the opener wrote.
    AperturaTestata Apri(const QString &strChiavePratica, int intOpzioniDuplicazione, bool bCalcoloTassoUsura,
                         const CaselleTestata &preimpostate = {});

    // Leaving the number box: an empty one gets the proposed number and its year; a filled one,
    // with the year filled, is tested against the archive while a new number is asked for.
    AvvisoTestata LasciaNumero(CaselleTestata &c) const;
    // Leaving the year box: an empty one gets the current year, a short one is completed; then the
    // same test.
    AvvisoTestata LasciaAnno(CaselleTestata &c) const;

    // "&Avanti": writes the header (insert, update or copy) in one transaction. "Modifica" writes
    // only when a box differs from what the opening read, and then, over a case another station
    // changed since the opening, asks first (EsitoConferma::domanda) unless bSovrascrivi.
    EsitoConferma Conferma(CaselleTestata &c, bool bSovrascrivi = false);

private:
    bool nuovoNumero() const;
    AvvisoTestata controllaCifre(const CaselleTestata &c) const;
    AvvisoTestata esistenza(CaselleTestata &c) const;
    // The next free number and its year into the boxes, remembered as this header's proposal.
    void proponi(CaselleTestata &c) const;
    TestataConfermata conferma(const CaselleTestata &c, int progressivo) const;
    QDateTime adesso() const;

    db::Database m_db;
    ModoTestata m_modo;
    QDate m_oggi;
    QDateTime m_adesso;
    QString m_chiaveOrigine;   // the case opened ("Modifica") or copied ("Duplica")
    int m_intOpzioniDuplicazione = 0;
    bool m_bCalcoloTassoUsura = false;
    bool m_euroRiga = false;   // Euro of the row read at the opening ("Modifica")
    std::optional<QVariant> m_ultimaModificaLetta; // UltimaModifica read at the opening ("Modifica")
    std::optional<CaselleTestata> m_caselleLette;  // the boxes as the opening filled them ("Modifica")
    // The number and year this header last proposed (the user may have typed over them).
    mutable std::optional<std::pair<QString, QString>> m_proposta;
};

} // namespace case_entry
