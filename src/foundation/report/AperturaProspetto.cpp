/*
 * Each report type maps to a plain record of opening settings, which is then played onto a
 * Document in a fixed order. The same record is used again at the end, when cornice() takes its
 * istanza name to look up the footer values of the page frame. Between the two, the case reports
 * print a heading whose warning depends on comparing dates with the limit of the tables. Nothing
 * is kept between calls: all state lives in the record and in the Document passed in.
 */
#include "foundation/report/AperturaProspetto.h"

#include "foundation/report/IstanzeAnteprima.h"

namespace report {

AperturaProspetto aperturaProspetto(Prospetto prospetto)
{
    // Starts from the member defaults, so each case lists just what differs. Riepilogo, for
    // instance, keeps the 15 mm side margins, size 10 and "StampaRiepilogo".
    AperturaProspetto a;
    switch (prospetto) {
    case Prospetto::Riepilogo:
        a.y = "25mm";
        a.x = "15mm";
        break;
    case Prospetto::Sintetico:
    case Prospetto::SinteticoConUsura:
        // The usury variant sets the orientation but not the paper, which stays the default A4.
        a.bCartaA4 = prospetto == Prospetto::Sintetico;
        a.orientamento = Orientation::Portrait;
        a.margineSinistro = a.margineDestro = "10mm";
        a.y = "25mm";
        a.x = "10mm";
        a.istanza = prospetto == Prospetto::Sintetico ? "StampaSintetica" : "StampaSinteticaConUsura";
        break;
    case Prospetto::Analitico:
        a.bCartaA4 = true;
        a.orientamento = Orientation::Portrait;
        a.margineAlto = a.margineBasso = "15mm";
        a.y = "15mm";
        a.x = "15mm";
        a.dimensione = 8;
        a.bDimensioneDopoPosizione = true;
        a.allineamento = TextAlign::LeftTop;
        a.istanza = "StampaAnalitica";
        break;
    case Prospetto::ElencoTassi:
        a.margineSinistro = a.margineDestro = "20mm";
        a.y = "25mm";
        a.dimensione = 12;
        a.allineamento = TextAlign::Center;
        a.istanza = "StampaTassi";
        break;
    case Prospetto::ElencoIndici:
        a.margineSinistro = a.margineDestro = "10mm";
        a.y = "20mm";
        a.dimensione = 12;
        a.allineamento = TextAlign::Center;
        a.istanza = "StampaIndiciISTAT";
        break;
    }
    return a;
}

void apriProspetto(Document &doc, const AperturaProspetto &a)
{
    if (a.bCartaA4)
        doc.setPaperSize(PaperSize::A4);
    // Orientation has to precede startDoc(), because the first page takes its size there and keeps
    // it.
    if (a.orientamento)
        doc.setOrientation(*a.orientamento);
    doc.startDoc();
    doc.setFontName(QStringLiteral("Arial"));
    if (!a.bDimensioneDopoPosizione)
        doc.setFontSize(a.dimensione);
    doc.setMarginLeft(a.margineSinistro);
    doc.setMarginRight(a.margineDestro);
    doc.setMarginTop(a.margineAlto);
    doc.setMarginBottom(a.margineBasso);
    doc.setHeaderDistance("12.5mm");
    doc.setFooterDistance("12.5mm");
    // The position comes after the margins so that it overrides the start they give. ElencoTassi
    // sets y alone: it starts 25 mm down, at its 20 mm left margin.
    if (a.y)
        doc.setCurrentY(a.y);
    if (a.x)
        doc.setCurrentX(a.x);
    if (a.bDimensioneDopoPosizione)
        doc.setFontSize(a.dimensione);
    doc.setTextAlign(a.allineamento);
}

bool IndiciNonAggiornati(const QDate &dataInizio, const QDate &dataFine, const QDate &oggi,
                         const QDate &datDataLimite)
{
    // The limit day itself is still covered: with a limit of 31 March, 31 March gives false and 1
    // April gives true.
    const auto oltre = [&datDataLimite](const QDate &d) { return d.isValid() && d > datDataLimite; };
    return oltre(dataInizio) || oltre(dataFine) || oltre(oggi);
}

void intestazioneCaso(Document &doc, const QString &testoRiepilogoPratica, bool bNonAggiornati,
                      const QStringList &noteTabelle)
{
    doc.paragraph(testoRiepilogoPratica);
    doc.setSpaceAfter("5mm");
    if (bNonAggiornati) {
        doc.setFontBold(true);
        doc.paragraph(QString::fromUtf8(kAvvisoIndiciNonAggiornati));
        doc.setFontBold(false);
    }
    if (!noteTabelle.isEmpty()) {
        doc.setFontBold(true);
        for (const QString &nota : noteTabelle)
            doc.paragraph(nota);
        doc.setFontBold(false);
    }
    doc.setSpaceAfter("0mm");
    doc.paragraph(QString());
    doc.setSpaceAfter("0mm");
}

PageFrame cornice(const AperturaProspetto &apertura, const QString &titolo,
                  const QString &rigaUtente)
{
    // An unknown name yields no values, and the frame is then built from a default
    // IstanzaAnteprima.
    const std::optional<IstanzaAnteprima> istanza = istanzaAnteprima(QString::fromLatin1(apertura.istanza));
    return corniceIstanza(istanza ? *istanza : IstanzaAnteprima{}, titolo, rigaUtente);
}

} // namespace report
