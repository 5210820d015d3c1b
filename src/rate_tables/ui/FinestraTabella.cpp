/*
 * Carries a maintenance window from its first showing to its closing. A derived class creates its
 * buttons and status line with the helpers, sets m_primoFuoco and calls disponi once, since that
 * installs the window's layout. The first show places the window, and closing stores the placement
 * under the same object name, given in the constructor.
 */
#include "rate_tables/ui/FinestraTabella.h"

#include "main_window/ui/MDIMain.h"
#include "rate_tables/ui/Comune.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rate_tables {

FinestraTabella::FinestraTabella(const QString &strNome, double frazioneLarghezza, double frazioneAltezza,
                                 bool bPreferenzeStampa, QWidget *parent)
    : QWidget(parent), m_larghezza(frazioneLarghezza), m_altezza(frazioneAltezza)
{
    PreparaFinestra(*this, strNome, [this] { ChiudiFinestra(*this); }, bPreferenzeStampa);
    setAttribute(Qt::WA_DeleteOnClose);
}

QVBoxLayout *FinestraTabella::colonnaPulsanti(std::initializer_list<const char *> testi, QPushButton **pulsanti)
{
    auto *colonna = new QVBoxLayout;
    int i = 0;
    for (const char *t : testi) {
        auto *b = new QPushButton(QString::fromUtf8(t), this);
        b->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        // Half as tall again as the hint: 24 becomes 36.
        b->setMinimumHeight(b->sizeHint().height() * 3 / 2);
        b->setAutoDefault(false);
        colonna->addWidget(b);
        // The caller's array needs room for as many pointers as there are texts: three texts fill
        // pulsanti[0] to pulsanti[2], named cmdMenu0 to cmdMenu2.
        pulsanti[i++] = b;
    }
    colonna->addStretch(1);
    return colonna;
}

QLabel *FinestraTabella::nuovaRigaStato()
{
    auto *l = new QLabel(this);
    l->setObjectName(QStringLiteral("StatusBar"));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    return l;
}

void FinestraTabella::disponi(QWidget *lista, QLayout *pulsanti, QLabel *stato)
{
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(lista, 1);
    corpo->addLayout(pulsanti);
    auto *l = new QVBoxLayout(this);
    l->addLayout(corpo, 1);
    l->addWidget(stato);
}

void FinestraTabella::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events recur, for instance after minimizing; without the flag each would move the
    // window back and take the focus again.
    if (m_aperta)
        return;
    m_aperta = true;
    ImpostaTestoTasti(TestoTastiTabelle());
    if (m_primoFuoco)
        m_primoFuoco->setFocus();
    // Placement waits for the first show because the sub-window around this widget does not exist
    // yet during construction.
    PosizionaFinestra(*this, objectName(), m_larghezza, m_altezza);
}

void FinestraTabella::closeEvent(QCloseEvent *e)
{
    ImpostaTestoTasti(MDIMain::TestoTasti());
    SalvaPosizioneTabella(*this, objectName());
    QWidget::closeEvent(e);
}

} // namespace rate_tables
