/*
 * Checks how ledger rows are ordered, recognised by their description, skipped and turned into
 * column values. OrdinaScal leaves the ledger alone and returns row indexes, so the tests compare
 * either those indexes or the descriptions they lead to. Hand-made ledgers fix the expected order
 * for each purpose, and random ones then compare the same function with a stable sort on Precede.
 * The skip rule is tested apart, on single rows and the sign of the capital.
 */
#include "ledger/RigaScalare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace ledger;

namespace {

// Sets date, origin, amount and description; the rates and TassoDebitore stay at their defaults,
// and tests that sort on them fill them in afterwards.
RigaScalare riga(QDate data, bool auto_, std::optional<double> anticipoE, std::optional<QString> causale)
{
    RigaScalare r;
    r.Data = data;
    r.TassoAuto = auto_;
    r.AnticipoE = anticipoE;
    r.Causale = causale;
    return r;
}

// Follows the indexes back into the ledger, so a failure prints readable descriptions; a missing
// one appears as "<vuota>" and cannot pass for an empty text.
std::vector<QString> causali(const Scal &s, const std::vector<int> &ordine)
{
    std::vector<QString> out;
    for (int i : ordine)
        out.push_back(s[static_cast<size_t>(i)].Causale.value_or(QStringLiteral("<vuota>")));
    return out;
}

// Walk order: date, generated rows first, larger Euro amount first (empty after every amount),
// description without regard to case ("#" before letters, "zdata" last).
TEST(RigaScalare, OrdineDelConteggio)
{
    const QDate g(2010, 6, 30);
    Scal s = {
        riga(g, false, -1000.0, QStringLiteral("pagamento")),
        riga(g, true, std::nullopt, QStringLiteral("zdata finale del conteggio")),
        riga(g, false, 500.0, QStringLiteral("nuovo capitale")),
        riga(g, true, std::nullopt, QStringLiteral("Cambio tasso")),
        riga(g, true, std::nullopt, QStringLiteral("#01 tasso legale")),
        riga(g, true, std::nullopt, QStringLiteral("capitalizzazione al 30-06-2010")),
        riga(g.addDays(-1), false, std::nullopt, QStringLiteral("giorno prima")),
        riga(g, false, 0.0, QStringLiteral("senza movimento")),
        riga(g, false, std::nullopt, QStringLiteral("importo vuoto")),
    };
    // The earlier day wins over everything else, then the four generated rows follow by
    // description. The user rows go 500, 0, -1000, empty: an empty amount is not read as 0, which
    // would put it before the payment.
    const std::vector<QString> attese = {
        "giorno prima",  "#01 tasso legale",  "Cambio tasso",     "capitalizzazione al 30-06-2010",
        "zdata finale del conteggio", "nuovo capitale", "senza movimento", "pagamento", "importo vuoto"};
    EXPECT_EQ(causali(s, OrdinaScal(s, OrdineScal::Conteggio)), attese);
}

TEST(RigaScalare, OrdineDelRiportoCreditoriPrimaDeiDebitori)
{
    const QDate g(2010, 1, 1);
    Scal s(4);
    s[0] = riga(g, false, std::nullopt, QStringLiteral("utente"));
    // The debtor row stands before the creditor row in the ledger, so an order that ignored
    // TassoDebitore would leave them swapped.
    s[1] = riga(g, true, std::nullopt, QStringLiteral("debitore"));
    s[1].TassoDebitore = true;
    s[2] = riga(g, true, std::nullopt, QStringLiteral("creditore"));
    s[3] = riga(g.addDays(-5), false, std::nullopt, QStringLiteral("prima"));
    EXPECT_EQ(causali(s, OrdinaScal(s, OrdineScal::Riporto)),
              (std::vector<QString>{"prima", "creditore", "debitore", "utente"}));
}

TEST(RigaScalare, OrdineDelCompletamentoTassoVuotoInFondo)
{
    const QDate g(2010, 1, 1);
    Scal s(4);
    for (auto &r : s)
        r.Data = g;
    s[0].Tasso = 3.0f; s[0].Causale = QStringLiteral("b");
    s[1].Causale = QStringLiteral("vuoto");
    s[2].Tasso = 5.0f; s[2].Causale = QStringLiteral("c");
    s[3].Tasso = 3.0f; s[3].Causale = QStringLiteral("A");
    // Higher rates come first, 5 before 3, and the row without a rate goes last. The two rows at 3
    // are separated by description, which puts "A" ahead of "b" although it comes later in the
    // ledger.
    EXPECT_EQ(causali(s, OrdinaScal(s, OrdineScal::Completamento)),
              (std::vector<QString>{"c", "A", "b", "vuoto"}));
    // Same keys without Causale: ties keep the ledger order.
    EXPECT_EQ(OrdinaScal(s, OrdineScal::CaricamentoTassi), (std::vector<int>{2, 0, 3, 1}));
}

TEST(RigaScalare, NuoviCapitaliSoloImportiPositivi)
{
    Scal s = {
        riga(QDate(2010, 5, 1), false, 500.0, QStringLiteral("b")),
        riga(QDate(2010, 1, 1), false, 1000.0, QStringLiteral("a")),
        riga(QDate(2010, 2, 1), false, 0.0, QStringLiteral("zero")),
        riga(QDate(2010, 3, 1), false, -200.0, QStringLiteral("pagamento")),
        riga(QDate(2010, 4, 1), false, std::nullopt, QStringLiteral("vuoto")),
    };
    // This order filters as well as sorts: zero, negative and empty amounts are left out, and the
    // remaining two go by date, January before May. The result can therefore be shorter than the
    // ledger.
    EXPECT_EQ(OrdinaScal(s, OrdineScal::NuoviCapitali), (std::vector<int>{1, 0}));
}

TEST(RigaScalare, Marcatori)
{
    EXPECT_TRUE(EFinale(QStringLiteral("zdata finale del conteggio")));
    EXPECT_FALSE(EFinale(QStringLiteral("Zdata")));
    EXPECT_TRUE(ECapitalizzazione(QStringLiteral("capitalizzazione al 31-12-2010")));
    // This test wants the word at the start of the description, while ContieneCapitalizzazione
    // accepts it anywhere.
    EXPECT_FALSE(ECapitalizzazione(QStringLiteral("la capitalizzazione")));
    EXPECT_TRUE(ContieneCapitalizzazione(QStringLiteral("la capitalizzazione")));
    EXPECT_TRUE(ECambioTassoUsura(QStringLiteral("cambio tasso usura")));
    // A longer description that begins with the same words is not the marker, so text must not be
    // appended to a row that has to be recognised.
    EXPECT_FALSE(ECambioTassoUsura(QStringLiteral("cambio tasso usura al 12,6% dal 01-04-2010")));
    EXPECT_TRUE(EPrefissoCancelletto(QStringLiteral("#07tasso legale")));
    // One digit after the "#" is not enough; "#07" above has two.
    EXPECT_FALSE(EPrefissoCancelletto(QStringLiteral("#7 tasso")));
    EXPECT_FALSE(EFinale(std::nullopt));
}

TEST(RigaScalare, RegolaDiSalto)
{
    struct Caso { const char *nome; bool auto_; bool debitore; const char *causale; bool negativo; bool salta; };
    // The field negativo is the sign of the capital and salta the expected answer. A generated row
    // counts only on its own side: creditor rows drop out below zero, debtor rows at zero or
    // above. User, final and capitalisation rows stay whatever the sign.
    const Caso casi[] = {
        {"riga utente mai saltata", false, false, "pagamento", true, false},
        {"creditore con capitale negativo", true, false, "cambio tasso", true, true},
        {"creditore con capitale positivo o zero", true, false, "cambio tasso", false, false},
        {"debitore con capitale positivo o zero", true, true, "cambio tasso", false, true},
        {"debitore con capitale negativo", true, true, "cambio tasso", true, false},
        {"riga finale mai saltata", true, true, "zdata finale del conteggio", false, false},
        {"capitalizzazione mai saltata", true, false, "capitalizzazione al 30-06-2010", true, false},
    };
    for (const Caso &c : casi) {
        RigaScalare r;
        r.TassoAuto = c.auto_;
        r.TassoDebitore = c.debitore;
        r.Causale = QString::fromLatin1(c.causale);
        EXPECT_EQ(DaSaltare(r, c.negativo), c.salta) << c.nome;
    }
    // With a description such as "cambio tasso" this same row would be skipped, being a generated
    // creditor row met by a negative capital.
    RigaScalare senzaCausale;
    senzaCausale.TassoAuto = true;
    EXPECT_FALSE(DaSaltare(senzaCausale, true)) << "a missing value makes the row count as not skipped";
}

TEST(RigaScalare, ValoriRigaNell_OrdineDelleColonne)
{
    RigaScalare r;
    r.Tasso = 2.1f;
    r.Data = QDate(2010, 1, 2);
    r.Causale = QStringLiteral("x");
    r.TassoAuto = true;
    const QVariantList v = ValoriRiga(r);
    ASSERT_EQ(v.size(), 13);
    // Widening the float 2.1f to double keeps its binary value, 2.0999999046..., whereas a
    // conversion through decimal text would give 2.1 and fail here.
    EXPECT_DOUBLE_EQ(v[0].toDouble(), 2.0999999046325684); // the Single value
    // Unset optional fields must arrive as null variants, not as 0, so that empty and zero stay
    // distinct.
    EXPECT_TRUE(v[1].isNull());
    EXPECT_EQ(v[3].toDate(), QDate(2010, 1, 2));
    EXPECT_EQ(v[7].toString(), QStringLiteral("x"));
    EXPECT_TRUE(v[8].toBool());
    EXPECT_TRUE(v[6].isNull());
}

} // namespace

namespace {

// Random ledgers: few days or years apart (the orders count rows out by day when the days are
// close and sort them otherwise), null dates, ties on every key, both sides, empty values.
Scal scalCasuale(std::mt19937 &g, bool distanti)
{
    // "pagamento" and "Pagamento" differ only in case, which yields ties that a case-sensitive
    // comparison would break.
    static const char *const testi[] = {"pagamento", "Pagamento", "#02 tasso legale", "capitalizzazione al 31-03-2010",
                                        "decorre nuovo tasso", "zdata finale del conteggio", "cambio tasso usura"};
    Scal s;
    const int n = 1 + int(g() % 80);
    for (int i = 0; i < n; ++i) {
        RigaScalare r;
        // About one row in fifteen keeps a null date. The others fall within 12 days, or up to
        // 200,000 days either side of 2010 when distanti is set.
        if (g() % 15)
            r.Data = QDate(2010, 1, 1).addDays(distanti ? qint64(g() % 400000) - 200000 : qint64(g() % 12));
        r.TassoAuto = g() % 2;
        r.TassoDebitore = g() % 2;
        if (g() % 4)
            r.Tasso = float(g() % 4) / 2;
        if (g() % 4)
            r.Tasso_Deb = float(g() % 3);
        // The cast to int comes before the subtraction because the generator returns unsigned
        // numbers: 0 - 2 would wrap to a huge value instead of giving -200. Results run from -200
        // to 200 in steps of 100.
        if (g() % 3)
            r.AnticipoE = double(int(g() % 5) - 2) * 100;
        if (g() % 6)
            r.Causale = QString::fromUtf8(testi[g() % 7]);
        s.push_back(r);
    }
    return s;
}

} // namespace

// Every order is the stable sort of its comparison, as the engine's readers rely on; a sorted
// permutation is told from any other.
TEST(RigaScalare, OrdiniComeIlConfrontoStabile)
{
    // The fixed seed makes a failing prova repeatable with the same standard library. Ledgers and
    // shuffles draw from this one generator, so an added draw changes every ledger after it.
    std::mt19937 g(13);
    const OrdineScal ordini[] = {OrdineScal::Conteggio, OrdineScal::Riporto, OrdineScal::Completamento,
                                 OrdineScal::CaricamentoTassi, OrdineScal::NuoviCapitali};
    for (int prova = 0; prova < 400; ++prova) {
        const Scal s = scalCasuale(g, prova % 2 == 1);
        for (OrdineScal o : ordini) {
            std::vector<int> atteso;
            for (int i = 0; i < int(s.size()); ++i)
                if (o != OrdineScal::NuoviCapitali || (s[size_t(i)].AnticipoE && *s[size_t(i)].AnticipoE > 0))
                    atteso.push_back(i);
            // The indexes start in ascending order, so stability leaves tied rows in ledger order,
            // and exactly one permutation is correct.
            std::stable_sort(atteso.begin(), atteso.end(),
                             [&](int a, int b) { return Precede(o, s[size_t(a)], s[size_t(b)]); });
            ASSERT_EQ(OrdinaScal(s, o), atteso) << "prova " << prova << " ordine " << int(o);
            // Here atteso may lack rows, so it need not be a permutation of the whole ledger as
            // the checks below expect.
            if (o == OrdineScal::NuoviCapitali)
                continue;
            EXPECT_TRUE(OrdinataScal(s, atteso, o));
            std::vector<int> altro = atteso;
            std::shuffle(altro.begin(), altro.end(), g);
            // A shuffle can return the order it was given, as it must with a single row, so the
            // answer is compared with equality rather than expected false. Swapping two tied rows
            // also counts as unsorted.
            EXPECT_EQ(OrdinataScal(s, altro, o), altro == atteso) << "prova " << prova;
        }
    }
}
