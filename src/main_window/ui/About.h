#pragma once

// The start screen: its load runs the start-up sequence; "&Accetto e proseguo" hides it and lets
// program entry open the main window. Kept hidden afterwards and shown again as the information
// window, whose button reads "&OK".

#include "foundation/Globali.h"
#include "main_window/Avvio.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace finestre {
class RigaIndici;
}

class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(StatoGlobale &g, QWidget *parent = nullptr);

    // The load: the whole start-up work, then the screen's texts. Throws avvio::ErroreAvvio.
    avvio::EsitoSequenza Carica(const avvio::OpzioniSequenza &opzioni);

    // The user's choice on the start screen: see what is new at the main window's first activation.
    static inline bool bMostraNovita = false;

    bool primoUso() const { return m_primo; }
    // "&Ripristina posizione finestre": default size scaled to the screen, centred.
    void RipristinaDimensioni();

Q_SIGNALS:
    void accettato();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void costruisci();
    void aggiornaUtente();
    void premi();

    StatoGlobale &m_g;
    QLabel *m_lblUtente = nullptr;
    QLabel *m_lblStato = nullptr; // only while the start-up works
    finestre::RigaIndici *m_riga = nullptr;
    QPushButton *m_cmdAccetto = nullptr;
    QPushButton *m_cmdNovita = nullptr;
    bool m_primo = true;
};
