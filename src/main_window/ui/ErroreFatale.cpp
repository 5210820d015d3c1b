/*
 * Ends the program after a start-up failure: it writes the log record, exports the settings, tells
 * the user how both went and exits without returning.
 */
#include "main_window/ui/ErroreFatale.h"

#include "foundation/ui/Messaggi.h"
#include "main_window/Avvio.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

void RegistraErroreFatale(StatoGlobale &g, const QString &strDescrizione, const QString &strEvento, qint32 lngRiga,
                          const QString &strDettaglio)
{
    // The failure may come before the folder is set; the default gives the writes below a place.
    if (g.strCartellaProgramma.isEmpty())
        g.strCartellaProgramma = CartellaProgrammaPredefinita(g);
    // Both files are written first, so that the warning says only what really was.
    avvio::EsitoScrittura registro, esportazione;
    registro.riuscita = avvio::ScriviRecordErroreFatale(g, QDateTime::currentDateTime(), strDescrizione, strEvento,
                                                        lngRiga, &registro.motivo, strDettaglio);
    esportazione.riuscita = avvio::EsportaImpostazioni(g, &esportazione.motivo);
    // With no log record, standard error still gets the description.
    if (!registro.riuscita)
        std::fprintf(stderr, "%s\n", strDescrizione.toLocal8Bit().constData());
    MsgAttenzione(avvio::TestoErroreFatale(g.bEdizioneUsura, strDescrizione, registro, esportazione,
                                           QFileInfo(g.PercorsoLogErrori()).absolutePath()));
    // _Exit runs no destructors or exit handlers and need not flush streams, hence the explicit
    // flush.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
