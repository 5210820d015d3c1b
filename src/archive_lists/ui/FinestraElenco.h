#pragma once

// What the case list and the finished-case list share as children of the main window: a
// sub-window of the main window's area (a top-level window where there is none, as in tests),
// its placement kept in "Finestre.ini" under the window's name, the list's function keys in the
// main window's status bar while it is open, Esc to close, F1 for its manual topic, released keys
// handed to the function keys, and access keys that win over the main window's menus.

#include "foundation/Globali.h"
#include "foundation/ui/FinestraFiglia.h"

#include <QWidget>

namespace db {
class Error;
}
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

namespace archive_lists {

class FinestraElenco : public QWidget
{
    Q_OBJECT
public:
    FinestraElenco(StatoGlobale &g, const QString &strNome, int intArgomentoGuida, QWidget *parent = nullptr);

    const QString &nome() const { return m_nome; }
    QMdiSubWindow *sottoFinestra() const;
    // Shows it in a sub-window of the area (or brings its sub-window forward).
    void MostraFiglia(QMdiArea *area);
    // Closes the window, and its sub-window with it.
    void Chiudi();

    // The open window of that name in the area.
    template <typename T>
    static T *Aperta(QMdiArea *area, const QString &strNome)
    {
        return figlie::Aperta<T>(area, strNome);
    }
    // True once the window has begun to close.
    bool Chiusa() const { return m_chiusa; }

protected:
    // Default placement when nothing is stored: fractions of the area (the screen for a top-level
    // window), centred horizontally, the top raised by the given twips above the centre.
    void ImpostaPosizionePredefinita(double frazioneLarghezza, double frazioneAltezza, double twipSopraCentro);
    // Once, when first shown and placed.
    virtual void Caricamento() {}
    // Once, when it closes, before its placement is stored.
    virtual void Scaricamento() {}
    // The help picture of the window's topic, shown by the preference MostraPulsantiAiuto.
    QToolButton *CreaPulsanteAiuto();
    QLabel *pannelloTasti() const;
    // The list's function keys on the main window's second panel, again after a window opened
    // from the list has put its own there (or the main window's, as it closed).
    void MostraTastiElenco();
    // A list that could not be read, told to the user: true when another station held the
    // archive and the user chose to read it again.
    bool RiprovaLettura(const db::Error &e);

    StatoGlobale &m_g;

    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool tastoAccesso(QEvent *e);
    void posiziona();

    QString m_nome;
    int m_intArgomentoGuida;
    double m_frazioneL = 0.9, m_frazioneA = 0.7, m_sopraCentro = 0;
    bool m_caricata = false;
    bool m_chiusa = false;
};

} // namespace archive_lists
