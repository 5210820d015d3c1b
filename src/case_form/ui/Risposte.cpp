#include "case_form/ui/Risposte.h"
#include "foundation/ui/Messaggi.h"

#include "foundation/ui/Desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace case_form {

bool DomandaSiNo(const QString &testo, QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, TitoloMessaggi(), testo,
                    QMessageBox::Yes | QMessageBox::No, parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Domanda"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return desktop::current().execDialog(box) == QMessageBox::Yes;
}

void InformazioneAttenzione(const QString &testo, QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Attenzione"), testo, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Attenzione"));
    desktop::current().execDialog(box);
}

} // namespace case_form
