#pragma once

// "Accesso a dati sensibili": sets the first password, checks it, or changes it ("&Modifica").
// Its answer is bLoginOK, written on every way out. Only its buttons close it.

#include "main_window/ProtezioneAccesso.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    frmLogin(StatoGlobale &g, protezione::ProtezioneAccesso &protezione, QWidget *parent = nullptr);

    QString strCaption;
    bool bLoginOK = false;
    // The switch-off window: a change of password there would only be deleted at once, so the
    // change mode is not offered.
    bool bSenzaModifica = false;

    void Apri();

    QLineEdit *txtPrimaPassword, *txtConfermaPrimaPassword, *txtPassword, *txtNuovaPassword, *txtConfermaPassword;
    QPushButton *cmdConferma, *cmdModifica, *cmdAnnulla;

    void Conferma();
    void Modifica();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *campo(protezione::CampoLogin c) const;

    StatoGlobale &m_g;
    protezione::ProtezioneAccesso &m_p;
    QWidget *m_fraNuova, *m_fraModifica;
    QLabel *m_lblImpostata, *m_lblConferma, *m_lblIstruzioni;
    bool m_bNuovaPassword = false;
    bool m_bModifica = false;
    bool m_aperto = false;
};

// The question whether to protect the archive. intAzione: 0 "&SI", 1 "&NO"; "&SI" counts only
// once the password has been set in the login window.
class msgChiediPassword : public QDialog
{
    Q_OBJECT
public:
    msgChiediPassword(StatoGlobale &g, protezione::ProtezioneAccesso &protezione, QWidget *parent = nullptr);
    int intAzione = 1;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void done(int r) override;
};
