#pragma once

// The print-preview windows of the program: one AnteprimaProspetto each, told apart by caption,
// the prefix of the saved file's name, the manual topic of F1, how they print, and where their
// builder puts the page frame. Openers and builders read them here, so that the values live in
// one table.

#include "foundation/report/Document.h"

#include <QList>
#include <QString>
#include <optional>

namespace report {

struct IstanzaAnteprima
{
    QString strNome;     // the window's name, also its section in "Finestre.ini"
    QString strCaption;  // the caption, or its fixed beginning when bCaptionDaCompletare
    // StampaTassi and StampaIndiciISTAT end their caption with the name of the rate kind or of
    // the index series, which the opener appends.
    bool bCaptionDaCompletare = false;
    QString strPrefisso; // of the proposed file name: prefix + "ddmmyyyyhhnn"
    int intArgomentoGuida = 0; // manual topic of F1; 0: F1 does nothing
    bool bStampaIntervallo = false; // prints the pages chosen in the printer dialog
    bool bSenzaTastiAccesso = false; // print and copy buttons without access keys
    const char *footerY = "28.45cm"; // the page frame's bottom line
    double labelRightMm = 190;      // where "Pagina p di n" ends
};

// Every instance, in the order of the program's table of preview windows.
const QList<IstanzaAnteprima> &istanzeAnteprima();
std::optional<IstanzaAnteprima> istanzaAnteprima(const QString &strNome);

// The frame of that instance's pages, with the title line and the user line given.
PageFrame corniceIstanza(const IstanzaAnteprima &istanza, const QString &titolo,
                         const QString &rigaUtente);

} // namespace report
