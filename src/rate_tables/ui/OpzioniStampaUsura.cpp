/*
 * Asks whether to print the whole archive or a single quarter. The constructor wires the two
 * options, the list of quarters and the buttons; conferma() turns the choice into m_scelto, strDal
 * and strAl, and strAzione records how the dialog ended. Both buttons end in done(), which saves
 * the position before closing, so the results are meant to be read after that.
 */
#include "rate_tables/ui/OpzioniStampaUsura.h"

#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rate_tables {

// The window flags ask for a title bar without the usual system buttons.
OpzioniStampaUsura::OpzioniStampaUsura(QList<Trimestre> trimestri, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_trimestri(std::move(trimestri))
{
    setObjectName(QStringLiteral("OpzioniStampaUsura"));
    setWindowTitle(QStringLiteral("Opzioni per la stampa dei tassi di usura"));
    optStampa[0] = new QRadioButton(QStringLiteral("Stampa tutto l'archivio"), this);
    optStampa[1] = new QRadioButton(QStringLiteral("Seleziona un trimestre"), this);
    optStampa[0]->setChecked(true);
    cboTrimestre = new QComboBox(this);
    cboTrimestre->setObjectName(QStringLiteral("cboTrimestre"));
    // Entries are added in the order of m_trimestri, so the current index of the list is also the
    // index of the quarter.
    for (const Trimestre &t : m_trimestri)
        cboTrimestre->addItem(t.testo());
    cboTrimestre->setCurrentIndex(m_trimestri.isEmpty() ? -1 : 0);
    cboTrimestre->setEnabled(false);
    // Without quarters there is nothing to choose.
    optStampa[1]->setEnabled(!m_trimestri.isEmpty());
    cmdMenu[0] = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdMenu[0]->setDefault(true);

    auto *l = new QVBoxLayout(this);
    l->addWidget(optStampa[0]);
    l->addWidget(optStampa[1]);
    auto *riga = new QHBoxLayout;
    riga->addSpacing(24);
    riga->addWidget(cboTrimestre, 1);
    l->addLayout(riga);
    l->addStretch(1);
    auto *p = new QHBoxLayout;
    p->addStretch(1);
    p->addWidget(cmdMenu[0]);
    p->addWidget(cmdMenu[1]);
    l->addLayout(p);

    connect(optStampa[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cboTrimestre->setEnabled(false);
    });
    // toggled fires for both options at each change, one going off and one going on; each handler
    // acts only when its own goes on. Choosing a quarter also moves the focus to the list.
    connect(optStampa[1], &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        cboTrimestre->setEnabled(true);
        cboTrimestre->setFocus();
    });
    connect(cmdMenu[0], &QPushButton::clicked, this, &OpzioniStampaUsura::conferma);
    connect(cmdMenu[1], &QPushButton::clicked, this, [this] {
        // Set before reject(), because done() fills in strAzione only when it is still empty.
        strAzione = QStringLiteral("Annulla");
        reject();
    });
    // Wide enough for the whole title; 40 % by 36,7 % of the screen, in the middle.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle() + QStringLiteral(" - Velsor Interessi v0.0.0")) + 120);
    PosizionaDialogoQuota(*this, 0.4, 0.367, CentraturaVista::Esatta);
}

void OpzioniStampaUsura::conferma()
{
    // Cleared first, so printing the whole archive leaves no quarter and two empty dates.
    m_scelto.reset();
    strDal.clear();
    strAl.clear();
    const int i = cboTrimestre->currentIndex();
    // The index test covers a list with no selection, where currentIndex() is -1.
    if (optStampa[1]->isChecked() && i >= 0 && i < m_trimestri.size()) {
        m_scelto = m_trimestri.at(i);
        const QString t = m_scelto->testo();
        // Relies on the layout of the quarter's text: ten characters of start date, three of
        // separator, then the end date. A text such as "01/01/2024 - 31/03/2024" gives
        // "01/01/2024" and "31/03/2024".
        strDal = t.left(10);
        strAl = t.mid(13);
    }
    strAzione = QStringLiteral("OK");
    accept();
}

void OpzioniStampaUsura::keyPressEvent(QKeyEvent *e)
{
    // QDialog would reject on Escape; accepting the key here keeps the dialog open, while other
    // keys, such as Enter for the default button, go on to QDialog.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// accept() and reject() both pass through here. An ending that set no action counts as a cancel,
// so strAzione is not empty once the dialog has closed.
void OpzioniStampaUsura::done(int r)
{
    if (strAzione.isEmpty())
        strAzione = QStringLiteral("Annulla");
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

} // namespace rate_tables
