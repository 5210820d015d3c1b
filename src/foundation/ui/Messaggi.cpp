#include "foundation/ui/Messaggi.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/msgform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString &titolo()
{
    static QString t;
    return t;
}

} // namespace

QString TitoloMessaggi() { return titolo().isEmpty() ? QGuiApplication::applicationDisplayName() : titolo(); }

void ImpostaTitoloMessaggi(const QString &t) { titolo() = t; }

namespace {

void avviso(QMessageBox::Icon icona, const QString &strMessaggio, bool bSegnale)
{
    if (bSegnale)
        desktop::current().beep();
    // Folder names and the database's own texts are shown as they are: never read as markup.
    QMessageBox box(icona, TitoloMessaggi(), strMessaggio, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MsgBox"));
    desktop::current().execDialog(box);
}

} // namespace

void MsgInformazione(const QString &strMessaggio, bool bSegnale)
{
    avviso(QMessageBox::Information, strMessaggio, bSegnale);
}

bool MsgDomandaSiNo(const QString &strMessaggio, bool bSiPredefinito, QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, TitoloMessaggi(), strMessaggio, QMessageBox::Yes | QMessageBox::No,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgDomanda"));
    QAbstractButton *si = box.button(QMessageBox::Yes);
    si->setText(QStringLiteral("&Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(bSiPredefinito ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    desktop::current().execDialog(box);
    return box.clickedButton() == si;
}

const char *const kTestoFunzioneNonDisponibile = "Questa funzione non è ancora disponibile in questa versione del programma";

void MsgFunzioneNonDisponibile() { MsgInformazione(QString::fromUtf8(kTestoFunzioneNonDisponibile)); }

void MsgAttenzione(const QString &strMessaggio, bool bSegnale)
{
    avviso(QMessageBox::Warning, strMessaggio, bSegnale);
}

void MsgErrore(const QString &strMessaggio, bool bSegnale)
{
    avviso(QMessageBox::Critical, strMessaggio, bSegnale);
}

int MsgPersonalizzato(const QString &strMessaggio, const QString &strTitolo, int intIcona, bool bCentered,
                      int intPulsanteConFuoco, bool bOnTop, const QStringList &arrPulsanti)
{
    msgform f(QApplication::activeWindow());
    f.bOnTop = bOnTop;
    f.intIcona = intIcona;
    f.strTitolo = strTitolo;
    f.strMessaggio = strMessaggio;
    f.bCentered = bCentered;
    f.intPulsanteConFuoco = intPulsanteConFuoco;
    f.arrPulsanti = arrPulsanti;
    f.sngCoefficienteFont = 1.2f;
    desktop::current().execDialog(f);
    return f.pressed;
}
