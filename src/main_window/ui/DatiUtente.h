#pragma once

// "Identificazione utente": the registered user's name line and address line, both required,
// stored encoded in Utente/"Nome" and Utente/"Società". Only its two buttons close it.

#include "foundation/Globali.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class DatiUtente : public QDialog
{
    Q_OBJECT
public:
    explicit DatiUtente(StatoGlobale &g, QWidget *parent = nullptr);

    QString strAzione;      // "Modifica" from the menu
    QString strUserName;
    QString strUserCompany;

    // Copies the members into the fields and places the window; exec() calls it.
    void Apri();

    QLineEdit *txtUtente() const { return m_txtUtente; }
    QLineEdit *txtSocieta() const { return m_txtSocieta; }
    void Conferma();
    void Annulla();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // False, after the field's message, when the field the focus is leaving is empty.
    bool campoLasciabile();

    StatoGlobale &m_g;
    QLineEdit *m_txtUtente;
    QLineEdit *m_txtSocieta;
    QLineEdit *m_ultimoCampo = nullptr;
    bool m_aperto = false;
};

// "Informativa sulla privacy": the fixed notice, closed by Esc or its close box.
class InformativaPrivacy : public QDialog
{
    Q_OBJECT
public:
    explicit InformativaPrivacy(StatoGlobale &g, QWidget *parent = nullptr);
    static QString Testo();
};
