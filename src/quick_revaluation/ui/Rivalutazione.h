#pragma once

// The input window of the quick revaluation and interest calculator, "Rivalutazione rapida".
// One class serves both modes: the child of the main window's area opened from the menu, Ctrl+L
// and the tool button ("Rivalutazione", one instance), and the modal dialog the case window opens
// with F11 ("RivalutazioneModale", a new one each time).
//
// Field checks run when the focus is about to move from a date field or the conventional-rate
// field to another control of the window (by Tab, Enter, a click or an access key); a refused
// field keeps the focus and the move does not happen, so a calendar button or "&Calcola" does
// nothing until the field is accepted. "C&hiudi", Esc and the close box run no check; the
// up-down arrows of the rate take no focus.

#include "foundation/Globali.h"
#include "quick_revaluation/RivalutazioneRapida.h"
#include "schedules/ui/CampoData.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace quick_revaluation {
enum class Modo { Figlia, Modale };
// "Rivalutazione" / "RivalutazioneModale": the window's name and its section in "Finestre.ini".
QString NomeFinestraRivalutazione(Modo modo);
} // namespace quick_revaluation

class Rivalutazione : public QDialog
{
    Q_OBJECT
public:
    // pannelloTasti: the main window's status-bar panel "Tasti", which the child window writes
    // while it is open; null for the modal dialog.
    Rivalutazione(StatoGlobale &g, quick_revaluation::Modo modo, QLabel *pannelloTasti = nullptr,
                  QWidget *parent = nullptr);
    ~Rivalutazione() override;

    quick_revaluation::Modo modo() const { return m_modo; }

    // What the controls hold, as the calculation reads it.
    quick_revaluation::DatiRivalutazioneRapida Dati() const;

    // "&Calcola": the field checks again, the refusals, then the calculation, the notices and
    // the result window, shown modally.
    void cmdCalcola();
    // "C&hiudi".
    void cmdChiudi();

    // The text of a date field: "dd-mm-yyyy", what the user typed, or the empty mask "  -  -    ".
    static QString TestoCampoData(const QLineEdit *campo);
    static void ScriviCampoData(QLineEdit *campo, const QString &testo);

    // The controls, by their names.
    campi::CampoData *txtDataInizio = nullptr;
    campi::CampoData *txtDataFine = nullptr;
    QToolButton *cmdCalendario = nullptr;
    QToolButton *cmdCalendario2 = nullptr;
    QLabel *imgHelp0 = nullptr;
    QLineEdit *txtSommaE = nullptr;
    QLineEdit *txtSomma = nullptr;
    QRadioButton *optProduttivo[2] = {};
    QRadioButton *optIndice[quick_revaluation::kNumeroOpzioniIndice] = {};
    QRadioButton *optInteressi[quick_revaluation::kNumeroTipiInteresse] = {};
    QLineEdit *txtIntConv = nullptr;
    QWidget *UpDown1 = nullptr;
    QToolButton *cmdSu = nullptr;
    QToolButton *cmdGiu = nullptr;
    QPushButton *cmdMenu[2] = {};

    // "Lire" or "Euro": the amount box the user entered last; it drives the other.
    QString strValutaAttiva;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void crea();
    void carica();
    void scarica();
    QWidget *campoDi(quick_revaluation::Campo campo) const;
    bool campoControllato(const QObject *o) const;
    bool esente(const QWidget *w) const;
    // The check of one field; applies what it changes (the normalised text, the index options).
    std::optional<quick_revaluation::Rifiuto> regolaNumero(QWidget *campo) const;
    std::optional<quick_revaluation::Rifiuto> controlla(QWidget *campo);
    void mostraRifiuto(const quick_revaluation::Rifiuto &r);
    void cambioFuoco(QWidget *vecchio, QWidget *nuovo);
    // True when the pending field may be left for `verso`; shows the refusal otherwise.
    bool lascia(QWidget *verso);
    void applicaDisponibilitaIndici();
    // A start date accepted and changed: a late-payment option chosen moves to the one of the law
    // in force at that date (a choice made by hand after it stays).
    void proponiMora(const QDate &inizio);
    void sceltaInteressi(int i);
    void passoTasso(int delta);
    void guida(int argomento);

    StatoGlobale &m_g;
    quick_revaluation::Modo m_modo;
    QPointer<QLabel> m_pannelloTasti;
    QPointer<QWidget> m_campoInSospeso; // the checked field the focus was last in, not yet accepted
    bool m_inControllo = false;
    bool m_ignoraClic = false;
    bool m_caricata = false;
    bool m_scaricata = false;
    bool m_specchio = false;
    QDate m_inizioProposta; // the start date the late-payment option was last proposed for
    // Context of the connections whose signals the dialog's own destruction still sends (it hides
    // the dialog, and the focus leaves a box): they end here, with the last member.
    QObject m_collegamenti;
};
