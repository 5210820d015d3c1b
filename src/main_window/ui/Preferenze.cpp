/*
 * Builds three modal-style preference dialogs on a shared base that supplies the window frame, the
 * button row and the saving of the window position. Each constructor creates its controls, sets
 * them from the archive columns and ends with aggiungiPulsanti. After that nothing touches the
 * archive's preferences until the confirm button calls the dialog's own Scrivi, which turns the
 * state of the controls back into column values. Closing by the other button skips Scrivi, so the
 * edits are dropped.
 */
#include "main_window/ui/Preferenze.h"

#include "foundation/FunzioniDatabase.h"
#include "foundation/Preferenze.h"
#include "foundation/db/Database.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A Null column gives false, so the box it feeds starts unticked. This is not the opposite of
// falso: for Null both return false.
bool leggi(const StatoGlobale &g, const char *campo)
{
    const QVariant v = LeggiPreferenza(g.dbArchivio, QString::fromUtf8(campo), true);
    return !EValoreNull(v) && v.toBool();
}

// A Null column is neither True nor False: the box keeps its design state, unticked.
bool falso(const StatoGlobale &g, const char *campo)
{
    const QVariant v = LeggiPreferenza(g.dbArchivio, QString::fromUtf8(campo), true);
    return !EValoreNull(v) && !v.toBool();
}

} // namespace

// Leaves m_layout empty: the derived constructor fills it from top to bottom. The name becomes the
// object name, which is also the key under which the window position is restored and saved, so it
// must differ from dialog to dialog.
PreferenzeBase::PreferenzeBase(StatoGlobale &g, const QString &nome, const QString &titolo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_g(g)
{
    setObjectName(nome);
    setWindowTitle(titolo);
    setWindowIcon(finestre::IconaEdizione(g));
    m_layout = new QVBoxLayout(this);
}

// Must be the last call of a derived constructor: the row is appended below whatever the layout
// already holds, and the placement at the end then works on a complete dialog.
void PreferenzeBase::aggiungiPulsanti()
{
    auto *h = new QHBoxLayout;
    auto *conferma = new QPushButton(QStringLiteral("&Conferma"), this);
    conferma->setObjectName(QStringLiteral("cmdMenu0"));
    auto *chiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    chiudi->setObjectName(QStringLiteral("cmdMenu1"));
    h->addStretch();
    h->addWidget(conferma);
    h->addWidget(chiudi);
    m_layout->addLayout(h);
    // Scrivi is virtual and runs only on the click, when the derived object is fully built. If it
    // throws, the message is shown and the return skips accept, so the dialog stays open with the
    // user's choices intact.
    connect(conferma, &QPushButton::clicked, this, [this] {
        try {
            Scrivi();
        } catch (const std::exception &e) {
            MsgErrore(QString::fromUtf8(e.what()));
            return;
        }
        accept();
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    finestre::PosizionaDialogo(*this, objectName());
}

// Both accept and reject end here, so the position is saved whether the user confirms or not. It
// is saved before the base call hides the dialog.
void PreferenzeBase::done(int r)
{
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}

Pref_Finestre::Pref_Finestre(StatoGlobale &g, QWidget *parent)
    : PreferenzeBase(g, QStringLiteral("Pref_Finestre"), QStringLiteral("Preferenze finestre"), parent)
{
    auto *gruppo = new QGroupBox(QStringLiteral(" Pulsanti veloci "), this);
    auto *gv = new QVBoxLayout(gruppo);
    // Radio buttons with the same parent exclude each other, so ticking one clears the other and
    // no button group is needed.
    optAllinea[0] = new QRadioButton(QStringLiteral("Allinea in alto"), gruppo);
    optAllinea[1] = new QRadioButton(QStringLiteral("Allinea in basso"), gruppo);
    gv->addWidget(optAllinea[0]);
    gv->addWidget(optAllinea[1]);
    m_layout->addWidget(gruppo);
    chkNovita = new QCheckBox(QStringLiteral("Non mostrare la finestra con le novità"), this);
    chkCopyright = new QCheckBox(QStringLiteral("Non mostrare la finestra di chiusura"), this);
    chkSalvaPosizione = new QCheckBox(QStringLiteral("Memorizza posizione e dimensioni delle finestre"), this);
    m_layout->addWidget(chkNovita);
    m_layout->addWidget(chkCopyright);
    m_layout->addWidget(chkSalvaPosizione);
    // A Null column leaves the design state, option 0.
    const QVariant allinea = LeggiPreferenza(g.dbArchivio, QStringLiteral("AllineaPulsantiInAlto"), true);
    (EValoreNull(allinea) || allinea.toBool() ? optAllinea[0] : optAllinea[1])->setChecked(true);
    // The two "Non mostrare" boxes are the inverse of their columns. A stored False ticks the box,
    // and Scrivi negates the tick back to False; a stored True leaves it unticked and is written
    // back as True.
    chkNovita->setChecked(falso(g, "MostraNovità"));
    chkCopyright->setChecked(falso(g, "MostraCopyRight"));
    chkSalvaPosizione->setChecked(leggi(g, "MemorizzaFinestre"));
    aggiungiPulsanti();
}

// Confirming writes all four columns, changed or not, so a Null one gets a definite value: a Null
// MostraNovità shows an unticked box and is stored as True.
void Pref_Finestre::Scrivi()
{
    ScriviPreferenze(m_g.dbArchivio, {{QStringLiteral("AllineaPulsantiInAlto"), optAllinea[0]->isChecked()},
                                      {QStringLiteral("MostraNovità"), !chkNovita->isChecked()},
                                      {QStringLiteral("MostraCopyRight"), !chkCopyright->isChecked()},
                                      {QStringLiteral("MemorizzaFinestre"), chkSalvaPosizione->isChecked()}});
}

Pref_SimboloEuro::Pref_SimboloEuro(StatoGlobale &g, QWidget *parent)
    : PreferenzeBase(g, QStringLiteral("Pref_SimboloEuro"), QStringLiteral("Simbolo dell'Euro"), parent)
{
    optEuro[0] = new QRadioButton(QStringLiteral("Utilizza il simbolo grafico dell'Euro - €"), this);
    optEuro[1] = new QRadioButton(QStringLiteral("Il simbolo grafico non è supportato. Utilizza la \"E\""), this);
    m_layout->addWidget(optEuro[0]);
    m_layout->addWidget(optEuro[1]);
    // Option 0 is set first so that a Null or empty column still leaves one button chosen.
    // Otherwise "€" keeps option 0 and any other text, such as "E", selects option 1.
    optEuro[0]->setChecked(true);
    const QVariant v = LeggiPreferenza(g.dbArchivio, QStringLiteral("SimboloEuro"), QStringLiteral("€"));
    if (!EValoreNull(v) && !v.toString().isEmpty())
        (v.toString() == QStringLiteral("€") ? optEuro[0] : optEuro[1])->setChecked(true);
    aggiungiPulsanti();
}

// Only "€" or "E" is ever written, so confirming replaces any other stored text with "E" unless
// the user picks the first option.
void Pref_SimboloEuro::Scrivi()
{
    ScriviPreferenza(m_g.dbArchivio, QStringLiteral("SimboloEuro"),
                     optEuro[0]->isChecked() ? QStringLiteral("€") : QStringLiteral("E"));
}

Pref_Stampe::Pref_Stampe(StatoGlobale &g, QWidget *parent)
    : PreferenzeBase(g, QStringLiteral("Pref_Stampe"), QStringLiteral("Preferenze di stampa"), parent)
{
    optStampe[0] = new QRadioButton(QStringLiteral("Crea un documento Word (.docx) e lo apre con il programma di videoscrittura predefinito"), this);
    optStampe[1] = new QRadioButton(QStringLiteral("Utilizza modello interno di visualizzazione (formattazione meno "
                                                   "accurata ma più veloce in visualizzazione)"),
                                    this);
    m_layout->addWidget(optStampe[0]);
    m_layout->addWidget(optStampe[1]);
    // Null counts as True here and selects the Word document.
    const QVariant word = LeggiPreferenza(g.dbArchivio, QStringLiteral("UtilizzaWord"), true);
    (EValoreNull(word) || word.toBool() ? optStampe[0] : optStampe[1])->setChecked(true);
    aggiungiPulsanti();
}

void Pref_Stampe::Scrivi()
{
    // One Boolean is enough for the pair: with the second option chosen, the first is unchecked
    // and False is stored.
    ScriviPreferenza(m_g.dbArchivio, QStringLiteral("UtilizzaWord"), optStampe[0]->isChecked());
}
