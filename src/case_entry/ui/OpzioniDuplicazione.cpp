/*
 * Lets the user pick one of two ways to copy a case and leaves the number of the choice for the
 * caller to read once the dialog has closed. The button handlers write the answer before accept()
 * or reject(), Esc goes through the cancel button's handler, and a close event that no button
 * caused writes the cancelled value itself. The first show places the window, and done() stores
 * its place.
 */
#include "case_entry/ui/OpzioniDuplicazione.h"

#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace case_entry {

OpzioniDuplicazione::OpzioniDuplicazione(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OpzioniDuplicazione"));
    setWindowTitle(QStringLiteral("Opzioni di duplicazione della pratica"));
    setWindowIcon(finestre::IconaEdizione(Globali()));
    m_optDuplica[0] = new QRadioButton(QStringLiteral("Duplica la pratica mantenendo lo &stesso numero"), this);
    m_optDuplica[1] = new QRadioButton(QStringLiteral("Duplica la pratica assegnando un &nuovo numero"), this);
    m_optDuplica[0]->setObjectName(QStringLiteral("optDuplica0"));
    m_optDuplica[1]->setObjectName(QStringLiteral("optDuplica1"));
    // Sibling radio buttons exclude each other, so with this one checked there is always a choice,
    // and the confirm handler needs to look at the second only.
    m_optDuplica[0]->setChecked(true);
    m_cmdConferma = new QPushButton(QStringLiteral("C&onferma"), this);
    m_cmdConferma->setObjectName(QStringLiteral("cmdConferma"));
    m_cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    m_cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // With no default button, Enter confirms nothing; Space, the mouse or the Alt keys do.
    m_cmdConferma->setAutoDefault(false);
    m_cmdAnnulla->setAutoDefault(false);
    connect(m_cmdConferma, &QPushButton::clicked, this, [this] {
        intOpzioniDuplicazione = m_optDuplica[1]->isChecked() ? 1 : 0;
        m_chiusuraConsentita = true;
        accept();
    });
    connect(m_cmdAnnulla, &QPushButton::clicked, this, [this] {
        intOpzioniDuplicazione = -1;
        m_chiusuraConsentita = true;
        reject();
    });

    auto *v = new QVBoxLayout(this);
    v->addStretch();
    v->addWidget(m_optDuplica[0]);
    v->addWidget(m_optDuplica[1]);
    v->addStretch();
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(m_cmdConferma);
    h->addWidget(m_cmdAnnulla);
    h->addStretch();
    v->addLayout(h);
}

void OpzioniDuplicazione::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_posizionata)
        return;
    m_posizionata = true;
    if (RipristinaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma())) {
        setFixedSize(size());
        return;
    }
    // The design size, 4680 x 3090 twips on a screen of 12000 x 9000, scaled to this screen.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // On an available area of 1920 x 1040 this gives 748 x 357: 1920 * 0.39 and 1040 * 0.3433, cut
    // to whole pixels.
    const QSize d(int(area.width() * 4680.0 / 12000.0), int(area.height() * 3090.0 / 9000.0));
    resize(d.expandedTo(minimumSizeHint()));
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    setFixedSize(size());
}

void OpzioniDuplicazione::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        m_cmdAnnulla->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void OpzioniDuplicazione::closeEvent(QCloseEvent *e)
{
    // A desktop that draws a close box anyway: it cancels, as "&Annulla" and Esc do.
    if (!m_chiusuraConsentita)
        intOpzioniDuplicazione = -1;
    // The base class rejects a visible dialog, which brings it to done().
    QDialog::closeEvent(e);
}

void OpzioniDuplicazione::done(int r)
{
    // Saved while the window is still up, since the base class hides it; accept() and reject()
    // both pass here.
    SalvaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma());
    QDialog::done(r);
}

} // namespace case_entry
