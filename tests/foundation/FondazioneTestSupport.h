#pragma once

#include "foundation/Globali.h"
#include "support/TestSupport.h"

#include <QDir>

// A program state of its own: data, resources and settings in a fresh folder.
struct StatoDiProva
{
    testsupport::TempFolder tmp;
    StatoGlobale g;

    explicit StatoDiProva(bool usura = true)
    {
        ImpostaEdizione(g, usura, QStringLiteral("1.2.2"));
        g.strCartellaProgramma = tmp.file(QStringLiteral("dati"));
        g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
        g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
    }
};
