#include "archive/ui/FinestraUnita.h"

#include "foundation/ui/PosizioneWidget.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace archive::ui {

ControlliUnita CreaControlliUnita(QDialog &finestra)
{
    ControlliUnita c;
    c.lstUnità = new QListWidget(&finestra);
    c.lstUnità->setObjectName(QStringLiteral("lstUnità"));
    c.lblUnità = new QLabel(QStringLiteral("Nessuna unità removibile rilevata"), &finestra);
    c.lblUnità->setObjectName(QStringLiteral("lblUnità"));
    c.lblUnità->setAlignment(Qt::AlignCenter);
    c.lblUnità->setWordWrap(true);
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(15.75);
    c.lblUnità->setFont(grande);
    c.cmdOK = new QPushButton(QStringLiteral("&OK"), &finestra);
    c.cmdOK->setObjectName(QStringLiteral("cmdOK"));
    c.cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), &finestra);
    c.cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    c.cmdOK->setAutoDefault(false);
    c.cmdAnnulla->setAutoDefault(false);

    auto *l = new QGridLayout(&finestra);
    l->addWidget(c.lstUnità, 0, 0, 3, 1);
    l->addWidget(c.lblUnità, 0, 0, 3, 1);
    l->addWidget(c.cmdOK, 0, 1);
    l->addWidget(c.cmdAnnulla, 1, 1);
    l->setRowStretch(2, 1);
    l->setColumnStretch(0, 1);
    return c;
}

void MostraUnita(const ControlliUnita &c, const QStringList &righe, bool aggiornate)
{
    if (aggiornate) {
        c.lstUnità->clear();
        for (const QString &r : righe)
            c.lstUnità->addItem(QString(r).replace('\t', QStringLiteral("    ")));
        c.lstUnità->setCurrentRow(-1);
        c.lstUnità->clearSelection();
    }
    c.lstUnità->setVisible(!righe.isEmpty());
    c.lblUnità->setVisible(righe.isEmpty());
}

void PosizionaFinestraUnita(QDialog &finestra, const QString &nome)
{
    if (RipristinaPosizioneFinestra(finestra, nome, MemoriaFinestreProgramma()))
        return;
    const QScreen *s = finestra.screen() ? finestra.screen() : QGuiApplication::primaryScreen();
    const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
    finestra.resize(std::max(420, int(6180.0 * schermo.width() / 12000.0)),
                    std::max(170, int(2490.0 * schermo.height() / 9000.0)));
    CentraFinestra(finestra);
}

} // namespace archive::ui
