#pragma once

#include "foundation/Globali.h"
#include "foundation_ui/FakeDesktop.h"
#include "support/TestSupport.h"

#include <ostream>

// A program state of its own in a temporary folder: data, resources and settings file.
struct StatoDiProva
{
    testsupport::TempFolder tmp;
    StatoGlobale g;

    explicit StatoDiProva(bool usura = false)
    {
        ImpostaEdizione(g, usura, QStringLiteral("1.2.2"));
        g.strCartellaProgramma = tmp.file(QStringLiteral("dati"));
        g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
        g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
    }
};
