#pragma once

// What the printed reports share before and after their own content: the opening settings of
// the document, the case heading of the four case reports, and the values of their page frame.
// A builder calls apriProspetto(), writes its content (the case reports after intestazioneCaso()),
// then Document::drawPageFrame(cornice(...)).

#include "foundation/report/Document.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace report {

enum class Prospetto {
    Riepilogo,         // case summary
    Sintetico,         // concise case report
    SinteticoConUsura, // concise case report with the usury thresholds
    Analitico,         // analytic case report
    ElencoTassi,       // printed rate list
    ElencoIndici,      // printed index list
};

struct AperturaProspetto
{
    bool bCartaA4 = false;                     // paper set to A4 before the start
    std::optional<Orientation> orientamento;   // set before the start when given
    const char *margineSinistro = "15mm";
    const char *margineDestro = "15mm";
    const char *margineAlto = "20mm";
    const char *margineBasso = "20mm";
    const char *y = nullptr; // first position, when given
    const char *x = nullptr;
    double dimensione = 10;  // heading size; the analytic report sets it after the position
    bool bDimensioneDopoPosizione = false;
    TextAlign allineamento = TextAlign::Left;
    // The preview window that shows the report: its page frame values are kept there only.
    const char *istanza = "StampaRiepilogo";
};

AperturaProspetto aperturaProspetto(Prospetto prospetto);

// Paper and orientation where given, start, font "Arial" and size, margins left, right, top,
// bottom, header and footer distance "12.5mm", position y then x, alignment.
void apriProspetto(Document &doc, const AperturaProspetto &apertura);

// True when any of the case's dates or today is later than the last date the rate and index
// tables cover: the reports then warn that their figures are not up to date. A null case date
// counts as not later.
bool IndiciNonAggiornati(const QDate &dataInizio, const QDate &dataFine, const QDate &oggi,
                         const QDate &datDataLimite);

// The case heading: the case summary (lines joined by CR LF) as one paragraph; 5 mm after each
// paragraph; the bold warning "N.B.: Indici ISTAT e tassi non aggiornati alla data del
// conteggio" when asked, and the notes of the values the tables lacked for the case, each a bold
// paragraph after the warning; then no space after, an empty paragraph.
void intestazioneCaso(Document &doc, const QString &testoRiepilogoPratica, bool bNonAggiornati,
                      const QStringList &noteTabelle = {});

inline constexpr char kAvvisoIndiciNonAggiornati[] =
    "N.B.: Indici ISTAT e tassi non aggiornati alla data del conteggio";

// The report's page frame: title and version, the user's line, and the footer line and label end
// of its preview window.
PageFrame cornice(const AperturaProspetto &apertura, const QString &titolo,
                  const QString &rigaUtente);

} // namespace report
