/*
 * Lets the user pick tenor, fixing rule and day basis, and turns the choice into a
 * ledger::OpzioniEuribor. The constructor translates the options it receives into list rows and a
 * checked button through SceltaIniziale; Conferma goes the other way through OpzioniDellaScelta
 * and stores the answer before closing. Closing by another way leaves the answer empty, and that
 * is how ChiediOpzioniEuribor and ModificaOpzioniEuribor tell a confirmation from a cancellation.
 * One event filter serves both the clicks on the help picture and the Enter key in the input
 * controls.
 */
#include "rate_tables/ui/OpzioniTassoEuribor.h"

#include "foundation/FunzioniDatabase.h"
#include "foundation/Preferenze.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "rate_tables/OpzioniEuriborCaso.h"
#include "rate_tables/VisteTabelle.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace rate_tables {

namespace {

// The order of the entries matters: the row index, not the text, is what SceltaEuribor carries in
// and out of the dialog.
QComboBox *elenco(const QString &nome, const QStringList &voci, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    // font() gives a read-only reference, so the bold goes on a copy that is then set back.
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    return c;
}

} // namespace

OpzioniTassoEuribor::OpzioniTassoEuribor(StatoGlobale &g, bool bEuriborDebitore, const ledger::OpzioniEuribor &opzioni,
                                         QWidget *parent)
    : QDialog(parent), m_bEuriborDebitore(bEuriborDebitore)
{
    PreparaFinestra(*this, QStringLiteral("OpzioniTassoEuribor"), [this] { reject(); }, false, false);
    setWindowTitle(DidascaliaOpzioniEuribor(bEuriborDebitore));

    m_cboTipoTasso = elenco(QStringLiteral("cboTipoTasso"), DurateEuribor(), this);
    m_cboFrequenzaMovimento = elenco(QStringLiteral("cboFrequenzaMovimento"), RegoleFixingEuribor(), this);
    // Both buttons share the dialog as parent, so Qt makes them exclusive: checking one clears the
    // other. Index 0 stands for 360 days and index 1 for 365, and the constructor and Conferma
    // both count on that order.
    m_optGiorni[0] = new QRadioButton(QStringLiteral("360 giorni"), this);
    m_optGiorni[1] = new QRadioButton(QStringLiteral("365 giorni"), this);
    for (int i = 0; i < 2; ++i)
        m_optGiorni[i]->setObjectName(QStringLiteral("optGiorni%1").arg(i));
    m_cmdMenu[0] = PulsanteVista(QStringLiteral("&Conferma"), 0, this);
    m_cmdMenu[1] = PulsanteVista(QStringLiteral("C&hiudi"), 1, this);
    connect(m_cmdMenu[0], &QPushButton::clicked, this, &OpzioniTassoEuribor::Conferma);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    m_imgHelp = new QLabel(this);
    m_imgHelp->setObjectName(QStringLiteral("imgHelp0"));
    m_imgHelp->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
    m_imgHelp->setCursor(Qt::PointingHandCursor);
    m_imgHelp->setToolTip(QStringLiteral("Guida"));
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    m_imgHelp->installEventFilter(this);

    auto *nota = new QLabel(QStringLiteral("N.B.: il tasso di ogni periodo è la quotazione Euribor della durata scelta, "
                                           "presa secondo la data indicata, dalla tabella con anno di 360 o 365 giorni"),
                            this);
    nota->setObjectName(QStringLiteral("lblNota"));
    nota->setWordWrap(true);
    QPalette p = nota->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    nota->setPalette(p);

    QFont etichette = font();
    etichette.setPointSizeF(9.75);
    const auto etichetta = [&](const QString &t, QWidget *buddy) {
        auto *l = new QLabel(t, this);
        l->setFont(etichette);
        l->setBuddy(buddy);
        return l;
    };
    auto *g2 = new QGridLayout;
    g2->addWidget(etichetta(QStringLiteral("Tasso con durata a"), m_cboTipoTasso), 0, 0);
    g2->addWidget(m_cboTipoTasso, 0, 1);
    g2->addWidget(m_imgHelp, 0, 2, Qt::AlignRight | Qt::AlignTop);
    g2->addWidget(etichetta(QStringLiteral("Scelta della data del tasso"), m_cboFrequenzaMovimento), 1, 0);
    g2->addWidget(m_cboFrequenzaMovimento, 1, 1);
    g2->addWidget(etichetta(QStringLiteral("Anno commerciale o civile"), m_optGiorni[0]), 2, 0);
    auto *giorni = new QHBoxLayout;
    giorni->addWidget(m_optGiorni[0]);
    giorni->addWidget(m_optGiorni[1]);
    giorni->addStretch(1);
    g2->addLayout(giorni, 2, 1);
    g2->setColumnStretch(1, 1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(m_cmdMenu[0]);
    pulsanti->addWidget(m_cmdMenu[1]);
    pulsanti->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g2);
    l->addLayout(pulsanti);
    l->addWidget(nota);

    // The filter goes on the four input controls and not on the two buttons, so Enter on a button
    // is not turned into a move to the next control.
    for (QWidget *w : {static_cast<QWidget *>(m_cboTipoTasso), static_cast<QWidget *>(m_cboFrequenzaMovimento),
                       static_cast<QWidget *>(m_optGiorni[0]), static_cast<QWidget *>(m_optGiorni[1])})
        w->installEventFilter(this);

    // The rows are selected after the lists are filled, because an index set on an empty list
    // would not hold. b365 true checks button 1 and false button 0, so the dialog opens with one
    // basis chosen.
    const SceltaEuribor s = SceltaIniziale(opzioni);
    m_cboTipoTasso->setCurrentIndex(s.intDurata);
    m_cboFrequenzaMovimento->setCurrentIndex(s.intRegola);
    m_optGiorni[s.b365 ? 1 : 0]->setChecked(true);

    // Help pictures only when the preferences show them; a preference that cannot be read
    // leaves them shown.
    bool aiuto = true;
    try {
        const QVariant v = LeggiPreferenza(g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), true);
        // A null value hides the picture, because the first half of the test is then false.
        aiuto = !EValoreNull(v) && v.toBool();
    } catch (const std::exception &) {
    }
    m_imgHelp->setVisible(aiuto);
}

// The answer has to be stored before accept(), which ends the modal loop: the caller reads
// risposta() as soon as that loop returns.
void OpzioniTassoEuribor::Conferma()
{
    SceltaEuribor s;
    s.intDurata = m_cboTipoTasso->currentIndex();
    s.intRegola = m_cboFrequenzaMovimento->currentIndex();
    // Reading 365 as "not 360" is enough because one of the two exclusive buttons is checked from
    // the constructor on.
    s.b365 = !m_optGiorni[0]->isChecked();
    m_risposta = OpzioniDellaScelta(s);
    accept();
}

// Returning true swallows the event; returning false lets the watched control handle it as usual.
bool OpzioniTassoEuribor::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_imgHelp) {
        if (e->type() == QEvent::MouseButtonRelease) {
            MostraArgomentoManuale(this, QStringLiteral("main"), kArgomentoOpzioniEuribor);
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter on the numeric keypad arrives with KeypadModifier set, so that flag is masked out
        // before the comparison: keypad Enter counts as plain, while Ctrl+Enter or Shift+Enter
        // does not.
        const bool invio = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // An open list takes Enter for its own choice.
        auto *c = qobject_cast<QComboBox *>(o);
        // On a radio button the cast gives null, so the test passes and the focus moves. On a list
        // it passes while the drop-down is closed.
        if (invio && !(c && c->view() && c->view()->isVisible())) {
            focusNextChild();
            // Swallowing the key keeps it from QDialog, which would look for a default button to
            // press.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Position and first focus are set at the first showing; m_aperta keeps a later one from moving
// the window again.
void OpzioniTassoEuribor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aperta)
        return;
    m_aperta = true;
    PosizionaDialogoQuota(*this, 0.5, 0.5, CentraturaVista::Esatta);
    m_cboTipoTasso->setFocus();
}

// accept() and reject() both end here, so the position is saved on confirmation and on
// cancellation alike, before QDialog::done hides the window.
void OpzioniTassoEuribor::done(int r)
{
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

// The result code of the dialog is not needed, since an empty answer already means cancelled. The
// answer is copied into the return value before the local dialog is destroyed.
std::optional<ledger::OpzioniEuribor> ChiediOpzioniEuribor(QWidget *parent, bool bEuriborDebitore,
                                                           const ledger::OpzioniEuribor &attuali)
{
    OpzioniTassoEuribor d(Globali(), bEuriborDebitore, attuali, parent);
    desktop::current().execDialog(d);
    return d.risposta();
}

// The record is both the starting choice and the target, and it is written after the dialog has
// ended, so a cancellation leaves it untouched. True means confirmed, even when the confirmed
// values equal the old ones.
bool ModificaOpzioniEuribor(QWidget *parent, bool bEuriborDebitore, ledger::OpzioniEuribor &opzioni)
{
    const std::optional<ledger::OpzioniEuribor> r = ChiediOpzioniEuribor(parent, bEuriborDebitore, opzioni);
    if (!r)
        return false;
    opzioni = *r;
    return true;
}

} // namespace rate_tables
