// The common-dialog object over Qt's dialogs, answered by a desktop without a user.

#include "archive/ui/clsDIALOGS.h"

#include "foundation_ui/FakeDesktop.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QSettings>
#include <gtest/gtest.h>

using archive::ui::clsDIALOGS;

namespace {

struct Dialoghi : ::testing::Test
{
    testsupport::TempFolder tmp;
    FakeDesktop fake;
    desktop::ScopedDesktop usa{fake};
    QStringList riquadri; // the texts of the message boxes shown
    QStringList filtriVisti;
    // What the file dialogs choose: nothing (cancel) or these names.
    QStringList daScegliere;

    QString impostazioni() const { return tmp.file("dialoghi.ini"); }
    QString programma() const { return tmp.file("programma"); }

    void SetUp() override
    {
        QDir().mkpath(programma());
        fake.answer = [this](QDialog &d) {
            if (auto *f = qobject_cast<QFileDialog *>(&d)) {
                filtriVisti = f->nameFilters();
                if (daScegliere.isEmpty())
                    return;
                QStringList nomi;
                for (const QString &n : daScegliere)
                    nomi << u'"' + QFileInfo(n).fileName() + u'"';
                f->setDirectory(QFileInfo(daScegliere.first()).absolutePath());
                f->selectFile(nomi.size() == 1 ? QFileInfo(daScegliere.first()).fileName() : nomi.join(u' '));
                static_cast<QDialog *>(f)->accept();
            } else if (auto *m = qobject_cast<QMessageBox *>(&d)) {
                riquadri << m->windowTitle() + u'|' + m->text();
            }
        };
    }
};

} // namespace

// A chosen file is remembered with its folder and filter, in the settings file's DIALOGS section,
// from one object to the next; a cancel records code 0 and shows nothing.
TEST_F(Dialoghi, OpenRemembersItsFolderAndACancelIsCode0)
{
    const QString file = tmp.file("documenti/lettera.txt");
    testsupport::writeFile(file, "x");
    {
        clsDIALOGS d(impostazioni(), programma());
        EXPECT_EQ(d.strInitialDir(), programma());
        EXPECT_EQ(d.strLastOpenFolder(), programma());
        EXPECT_EQ(d.lngLastOpenFilter(), 1);
        EXPECT_EQ(d.strDialogError(), "N/A");
        d.setStrFilter("Lettere (*.txt)|*.txt|Documenti|*.doc;*.rtf");
        EXPECT_EQ(d.strFilter(), QString::fromLatin1("Lettere (*.txt)\0*.txt\0Documenti\0*.doc;*.rtf\0\0", 45));
        d.setStrFilter(d.strFilter());
        EXPECT_TRUE(d.strFilter().endsWith(QString(2, u'\0')) && !d.strFilter().endsWith(QString(3, u'\0')));
        daScegliere = {file};
        EXPECT_EQ(d.strGetOpenFileName(), file);
        EXPECT_EQ(filtriVisti, (QStringList{"Lettere (*.txt)", "Documenti (*.doc *.rtf)"}));
        EXPECT_EQ(d.strLastOpenFolder(), tmp.file("documenti/"));
        EXPECT_EQ(d.strLastOpenFile(), file);
        EXPECT_EQ(d.strInitialDir(), tmp.file("documenti/"));
        EXPECT_EQ(d.lngNumFilesSelected(), 0);

        daScegliere.clear();
        EXPECT_EQ(d.strGetOpenFileName(), "");
        EXPECT_EQ(d.lngDialogError(), 0);
        EXPECT_EQ(d.strDialogError(), "General Codes Failure");
        EXPECT_TRUE(riquadri.isEmpty());
        EXPECT_EQ(d.strInitialDir(), tmp.file("documenti/"));
    }
    const QSettings s(impostazioni(), QSettings::IniFormat);
    EXPECT_EQ(s.value("DIALOGS/LastOpenDir").toString(), tmp.file("documenti/"));
    EXPECT_EQ(s.value("DIALOGS/LastOpenFile").toString(), file);
    EXPECT_EQ(s.value("DIALOGS/LastOpenFilter").toString(), "1");
    EXPECT_EQ(s.value("DIALOGS/LastSaveDir").toString(), programma());
    clsDIALOGS dopo(impostazioni(), programma());
    EXPECT_EQ(dopo.strLastOpenFile(), file);
    EXPECT_EQ(dopo.strInitialDir(), tmp.file("documenti/"));
}

// Several files: their names alone, each closed by a null character, and each full name by its
// index; a name longer than the buffer is that error, shown only when messages are on.
TEST_F(Dialoghi, SeveralFilesAndABufferTooSmall)
{
    testsupport::writeFile(tmp.file("a.txt"), "a");
    testsupport::writeFile(tmp.file("b.txt"), "b");
    clsDIALOGS d(impostazioni(), programma());
    d.setBlnUsePersistence(false);
    d.setBlnAllowMultipleFileSelect(true);
    daScegliere = {tmp.file("a.txt"), tmp.file("b.txt")};
    EXPECT_EQ(d.strGetOpenFileName(), QString::fromLatin1("a.txt\0b.txt\0\0", 13));
    EXPECT_EQ(d.lngNumFilesSelected(), 2);
    EXPECT_EQ(d.fstrReturnSingleFileName(1), tmp.file("b.txt"));
    EXPECT_EQ(d.strLastOpenFolder(), tmp.path() + '/');

    d.setBlnAllowMultipleFileSelect(false);
    d.setLngMaxFileNameBuffer(5);
    daScegliere = {tmp.file("a.txt")};
    EXPECT_EQ(d.strGetOpenFileName(), "");
    EXPECT_EQ(d.lngDialogError(), 0x3003);
    EXPECT_EQ(d.strDialogError(), "File Name/Title Buffer Too Small");
    EXPECT_EQ(riquadri, (QStringList{"DIALOG ERROR|File Name/Title Buffer Too Small"}));
    d.setBlnShowErrorMessages(false);
    EXPECT_EQ(d.strGetOpenFileName(), "");
    EXPECT_EQ(riquadri.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(impostazioni())) << "nothing written without persistence";
}

// The save dialog with the create prompt: a name that does not exist is asked about, No goes
// back to the dialog; the title falls back to "Save File".
TEST_F(Dialoghi, SaveAsksToCreateAMissingFile)
{
    clsDIALOGS d(impostazioni(), programma());
    d.setBlnCreatePrompt(true);
    int volte = 0;
    QStringList titoli;
    fake.answer = [&](QDialog &w) {
        if (auto *f = qobject_cast<QFileDialog *>(&w)) {
            titoli << f->windowTitle();
            if (++volte > 2)
                return;
            f->selectFile(tmp.file("nuovo.txt"));
            static_cast<QDialog *>(f)->accept();
        } else if (auto *m = qobject_cast<QMessageBox *>(&w)) {
            riquadri << m->text();
            // No the first time, Yes the second.
            m->button(volte == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
        }
    };
    EXPECT_EQ(d.strGetSaveFileName(), tmp.file("nuovo.txt"));
    EXPECT_EQ(titoli, (QStringList{"Save File", "Save File"}));
    ASSERT_EQ(riquadri.size(), 2);
    EXPECT_TRUE(riquadri.at(0).startsWith("Il file ")) << riquadri.at(0).toStdString();
    EXPECT_EQ(d.strLastSaveFolder(), tmp.path() + '/');
    EXPECT_EQ(d.strInitialDir(), tmp.path() + '/');
}

// Colour values with red in the low byte; a cancel gives -1 and keeps the last colour. A bold
// italic font reads "Italic" with both flags and the type bits.
TEST_F(Dialoghi, ColourAndFont)
{
    clsDIALOGS d(impostazioni(), programma());
    d.setBlnUsePersistence(false);
    EXPECT_EQ(d.lngColor(), 0xc0c0c0);
    QColor iniziale;
    fake.answer = [&](QDialog &w) {
        if (auto *c = qobject_cast<QColorDialog *>(&w)) {
            iniziale = c->currentColor();
            c->setCurrentColor(QColor(10, 20, 30));
            c->accept();
        } else if (auto *f = qobject_cast<QFontDialog *>(&w)) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(12);
            font.setBold(true);
            font.setItalic(true);
            f->setCurrentFont(font);
            static_cast<QDialog *>(f)->accept();
        }
    };
    EXPECT_EQ(d.lngChooseColor(0x0000ff), 10 | 20 << 8 | 30 << 16);
    EXPECT_EQ(iniziale, QColor(255, 0, 0));
    EXPECT_EQ(d.lngColor(), 10 | 20 << 8 | 30 << 16);
    ASSERT_TRUE(d.blnChooseFont());
    EXPECT_EQ(d.lngFontSize(), 12);
    EXPECT_TRUE(d.blnIsFontBold());
    EXPECT_TRUE(d.blnIsFontItalic());
    EXPECT_EQ(d.strFontStyle(), "Italic");
    EXPECT_EQ(d.lngFontType(), 0x300);

    fake.answer = {};
    EXPECT_EQ(d.lngChooseColor(0), -1);
    EXPECT_EQ(d.lngColor(), 10 | 20 << 8 | 30 << 16);
    EXPECT_FALSE(d.blnChooseFont());
    EXPECT_EQ(d.strDialogError(), "General Codes Failure");
    EXPECT_FALSE(d.blnPrintDialog());
    EXPECT_EQ(archive::ui::TestoErroreDialogo(0x4001), "Unknown Error");
}
