#include "foundation/ui/Messaggi.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/msgform.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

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

// Messages come broken into lines by hand. The box would wrap any line wider than about 500 px a
// second time, giving ragged text: the label is given the width of the longest line, within the
// width the box allows itself on this screen, so that lines break only where the text breaks them.
void LarghezzaPerRighe(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetricsF fm(label->font());
    qreal piuLunga = 0;
    static const QRegularExpression fineRiga(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString &riga : box.text().split(fineRiga))
        piuLunga = std::max(piuLunga, fm.horizontalAdvance(riga));
    const int larghezza = int(std::ceil(piuLunga)) + 2;

    QScreen *schermo = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    // The box's own upper bound: past it the box would break lines anywhere, even inside words.
    const int schermoW = schermo->availableGeometry().width();
    const int limite = schermoW <= 1024 ? schermoW : std::min(schermoW - 480, 1000);
    int attorno = 0; // what the box puts beside the label: margins, icon, spacing
    if (QLayout *l = box.layout())
        attorno += l->contentsMargins().left() + l->contentsMargins().right() + 3 * std::max(l->spacing(), 6);
    if (auto *icona = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        attorno += icona->sizeHint().width();
    attorno += 15;
    // A short message must not make the box narrower than its caption: the title bar would cut the
    // program's name. Window managers draw captions in bold, often larger than the program's font,
    // with the icon and three buttons beside them (on both sides when they centre the caption).
    QFont grassetto = box.font();
    grassetto.setBold(true);
    if (grassetto.pointSizeF() > 0)
        grassetto.setPointSizeF(grassetto.pointSizeF() * 1.25);
    else if (grassetto.pixelSize() > 0)
        grassetto.setPixelSize(int(std::ceil(grassetto.pixelSize() * 1.25)));
    const QFontMetricsF fmTitolo(grassetto);
    const int perTitolo = int(std::ceil(fmTitolo.horizontalAdvance(box.windowTitle()) + 6 * fmTitolo.height())) + 16;
    const int minimo = std::max(larghezza, perTitolo - attorno);
    label->setMinimumWidth(std::min(minimo, std::max(limite - attorno, 0)));
}

void avviso(QMessageBox::Icon icona, const QString &strMessaggio, bool bSegnale)
{
    if (bSegnale)
        desktop::current().beep();
    // Folder names and the database's own texts are shown as they are: never read as markup.
    QMessageBox box(icona, TitoloMessaggi(), strMessaggio, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MsgBox"));
    LarghezzaPerRighe(box);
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
    LarghezzaPerRighe(box);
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
