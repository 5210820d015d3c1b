// The index of the rates in force answers as the scans of the ledger do, on ledgers mixing user
// and generated rows of both sides, capitalisation rows, empty rates and several rows a day.

#include "ConteggioFixture.h"

#include "ledger/IndiceTassiScal.h"
#include "ledger/TassiScal.h"

#include <gtest/gtest.h>

#include <random>

using namespace ledger;
using namespace conteggiotest;

namespace {

TEST(IndiceTassiScal, AnswersAsTheScans)
{
    std::mt19937 caso(20240611); // fixed seed: the same ledgers every run
    for (int prova = 0; prova < 50; ++prova) {
        Scal scal;
        const int righe = 1 + int(caso() % 60);
        for (int i = 0; i < righe; ++i) {
            RigaScalare r;
            r.Data = d("01-01-2020").addDays(int(caso() % 40));
            r.TassoAuto = caso() % 2;
            r.TassoDebitore = caso() % 2;
            if (caso() % 5)
                r.Tasso = float(caso() % 100) / 8;
            if (caso() % 5)
                r.Tasso_Deb = float(caso() % 100) / 8;
            if (caso() % 6 == 0)
                r.Causale = QStringLiteral("capitalizzazione al 31-01-2020");
            scal.push_back(r);
        }
        const IndiceTassiScal indice(scal);
        for (int g = -1; g <= 41; ++g) {
            const QDate data = d("01-01-2020").addDays(g);
            for (double capitale : {-100.0, 0.0, 100.0}) {
                const num::Currency c = num::Currency::fromDouble(capitale);
                ASSERT_EQ(indice.UltimoTassoScal(data, c), UltimoTassoScal(scal, data, c))
                    << prova << " " << g << " " << capitale;
            }
            ASSERT_EQ(indice.UltimoTassoDebitoreScal(data), UltimoTassoDebitoreScal(scal, data)) << prova << " " << g;
        }
    }
}

} // namespace
