#include "archive/ui/UnitaRemovibili.h"

#include "foundation/Globali.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QCloseEvent>
#include <QPushButton>

UnitaRemovibili::UnitaRemovibili(QWidget *parent, Elenco elenco)
    : FinestraUnita(QStringLiteral("UnitaRemovibili"), QStringLiteral("Selezione unità"), finestre::IconaEdizione(Globali()), parent,
                    std::move(elenco))
{
    connect(cmdAnnulla, &QPushButton::clicked, this, &UnitaRemovibili::cmdAnnulla_Click);
}

void UnitaRemovibili::cmdOK_Click()
{
    if (righe().isEmpty()) {
        strUnità.clear();
        accept();
        return;
    }
    const QString radice = unitaScelta();
    if (radice.isEmpty())
        return;
    strUnità = radice;
    accept();
}

void UnitaRemovibili::cmdAnnulla_Click()
{
    strUnità.clear();
    done(QDialog::Rejected);
}

void UnitaRemovibili::reject()
{
    // Esc is "&Annulla"; the frame's close box comes through closeEvent and answers nothing.
    cmdAnnulla_Click();
}

void UnitaRemovibili::closeEvent(QCloseEvent *e)
{
    // The frame's close box: the window goes, the caller's answer stays as it was.
    e->accept();
    done(QDialog::Rejected);
}
