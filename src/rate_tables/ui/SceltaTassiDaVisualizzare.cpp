/*
 * Offers a group of radio buttons and opens the window that belongs to the selected one. Both
 * groups are built from the OpzioniScelta tables, so the position of a button is also its row in
 * the table; opzioneSelezionata, offriScaglioni and MostraSceltaTassi all depend on that match.
 * MostraSceltaTassi keeps one dialog alive and runs it again after each opened window, which is
 * why the selection survives from one round to the next.
 */
#include "rate_tables/ui/SceltaTassiDaVisualizzare.h"

#include "foundation/ui/Desktop.h"
#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rate_tables {

namespace {

// Appends the buttons to opzioni in table order, so the list must arrive empty for positions and
// rows to agree. The table needs at least one row, because the first button is checked without a
// test.
QGroupBox *riquadro(const QString &titolo, const QString &nome, const QString &prefisso, int intFrame,
                    QList<QRadioButton *> &opzioni, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(nome);
    auto *l = new QVBoxLayout(g);
    const QList<OpzioneScelta> &tabella = OpzioniScelta(intFrame);
    for (int i = 0; i < tabella.size(); ++i) {
        auto *o = new QRadioButton(tabella.at(i).strDidascalia, g);
        o->setObjectName(prefisso + QString::number(i));
        l->addWidget(o);
        opzioni << o;
    }
    l->addStretch(1);
    opzioni.first()->setChecked(true);
    return g;
}

} // namespace

// The frame number is reduced to one of two values here, so code that asks intFrame() later never
// meets a third.
SceltaTassiDaVisualizzare::SceltaTassiDaVisualizzare(int intFrame, QWidget *parent)
    : QDialog(parent), m_intFrame(intFrame == kSceltaTassi ? kSceltaTassi : kSceltaIndici)
{
    setObjectName(QStringLiteral("SceltaTassiDaVisualizzare"));
    setWindowIcon(finestre::IconaEdizione(Globali()));
    setWindowTitle(QStringLiteral("Visualizzazione tassi e indici"));
    // Both groups are created whichever is shown, so offriScaglioni can work on m_optTasso even
    // when the index series are on view.
    m_fraTasso = riquadro(QStringLiteral(" Tasso da visualizzare "), QStringLiteral("fraTasso"), QStringLiteral("optTasso"),
                          kSceltaTassi, m_optTasso, this);
    m_fraIndice = riquadro(QStringLiteral(" Indice da visualizzare "), QStringLiteral("fraIndice"),
                           QStringLiteral("optIndice"), kSceltaIndici, m_optIndice, this);
    m_fraTasso->setVisible(m_intFrame == kSceltaTassi);
    m_fraIndice->setVisible(m_intFrame != kSceltaTassi);

    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    m_cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // With autoDefault off, this button does not take over as the default one when it gets the
    // focus.
    m_cmdAnnulla->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(m_cmdOK);
    pulsanti->addWidget(m_cmdAnnulla);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_fraTasso, 1);
    l->addWidget(m_fraIndice, 1);
    l->addLayout(pulsanti);
}

const QList<QRadioButton *> &SceltaTassiDaVisualizzare::opzioni() const
{
    return m_intFrame == kSceltaTassi ? m_optTasso : m_optIndice;
}

// The position counts from 0: with six options, the third one checked gives 2 and none checked
// gives 6. Callers must compare the result with the size before using it as an index.
int SceltaTassiDaVisualizzare::opzioneSelezionata() const
{
    const QList<QRadioButton *> &o = opzioni();
    for (int i = 0; i < o.size(); ++i)
        if (o.at(i)->isChecked())
            return i;
    return int(o.size());
}

// Qt leaves a disabled radio button checked, so withdrawing the options must also move the
// selection, or the user could confirm a choice no longer offered. When they are offered again the
// selection stays as it is.
void SceltaTassiDaVisualizzare::offriScaglioni(bool bOffri)
{
    const QList<OpzioneScelta> &tabella = OpzioniScelta(kSceltaTassi);
    bool tolta = false;
    for (int i = 0; i < tabella.size(); ++i)
        if (tabella.at(i).vista == VistaScelta::Scaglioni) {
            tolta = tolta || (!bOffri && m_optTasso.at(i)->isChecked());
            m_optTasso.at(i)->setEnabled(bOffri);
        }
    // Done after the loop, once all the bracket options are disabled.
    if (tolta)
        m_optTasso.first()->setChecked(true);
}

// Runs at each return of the chooser: the window is placed the first time, while the focus goes
// back to the selected option every time.
void SceltaTassiDaVisualizzare::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_aperta) {
        m_aperta = true;
        PosizionaDialogoQuota(*this, 0.475, 0.766, CentraturaVista::SopraIlCentro);
    }
    const int i = opzioneSelezionata();
    if (i < opzioni().size())
        opzioni().at(i)->setFocus();
}

// Each "&OK" passes here too, so the position is saved at every round and not just at the final
// close.
void SceltaTassiDaVisualizzare::done(int r)
{
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

void MostraSceltaTassi(int intFrame, QWidget *parent, const AperturaViste &aperture)
{
    SceltaTassiDaVisualizzare d(intFrame, parent);
    // The table is looked up with the dialog's own reduced frame number, not the parameter, so it
    // matches the buttons on show.
    const QList<OpzioneScelta> &tabella = OpzioniScelta(d.intFrame());
    for (;;) {
        // Asked again at every round, since the answer may change while another window is open. A
        // missing casoAperto counts as no case.
        d.offriScaglioni(aperture.casoAperto && aperture.casoAperto());
        if (desktop::current().execDialog(d) != QDialog::Accepted)
            break;
        SaltaEventoActivate(true);
        const int i = d.opzioneSelezionata();
        // With nothing selected the index equals the table size; the chooser is simply shown
        // again.
        if (i >= tabella.size())
            continue;
        const OpzioneScelta &o = tabella.at(i);
        // The windows open over the one the keys came from: the chooser is hidden meanwhile.
        switch (o.vista) {
        case VistaScelta::Tassi:
            if (aperture.vistaTassi)
                aperture.vistaTassi(parent, o.valore);
            // This leaves the switch and not the loop, so the chooser comes back after the window
            // closes.
            break;
        case VistaScelta::Euribor:
            if (aperture.vistaEuribor)
                aperture.vistaEuribor(parent, o.valore);
            break;
        // Here valore is a flag: 0 passes false for bTassoDebitore, any other value true.
        case VistaScelta::Scaglioni:
            // Only while a case window holds a case: the editor writes under its key.
            if (aperture.scaglioni && aperture.casoAperto && aperture.casoAperto())
                aperture.scaglioni(parent, o.valore != 0);
            break;
        case VistaScelta::Indice:
            if (aperture.vistaIndice)
                aperture.vistaIndice(parent, Globali().arrTabelleIndici.value(o.valore));
            break;
        }
    }
    // Reached through the one break that leaves the loop, so the flag is reset however many
    // windows were opened.
    SaltaEventoActivate(false);
}

} // namespace rate_tables
