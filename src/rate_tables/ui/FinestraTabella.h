#pragma once

// What the maintenance windows (children of the main window) share: the frame of PreparaFinestra,
// the main window's key list while they are open, their placement when they first show and when
// they close, the focus on their list, a column of command buttons and the status line.

#include <QWidget>
#include <initializer_list>

class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace rate_tables {

class FinestraTabella : public QWidget
{
    Q_OBJECT
protected:
    // The default placement is that share of the screen, inside the main window's area.
    FinestraTabella(const QString &strNome, double frazioneLarghezza, double frazioneAltezza, bool bPreferenzeStampa,
                    QWidget *parent);

    // Buttons named "cmdMenu0" ... in a column, taller than they need, the stretch below them.
    QVBoxLayout *colonnaPulsanti(std::initializer_list<const char *> testi, QPushButton **pulsanti);
    // The window's own one-line status bar.
    QLabel *nuovaRigaStato();
    // The list on the left, the buttons on its right, the status bar under both.
    void disponi(QWidget *lista, QLayout *pulsanti, QLabel *stato);

    // What takes the focus when the window first shows.
    QWidget *m_primoFuoco = nullptr;

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    double m_larghezza, m_altezza;
    bool m_aperta = false;
};

} // namespace rate_tables
