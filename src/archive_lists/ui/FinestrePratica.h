#pragma once

// The windows of case entry that the case lists open: the case header ("Dati della pratica"),
// the duplication options and the case window. The lists reach them only through these three
// functions, so that they run (and are tested) with stand-ins where a window has not been built.
//
// The program installs its real windows at start-up (RegistraComandiArchiveLists); a window
// left unset tells the user it is not yet available and answers as a cancel would.

#include <QString>
#include <functional>

class QWidget;

namespace archive_lists {

// How the header opens.
struct RichiestaTestata
{
    QString strStato;                 // "Nuovo", "Modifica", "Duplica"
    QString strChiavePratica;         // "Modifica", "Duplica": the case to load
    int intOpzioniDuplicazione = 0;   // "Duplica": 0 the same number, 1 a new one
    bool bStampaDirettamente = false; // the header confirms itself once shown (direct print)
    // "Nuovo": what the number, year and progressive boxes show at first (empty: nothing).
    QString txtNumero;
    QString txtAnno;
    QString txtProgressivo;
};

// How it closed. Every way out but a confirmation answers "Annulla" (the title-bar box too).
struct RispostaTestata
{
    QString strAzione;        // "OK" or "Annulla"
    QString strChiavePratica; // after "OK": the key of the case the case window opens
    bool ok() const { return strAzione == QStringLiteral("OK"); }
};

struct FinestrePratica
{
    // DatiTestataPratica, modal. After "OK" the open case (PraticaCorrente) holds the identity of
    // the case confirmed.
    std::function<RispostaTestata(const RichiestaTestata &richiesta, QWidget *parent)> Testata;
    // OpzioniDuplicazione, modal: 0, 1, or -1 when cancelled.
    std::function<int(QWidget *parent)> OpzioniDuplicazione;
    // DatiPratica, modal: "Nuovo", "Modifica" or "Duplica" on the case with that key;
    // bStampaDirettamente replays the legal data and the calculation and opens the prints.
    std::function<void(const QString &strStato, const QString &strChiavePratica, bool bStampaDirettamente,
                       QWidget *parent)>
        DatiPratica;
};

// The windows in use: each member set, or the not-yet-available notice.
FinestrePratica FinestreCorrenti();
// Sets the members that are not empty; the others keep what was set before.
void ImpostaFinestrePratica(const FinestrePratica &finestre);
// Back to none at all (tests).
void AzzeraFinestrePratica();

// Puts stand-ins in place for a scope (tests), then the windows that were there before.
class AmbitoFinestrePratica
{
public:
    explicit AmbitoFinestrePratica(const FinestrePratica &finestre);
    ~AmbitoFinestrePratica();
    AmbitoFinestrePratica(const AmbitoFinestrePratica &) = delete;
    AmbitoFinestrePratica &operator=(const AmbitoFinestrePratica &) = delete;

private:
    FinestrePratica m_precedenti;
};

} // namespace archive_lists
