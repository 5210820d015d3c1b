#include "main_window/ui/ErroreFatale.h"

#include "foundation/ui/Messaggi.h"
#include "main_window/Avvio.h"

#include <QDateTime>
#include <cstdio>
#include <cstdlib>

void RegistraErroreFatale(StatoGlobale &g, const QString &strDescrizione, const QString &strEvento, qint32 lngRiga)
{
    if (g.strCartellaProgramma.isEmpty())
        g.strCartellaProgramma = CartellaProgrammaPredefinita(g);
    const bool registrato =
        avvio::ScriviRecordErroreFatale(g, QDateTime::currentDateTime(), strDescrizione, strEvento, lngRiga);
    avvio::EsportaImpostazioni(g);
    if (!registrato)
        std::fprintf(stderr, "%s\n", strDescrizione.toLocal8Bit().constData());
    MsgAttenzione(avvio::TestoErroreFatale(g.bEdizioneUsura));
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
