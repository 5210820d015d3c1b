#pragma once

// The controls and the window frame the quick tools share.
//
//  - CampoImporto: an amount box with the Italian form ("1.234.567" or "1.234,56"), up to
//    999.999.999.999 (,99), never negative; it shows its value formatted when the user leaves it,
//    and a text that does not fit is refused with the reason when left (FinestraRapida).
//  - FinestraRapida: a window that runs either as a child of the main window (inside a
//    sub-window of its area) or as a modal dialog. It keeps its placement in "Finestre.ini"
//    under its own name, closes on Esc, opens the manual on F1 and hands every released key to
//    the function keys.

#include "foundation/Globali.h"
#include "foundation/ui/FinestraFiglia.h"
#include "schedules/ui/CampoData.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

class CampoImporto : public QLineEdit
{
    Q_OBJECT
public:
    // intDecimali: 0 for Lire, 2 for Euro.
    explicit CampoImporto(int intDecimali, QWidget *parent = nullptr);
    // The amount the box holds; 0 when empty.
    double valore() const;
    // Writes the amount formatted ("#,##0" or "#,##0.00").
    void impostaValore(double valore);
    int decimali() const { return m_decimali; }

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    int m_decimali;
};

// The date boxes are the program's (schedules/ui/CampoData.h), without the check on leaving:
// the windows check their dates themselves, with their messages. Their calendar buttons take the
// focus with Tab.
using campi::CampoData;
using campi::PulsanteCalendario;

// The help picture of the program's child windows.
using figlie::CreaPulsanteAiuto;

// A notice of the logic shown with its icon.
void MostraAvviso(bool bAttenzione, const QString &testo);
// A command button of the quick tools (Enter presses the one with the focus, never a default).
class QPushButton;
QPushButton *CreaPulsante(QWidget *parent, const char *nome, const QString &testo);

class FinestraRapida : public QDialog
{
    Q_OBJECT
public:
    // strNome: the window's name ("Devalutazione", "DevalutazioneModale" ...), also its
    // section in "Finestre.ini".
    FinestraRapida(StatoGlobale &g, const QString &strNome, QWidget *parent = nullptr);

    const QString &nome() const { return m_nome; }
    // True while it runs inside a sub-window of the main window.
    bool Figlia() const;
    QMdiSubWindow *sottoFinestra() const;
    // Closes the window, its sub-window with it.
    void Chiudi();
    // True once the window has begun to close.
    bool Chiusa() const { return m_chiusa; }
    // Shows it as a child of the main window's area (or brings its sub-window forward).
    void MostraFiglia(QMdiArea *area);
    // Runs it as a modal dialog (through the desktop, so tests can answer it).
    int EseguiModale();

    // The window of that name open in the area, if any.
    static FinestraRapida *Aperta(QMdiArea *area, const QString &strNome);
    // The window of that name brought forward, made by `crea` when none is open.
    static FinestraRapida *ApriFiglia(QMdiArea *area, const QString &strNome,
                                      const std::function<FinestraRapida *()> &crea);

protected:
    // Default placement when nothing is stored: fractions of the screen (of the main window's
    // area for a child), centred horizontally, the top raised by the given twips above the
    // centre.
    void ImpostaPosizionePredefinita(double frazioneLarghezza, double frazioneAltezza, double twipSopraCentro);
    // Called once when the window is first shown, after it is placed.
    virtual void Caricamento() {}
    // Called once when the window closes, before its placement is stored.
    virtual void Scaricamento() {}
    // The main window's status-bar panel of the function keys, when the window is its child.
    QLabel *pannelloTasti() const;

    // Keys the window handles itself, ahead of the main window's shortcuts (Esc and F1 always).
    void TastoProprio(QKeyCombination tasto) { m_tastiPropri << tasto; }

    // Fields checked by VerificaCampo when the focus leaves them (the window filters their
    // events), once the focus has settled so that a message does not fight the focus change.
    // Leaving for another window, a menu or the button `chiudi` checks nothing.
    void VerificaAllUscita(const QList<QWidget *> &campi, QWidget *chiudi);
    // The check of a field; false keeps the focus in it. Runs inside InVerifica().
    virtual bool VerificaCampo(QWidget *campo);
    // The check of a field left and not yet checked, now; true when none is pending, it passed,
    // or the window is closing.
    bool VerificaInSospeso();
    // Checks the field now, as leaving it would (a number box by the rule of every number box,
    // foundation/ui/CasellaNumero.h, then VerificaCampo when it is listed).
    bool Verifica(QWidget *campo);
    // Every number box of the window by that rule, before a command reads them.
    bool VerificaNumeri();
    // True while a check runs (its message takes the focus) or the window moves the focus itself.
    bool InVerifica() const { return m_verificando; }
    // Moves the focus to a field already checked: leaving the current one checks nothing.
    void FuocoSenzaVerifica(QWidget *campo);

    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

    StatoGlobale &m_g;
    int m_intArgomentoGuida = 2238; // 0: F1 does nothing
    // The calculators write their keys into the main window's status bar while open.
    bool m_bTastiNellaBarra = false;
    // The result windows open the print-preference dialog on Ctrl+S.
    bool m_bPreferenzeStampa = false;
    Qt::WindowFlags m_flagsSottoFinestra; // empty: the area's usual frame

private:
    void chiusura();
    void posiziona();
    // The control whose access key (the letter after "&") is c, in this window.
    QWidget *controlloDelTasto(QChar c) const;
    void attiva(QWidget *controllo);
    // ShortcutOverride and KeyPress of the window or of one of its controls: true when taken.
    bool tastoFinestra(QEvent *e);

    QString m_nome;
    QList<QKeyCombination> m_tastiPropri;
    QList<QWidget *> m_campiVerificati;
    QPointer<QWidget> m_chiudiSenzaVerifica;
    QPointer<QWidget> m_daVerificare;
    bool m_verificando = false;
    bool m_posizionata = false;
    bool m_chiusa = false;
    double m_frazioneL = 0.6, m_frazioneA = 0.6, m_sopraCentro = 0;
};

// The text of the main window's function-key panel while a quick tool is in front.
inline constexpr char kTastiStrumentiRapidi[] =
    "F1 = Help  |  F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note  |  F8 = Visualizza tassi  |  "
    "F9 = Visualizza indici";
