/*
 * Builds the table of preview windows once, on first use, and answers from it. An opener finds its
 * entry by name through istanzaAnteprima, and a builder passes that entry to corniceIstanza to get
 * the page frame that belongs to it. An entry states only what differs from the defaults of
 * IstanzaAnteprima, so a change of those defaults reaches every entry that does not set the value
 * itself.
 */
#include "foundation/report/IstanzeAnteprima.h"

namespace report {

namespace {

IstanzaAnteprima istanza(const char *nome, const char *caption, const char *prefisso)
{
    IstanzaAnteprima i;
    i.strNome = QString::fromUtf8(nome);
    i.strCaption = QString::fromUtf8(caption);
    i.strPrefisso = QString::fromUtf8(prefisso);
    return i;
}

QList<IstanzaAnteprima> tabella()
{
    QList<IstanzaAnteprima> t;
    // emplace_back answers a reference into the list, and a later insertion may move the elements.
    // Each reference is therefore used up before the next entry is added, and new entries must
    // keep to that.
    auto &riepilogo = t.emplace_back(istanza("StampaRiepilogo", "Stampa del riepilogo", "Riepilogo "));
    riepilogo.intArgomentoGuida = 2297;

    // The three case reports put the bottom line at 28.5 cm and end the label at 185 mm.
    auto &sintetica = t.emplace_back(istanza("StampaSintetica", "Stampa del prospetto sintetico",
                                             "Stampa sintetica "));
    sintetica.intArgomentoGuida = 2298;
    sintetica.footerY = "28.5cm";
    sintetica.labelRightMm = 185;
    // Shares caption and file prefix with StampaSintetica; only the name tells them apart in a
    // search. It sets no manual topic, so that stays 0.
    auto &usura = t.emplace_back(istanza("StampaSinteticaConUsura", "Stampa del prospetto sintetico",
                                         "Stampa sintetica "));
    usura.footerY = "28.5cm";
    usura.labelRightMm = 185;
    auto &analitica = t.emplace_back(istanza("StampaAnalitica", "Stampa del prospetto analitico",
                                             "Stampa analitica "));
    analitica.intArgomentoGuida = 2299;
    analitica.bStampaIntervallo = true;
    analitica.footerY = "28.5cm";
    analitica.labelRightMm = 185;

    auto &tassi = t.emplace_back(istanza("StampaTassi", "Stampa ", "Tassi "));
    tassi.bCaptionDaCompletare = true;
    tassi.labelRightMm = 180;
    // Landscape lists: the frame keeps the portrait line, which Document moves onto the page.
    t.emplace_back(istanza("StampaTassiUsura", "Stampa tassi di usura", "Tassi ")).labelRightMm = 277;
    auto &indici = t.emplace_back(istanza("StampaIndiciISTAT", "Stampa indice ISTAT - ", "Indici ISTAT "));
    indici.bCaptionDaCompletare = true;
    t.emplace_back(istanza("StampaEuribor", "Stampa Tasso Euribor", "Tassi ")).labelRightMm = 277;

    t << istanza("StampaRivalutazione", "Rivalutazione rapida (stampa)", "Rivalutazione ")
      << istanza("StampaRivalutazioneModale", "Rivalutazione rapida (stampa)", "Rivalutazione ")
      << istanza("StampaDevalutazione", "Devalutazione monetaria (stampa)", "Devalutazione ")
      << istanza("StampaDevalutazioneModale", "Devalutazione monetaria (stampa)", "Devalutazione ");
    t.emplace_back(istanza("StampaAmmortamento", "Ammortamento di mutuo a rata fissa (stampa)", "Ammortamento "))
        .bSenzaTastiAccesso = true;

    // The search-result list, which nothing opens yet.
    t << istanza("StampaRisultato", "Stampa risultato della ricerca", "Risultato selezione ");
    return t;
}

} // namespace

const QList<IstanzaAnteprima> &istanzeAnteprima()
{
    // Filled at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QList<IstanzaAnteprima> t = tabella();
    return t;
}

// Compares the whole name, upper and lower case included, and answers a copy of the entry; an
// unknown name gives nullopt, which the caller must check.
std::optional<IstanzaAnteprima> istanzaAnteprima(const QString &strNome)
{
    for (const IstanzaAnteprima &i : istanzeAnteprima())
        if (i.strNome == strNome)
            return i;
    return std::nullopt;
}

PageFrame corniceIstanza(const IstanzaAnteprima &istanza, const QString &titolo,
                         const QString &rigaUtente)
{
    PageFrame f;
    f.title = titolo;
    f.userLine = rigaUtente;
    // The entry keeps this measure as text, such as "28.5cm", and it becomes a Length here. Fields
    // of the frame not set in this function keep the defaults of PageFrame.
    f.footerY = istanza.footerY;
    f.labelRightMm = istanza.labelRightMm;
    return f;
}

} // namespace report
