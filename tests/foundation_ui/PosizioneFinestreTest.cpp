/*
 * Checks how window placements are kept in Finestre.ini: saved, read back, judged fit for
 * reopening and rescaled when the desktop changes size. Each window has its own section, which
 * SalvaPosizioneFinestra writes and LeggiPosizioneFinestra reads key by key.
 * PosizioneDaRipristinare turns a section into a placement or nothing, and RiscalaFinestre
 * rewrites the sizes and positions in place. The file tests use a temporary folder as the program
 * folder; the last test is plain arithmetic on twips.
 */
#include "foundation/Globali.h"
#include "foundation/PosizioneFinestre.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

TEST(PosizioneFinestre, SaveWritesTheFiveKeysInOrder)
{
    TempFolder dir;
    // The values run width, height, top, left, state. Top comes before left, so swapping them
    // would still compile.
    ASSERT_TRUE(SalvaPosizioneFinestra(dir.path(), "Cal", {7680, 5760, 1500, 3000, kFinestraIngrandita}));
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=2\n");
    // A second save of the same window rewrites its section, it does not add one.
    ASSERT_TRUE(SalvaPosizioneFinestra(dir.path(), "Cal", {1, 2, 3, 4, kFinestraNormale}));
    EXPECT_EQ(readFile(dir.file("Finestre.ini")), "[Cal]\nWidth=1\nHeight=2\nTop=3\nLeft=4\nWindowState=0\n");
}

// -1 stands for each kind of failure: no file, section or key, an empty value or text that is no
// number. Other negative numbers are real positions, such as -120, so a test for "below zero"
// would reject windows placed off the left edge.
TEST(PosizioneFinestre, ReadGivesMinusOneWhenNothingUsableIsStored)
{
    TempFolder dir;
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Cal", "Width"), -1) << "no file";
    writeFile(dir.file("Finestre.ini"), "[Cal]\nWidth=7680\nHeight=abc\nTop=\nLeft=-120\n");
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Cal", "Width"), 7680);
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Cal", "Left"), -120);
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Cal", "Height"), -1) << "not a number";
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Cal", "Top"), -1) << "empty";
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Cal", "WindowState"), -1) << "missing key";
    EXPECT_EQ(LeggiPosizioneFinestra(dir.path(), "Altra", "Width"), -1) << "missing section";
}

struct RestoreCase
{
    const char *name;
    bool bMemorizzaFinestre;
    const char *file; // nullptr: no file
    std::optional<PosizioneFinestra> expected;
};

// A placement comes back only if it is complete and usable. In these cases the state must be 0 or
// 2, the size must be above zero, and the position may be negative. One bad or missing key
// discards the whole section: without Top, the stored width is not used either. A decimal comma is
// read as a decimal point, so "7680,5" gives 7680.5.
const RestoreCase kRestoreCases[] = {
    {"never closed", true, nullptr, std::nullopt},
    {"normal", true, "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=0\n",
     PosizioneFinestra{7680, 5760, 1500, 3000, 0}},
    {"maximised reopens maximised", true, "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=2\n",
     PosizioneFinestra{7680, 5760, 1500, 3000, 2}},
    {"preference off", false, "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=0\n",
     std::nullopt},
    {"closed minimised", true, "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=1\n",
     std::nullopt},
    {"negative position of a window off the left edge", true,
     "[Cal]\nWidth=7680\nHeight=5760\nTop=-60\nLeft=-60\nWindowState=0\n", PosizioneFinestra{7680, 5760, -60, -60, 0}},
    {"decimal comma", true, "[Cal]\nWidth=7680,5\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=0\n",
     PosizioneFinestra{7680.5, 5760, 1500, 3000, 0}},
    // Files edited by hand: the default placement, never a window of size zero.
    {"state but no Top", true, "[Cal]\nWidth=7680\nHeight=5760\nLeft=3000\nWindowState=0\n", std::nullopt},
    {"junk width", true, "[Cal]\nWidth=largo\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=0\n", std::nullopt},
    {"junk state", true, "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=x\n", std::nullopt},
    {"unknown state", true, "[Cal]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=5\n", std::nullopt},
    {"zero height", true, "[Cal]\nWidth=7680\nHeight=0\nTop=1500\nLeft=3000\nWindowState=0\n", std::nullopt},
};

class Restore : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P(Restore, PosizioneDaRipristinare)
{
    const RestoreCase &c = GetParam();
    TempFolder dir;
    if (c.file)
        writeFile(dir.file("Finestre.ini"), c.file);
    // A null file leaves the folder empty, as for a window that was never closed. The braces hold
    // the folder and the preference; with the preference off, even a sound section gives nothing.
    EXPECT_EQ(PosizioneDaRipristinare({dir.path(), c.bMemorizzaFinestre}, "Cal"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Restore, ::testing::ValuesIn(kRestoreCases), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

// The new size comes before the old one, in the order RiscalaFinestre takes them.
struct RescaleCase
{
    const char *name;
    const char *before;
    float newW, newH, oldW, oldH;
    const char *after;
};

// Width and Left scale with the desktop's width, Height and Top with its height: 3000 x 1280 /
// 1024 = 3750 and 1500 x 1024 / 768 = 2000. Sizes are capped at the new desktop, taken at 15 twips
// per pixel: 1600 x 15 = 24000 and 1000 x 15 = 15000. In that case Left comes to 4687.5, and half
// to even makes it 4688. WindowState and values that are no number stay as they are.
const RescaleCase kRescaleCases[] = {
    // Worked example of the placement rules: 1024 x 768 to 1280 x 1024.
    {"larger desktop", "[A]\nWidth=7680\nHeight=5760\nTop=1500\nLeft=3000\nWindowState=2\n", 1280, 1024, 1024, 768,
     "[A]\nWidth=9600\nHeight=7680\nTop=2000\nLeft=3750\nWindowState=2\n"},
    // 1234 x 1280 / 1024 = 1542.5, halves go to the even neighbour.
    {"half to even", "[A]\nLeft=1234\n", 1280, 1024, 1024, 768, "[A]\nLeft=1542\n"},
    {"same desktop", "[A]\nWidth=7680\nTop=1500\n", 1024, 768, 1024, 768, "[A]\nWidth=7680\nTop=1500\n"},
    {"every section", "[A]\nWidth=1024\n[B]\nHeight=768\n", 2048, 1536, 1024, 768, "[A]\nWidth=2048\n[B]\nHeight=1536\n"},
    // 21600 x 1600 / 1024 = 33750 and 16000 x 1000 / 768 = 20833: no larger than 1600 x 1000.
    {"never past the new desktop", "[A]\nWidth=21600\nHeight=16000\nTop=1500\nLeft=3000\n", 1600, 1000, 1024, 768,
     "[A]\nWidth=24000\nHeight=15000\nTop=1953\nLeft=4688\n"},
    {"other keys and junk untouched", "[A]\nWidth=x\nwidth=100\nOther=100\nWindowState=1\n", 2048, 1536, 1024, 768,
     "[A]\nWidth=x\nwidth=100\nOther=100\nWindowState=1\n"},
};

class Rescale : public ::testing::TestWithParam<RescaleCase>
{
};

TEST_P(Rescale, RiscalaFinestre)
{
    const RescaleCase &c = GetParam();
    TempFolder dir;
    writeFile(dir.file("Finestre.ini"), c.before);
    EXPECT_TRUE(RiscalaFinestre(dir.path(), c.newW, c.newH, c.oldW, c.oldH));
    EXPECT_EQ(readFile(dir.file("Finestre.ini")), QByteArray(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, Rescale, ::testing::ValuesIn(kRescaleCases), [](const auto &info) {
    // The case name must be a valid test name, so "half to even" becomes half_to_even.
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(PosizioneFinestre, RescaleWithoutFileCreatesNone)
{
    TempFolder dir;
    // Having nothing to rescale counts as success, and the call must not leave an empty file
    // behind.
    EXPECT_TRUE(RiscalaFinestre(dir.path(), 1280, 1024, 1024, 768));
    EXPECT_FALSE(QFile::exists(dir.file("Finestre.ini")));
}

TEST(PosizioneFinestre, RescaleFromUnknownDesktopChangesNothing)
{
    TempFolder dir;
    writeFile(dir.file("Finestre.ini"), "[A]\nWidth=7680\n");
    // An old width of 0 gives no ratio to scale by, so the call returns false and the stored
    // values stay as they were.
    EXPECT_FALSE(RiscalaFinestre(dir.path(), 1280, 1024, 0, 768));
    EXPECT_EQ(readFile(dir.file("Finestre.ini")), "[A]\nWidth=7680\n");
}

TEST(PosizioneFinestre, ProgramStateGivesFolderPreferenceAndRecordedDesktop)
{
    TempFolder dir;
    StatoGlobale stato;
    stato.strCartellaProgramma = dir.path();
    stato.bMemorizzaFinestre = true;
    stato.sngLarghezzaSchermo = 1024;
    stato.sngAltezzaSchermo = 768;
    // Makes `stato` the program state that the calls below read without being passed it. Its
    // recorded 1024 x 768 serves as the old size, so the short form of RiscalaFinestre needs just
    // the new one.
    AmbitoGlobali ambito(stato);
    const MemoriaFinestre m = MemoriaFinestreProgramma();
    EXPECT_EQ(m.strCartellaProgramma, dir.path());
    EXPECT_TRUE(m.bMemorizzaFinestre);
    writeFile(dir.file("Finestre.ini"), "[A]\nWidth=7680\nHeight=5760\n");
    EXPECT_TRUE(RiscalaFinestre(1280, 1024));
    EXPECT_EQ(readFile(dir.file("Finestre.ini")), "[A]\nWidth=9600\nHeight=7680\n");
}

TEST(PosizioneFinestre, CentredWindowSits815TwipsAboveTheMiddle)
{
    // 6000 x 4000 twips on a screen of 15360 x 11520 twips.
    const PuntoTwip p = PosizioneCentrata(15360, 11520, 6000, 4000);
    // Left is half the free width, (15360 - 6000) / 2 = 4680. Top is half the free height less
    // 815: (11520 - 4000) / 2 = 3760, then 2945.
    EXPECT_EQ(p.Left, 4680);
    EXPECT_EQ(p.Top, 2945);
}

} // namespace
