#pragma once

// "Visualizzazione tassi e indici": the small modal chooser of F8 (a rate: 17 options) and F9 (an
// index series: 6 options). "&OK" (Enter) opens the chosen window modally and the chooser comes
// back when it closes, with the option the user left; "&Annulla", Esc or the close box end it.
// The two bracket options open the open case's bracket editor and are offered only while a case
// window holds a case. The chooser itself answers no function keys.

#include "rate_tables/SceltaTassi.h"

#include <QDialog>
#include <QList>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace rate_tables {

// The windows the options open, each modally over the window given; the program's own by
// default (AperturaVisteProgramma), a test's records in tests.
struct AperturaViste
{
    std::function<void(QWidget *parent, int intElemento)> vistaTassi;
    std::function<void(QWidget *parent, int intTab)> vistaEuribor;
    std::function<void(QWidget *parent, const QString &strTabella)> vistaIndice;
    std::function<void(QWidget *parent, bool bTassoDebitore)> scaglioni;
    // True while a case window holds a case.
    std::function<bool()> casoAperto;
};

class SceltaTassiDaVisualizzare : public QDialog
{
    Q_OBJECT
public:
    // intFrame 1 (F8): the rates; anything else (F9): the index series. Option 0 selected.
    explicit SceltaTassiDaVisualizzare(int intFrame, QWidget *parent = nullptr);

    int intFrame() const { return m_intFrame; }
    QGroupBox *fraTasso() const { return m_fraTasso; }
    QGroupBox *fraIndice() const { return m_fraIndice; }
    QRadioButton *optTasso(int i) const { return m_optTasso.value(i); }
    QRadioButton *optIndice(int i) const { return m_optIndice.value(i); }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdAnnulla() const { return m_cmdAnnulla; }

    // The selected option of the frame shown (OpzioneSelezionata): the option count when none is.
    int opzioneSelezionata() const;
    // Offers the two bracket options or not; a bracket option selected when they go becomes
    // option 0.
    void offriScaglioni(bool bOffri);

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    const QList<QRadioButton *> &opzioni() const;

    int m_intFrame;
    QGroupBox *m_fraTasso;
    QGroupBox *m_fraIndice;
    QList<QRadioButton *> m_optTasso;
    QList<QRadioButton *> m_optIndice;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdAnnulla;
    bool m_aperta = false;
};

// The chooser over the window given, until it is cancelled: after each "&OK" the case window's
// bSaltaEventoActivate is set True and the chosen window opens; whichever way the chooser closes
// it is set False.
void MostraSceltaTassi(int intFrame, QWidget *parent, const AperturaViste &aperture);

} // namespace rate_tables
