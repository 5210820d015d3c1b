#pragma once

// The Word exports of the reference tables, over the shared export protocol
// (EseguiEsportazioneWord: presence test, new document from the template, header and footer,
// body, save, open). The bodies take the rows a list shows, never a window.
//
//  "Tassi.dot" / "Rendistato.dot"  one statutory table: the kind's name in capitals at the bookmark
//                                  "tasso" (with the kind's legal note after it, for the all-rates
//                                  view), the rows from the first cell of the table at "inizio"
//                                  (plain: date, rate "##0.000", description; yield: date, gross,
//                                  tax, net). The key column is never written.
//  "Vadez.dot"                     the usury averages of a quarter: its first and last day at the
//                                  first two "_" placeholders, the rows from the cell holding the
//                                  third (category when it changes, band, average as a plain
//                                  number, threshold). No empty row closes a quarter's table.

#include "foundation/word/AutomazioneWord.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rate_tables {

// The page header and footer texts every export writes.
struct TestiPaginaWord
{
    QString strIntestazione; // TestoIntestazioneWord
    QString strPiePagina;    // TestoPiePaginaWord
};

QString ModelloWordTassi(const TipoTasso &tipo); // "Rendistato.dot" or "Tassi.dot"

// With strNormativa the title is followed by two new paragraphs and the note, plain, left-aligned,
// Arial 10.
void CorpoWordTassi(AutomazioneWord &word, const TipoTasso &tipo, const QList<RigaTasso> &tassi,
                    const QList<RigaRendimento> &rendimenti, const std::optional<QString> &strNormativa = std::nullopt);
EsitoEsportazioneWord EsportaTassiWord(AutomazioneWord &word, const TestiPaginaWord &pagina, const TipoTasso &tipo,
                                       const QList<RigaTasso> &tassi, const QList<RigaRendimento> &rendimenti,
                                       const std::optional<QString> &strNormativa = std::nullopt);

// The rows of each quarter, in list order: a new group starts where PeriodoDal or PeriodoAl changes.
QList<QList<RigaUsura>> RaggruppaPerTrimestre(const QList<RigaUsura> &righe);

// Types one quarter at the next three "_" placeholders after the cursor.
void ScriviTrimestreWord(AutomazioneWord &word, const QList<RigaUsura> &righe, const QString &strSimboloEuro);

// The export of the usury list: a document per quarter. One quarter's document is saved and
// opened as any export; several go, each named "Tassi di usura dd-mm-yyyy - dd-mm-yyyy.docx",
// into one new folder "Tassi di usura ddmmyyyyhhnn" of the documents folder, which is opened
// once at the end. A failure removes that folder and what it held, so an export either delivers
// every quarter or nothing. No rows: no document.
struct EsitoUsuraWord
{
    EsitoEsportazioneWord::Stato stato = EsitoEsportazioneWord::Stato::Completata;
    QString strMessaggio;
    QStringList documenti;
    QString strCartella; // several quarters: the folder opened
};
EsitoUsuraWord EsportaUsuraPerTrimestre(const ImpostazioniWord &impostazioni, const TestiPaginaWord &pagina,
                                        const QList<RigaUsura> &righe, const QString &strSimboloEuro,
                                        const QDateTime &adesso = QDateTime::currentDateTime());

// The export of the usury view: one document, the first quarter on the template's own page, each
// further one after a page break from the AutoText entry "tabella". No rows: the document keeps
// its placeholders.
EsitoEsportazioneWord EsportaUsuraInUnDocumento(AutomazioneWord &word, const TestiPaginaWord &pagina,
                                                const QList<RigaUsura> &righe, const QString &strSimboloEuro);

} // namespace rate_tables
