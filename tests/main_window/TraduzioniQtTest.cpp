// Qt's own texts in Italian, whatever the machine's language.

#include "main_window/ui/TraduzioniQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(TraduzioniQt, StandardButtonsSpeakItalian)
{
    ASSERT_TRUE(CaricaTraduzioniQt(*qApp));
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Velsor"), QStringLiteral("Lo sovrascrivo?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("No"));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Annulla"));
    }
    // The other tests of this program see Qt as it comes.
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
