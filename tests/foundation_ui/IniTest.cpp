/*
 * Checks what the INI class answers for given files and what it leaves on disk after a write. Each
 * test works in its own temporary folder. A getter stores its result in the object, so a read is
 * two steps: call GetItemValue, GetSections or a similar method, then fetch ItemValue, SectionList
 * or ItemList. Writes report success as a bool and are mainly judged by comparing the whole file,
 * so order, comments and blank lines count too.
 */
#include "foundation/Ini.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// An expected "<def>" means that the default came back, which keeps a missing key apart from a key
// stored with an empty value.
struct ReadCase
{
    const char *name;
    const char *file; // nullptr: no file at all
    const char *section;
    const char *item;
    const char *expected;
};

// What an INI reader answers for these files.
const ReadCase kReadCases[] = {
    {"no file", nullptr, "Cal", "Width", "<def>"},
    {"missing section", "[Altro]\nWidth=1\n", "Cal", "Width", "<def>"},
    {"missing key", "[Cal]\nHeight=2\n", "Cal", "Width", "<def>"},
    {"plain", "[Cal]\nWidth=7680\n", "Cal", "Width", "7680"},
    {"names without regard to case", "[cal]\nWIDTH=7680\n", "Cal", "Width", "7680"},
    {"blanks around names and value", "  [ Cal ]  \n  Width  =  7680  \n", "Cal", "Width", "7680"},
    {"CR LF line ends", "[Cal]\r\nWidth=7680\r\n", "Cal", "Width", "7680"},
    {"key of another section", "[A]\nWidth=1\n[Cal]\nHeight=2\n", "Cal", "Width", "<def>"},
    {"empty value is a value", "[Cal]\nWidth=\n", "Cal", "Width", ""},
    {"value split at the first =", "[Cal]\nNote=a=b\n", "Cal", "Note", "a=b"},
    {"comment line is no key", "[Cal]\n;Width=5\n", "Cal", "Width", "<def>"},
};

class IniRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniRead, GetItemValue)
{
    const ReadCase &c = GetParam();
    TempFolder dir;
    if (c.file)
        writeFile(dir.file("t.ini"), c.file);
    Ini ini(dir.file("t.ini"));
    ini.GetItemValue(c.section, c.item, "<def>");
    EXPECT_EQ(ini.ItemValue(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "CR LF line ends" becomes CR_LF_line_ends. Names must still differ
                             // after the replacement. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string n = info.param.name;
                             for (char &ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(Ini, LongValueIsCutTo254Characters)
{
    TempFolder dir;
    writeFile(dir.file("t.ini"), "[S]\nK=" + QByteArray(300, 'x') + "\n");
    Ini ini(dir.file("t.ini"));
    ini.GetItemValue("S", "K", "");
    EXPECT_EQ(ini.ItemValue().size(), 254);
}

TEST(Ini, WriteCreatesFileSectionAndKeyInOrder)
{
    TempFolder dir;
    // The folder "sub" does not exist yet; the first write has to create it.
    Ini ini(dir.file("sub/t.ini"));
    EXPECT_TRUE(ini.WriteItemValue("Cal", "Width", "1"));
    EXPECT_TRUE(ini.WriteItemValue("Cal", "Height", "2"));
    EXPECT_TRUE(ini.WriteItemValue("Other", "Width", "3"));
    // The match ignores case. The line keeps its place and takes the new spelling "width", while
    // the header stays "[Cal]".
    EXPECT_TRUE(ini.WriteItemValue("cal", "width", "4")); // replaces, does not add
    EXPECT_EQ(readFile(dir.file("sub/t.ini")), "[Cal]\nwidth=4\nHeight=2\n[Other]\nWidth=3\n");
}

TEST(Ini, WriteKeepsCommentsAndPutsNewKeyAfterTheSectionsLastEntry)
{
    TempFolder dir;
    writeFile(dir.file("t.ini"), "; placements\n[A]\nX=1\n\n[B]\nY=2\n");
    Ini ini(dir.file("t.ini"));
    // Z lands before the blank line, which goes on separating the two sections.
    ASSERT_TRUE(ini.WriteItemValue("A", "Z", "9"));
    EXPECT_EQ(readFile(dir.file("t.ini")), "; placements\n[A]\nX=1\nZ=9\n\n[B]\nY=2\n");
}

TEST(Ini, LineBreakInValueCannotAddLines)
{
    TempFolder dir;
    Ini ini(dir.file("t.ini"));
    ASSERT_TRUE(ini.WriteItemValue("A", "X", "1\n[B]\nY=2"));
    ini.GetSections();
    EXPECT_EQ(ini.SectionList(), "A");
}

TEST(Ini, ListsSectionsItemsAndEntries)
{
    TempFolder dir;
    writeFile(dir.file("t.ini"), "[A]\nX=1\nY=2\n[B]\nZ=3\n");
    Ini ini(dir.file("t.ini"));
    ini.GetSections();
    EXPECT_EQ(ini.SectionList(), "A;B");
    ini.GetSectionItems("A");
    EXPECT_EQ(ini.ItemList(), "X;Y");
    // This replaces the bare names in the same ItemList with name=value pairs.
    ini.GetItemAndValue("A");
    EXPECT_EQ(ini.ItemList(), "X=1;Y=2");
}

TEST(Ini, WriteSectionDeleteItemDeleteSection)
{
    TempFolder dir;
    writeFile(dir.file("t.ini"), "[A]\nX=1\nY=2\n[B]\nZ=3\n");
    Ini ini(dir.file("t.ini"));
    // The item list is also the input of WriteSection, which replaces the section's entries: X and
    // Y go, P and Q take their place.
    ini.setItemList("P=7;Q=8");
    ASSERT_TRUE(ini.WriteSection("A"));
    EXPECT_EQ(readFile(dir.file("t.ini")), "[A]\nP=7\nQ=8\n[B]\nZ=3\n");
    ASSERT_TRUE(ini.DeleteItem("A", "p"));
    EXPECT_EQ(readFile(dir.file("t.ini")), "[A]\nQ=8\n[B]\nZ=3\n");
    ASSERT_TRUE(ini.DeleteSection("A"));
    EXPECT_EQ(readFile(dir.file("t.ini")), "[B]\nZ=3\n");
}

TEST(Ini, WriteToUnwritablePlaceFailsAndLeavesNothing)
{
    TempFolder dir;
    writeFile(dir.file("file"), "x");
    Ini ini(dir.file("file/t.ini")); // a folder that is a file
    EXPECT_FALSE(ini.WriteItemValue("A", "X", "1"));
    ini.GetItemValue("A", "X", "none");
    EXPECT_EQ(ini.ItemValue(), "none");
}

} // namespace

TEST(IniWrite, AFullDiskKeepsTheFileAsItWasAndSaysSo)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("Finestre.ini"));
    writeFile(path, "[MDIMain]\nLeft=10\n");
    Ini ini(path);
    {
        // The file holds 18 bytes, under the limit of 24, but the long note cannot fit. The inner
        // block matters: adding "Top=20" later makes 25 bytes, which needs the limit lifted.
        testsupport::FileSizeLimit disk(24);
        EXPECT_FALSE(ini.WriteItemValue(QStringLiteral("MDIMain"), QStringLiteral("Note"), QString(100, u'x')));
    }
    EXPECT_EQ(readFile(path), "[MDIMain]\nLeft=10\n");
    ASSERT_TRUE(ini.WriteItemValue(QStringLiteral("MDIMain"), QStringLiteral("Top"), QStringLiteral("20")));
    EXPECT_EQ(readFile(path), "[MDIMain]\nLeft=10\nTop=20\n");
    // The value is octal: read and write for the owner, nothing for group or others.
    EXPECT_EQ(testsupport::permissionBits(path), 0600);
}
