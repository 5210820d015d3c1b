#pragma once

// The three preference dialogs of the "&Preferenze" menu. "&Conferma" writes every column of the
// dialog, "C&hiudi" writes nothing.

#include "foundation/Globali.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

class PreferenzeBase : public QDialog
{
    Q_OBJECT
public:
    PreferenzeBase(StatoGlobale &g, const QString &nome, const QString &titolo, QWidget *parent);

protected:
    // Writes the columns; false, after the message, when the archive refused.
    virtual void Scrivi() = 0;
    void aggiungiPulsanti();
    void done(int r) override;
    StatoGlobale &m_g;
    class QVBoxLayout *m_layout;
};

class Pref_Finestre : public PreferenzeBase
{
    Q_OBJECT
public:
    explicit Pref_Finestre(StatoGlobale &g, QWidget *parent = nullptr);
    QRadioButton *optAllinea[2];
    QCheckBox *chkNovita, *chkCopyright, *chkSalvaPosizione;

protected:
    void Scrivi() override;
};

class Pref_SimboloEuro : public PreferenzeBase
{
    Q_OBJECT
public:
    explicit Pref_SimboloEuro(StatoGlobale &g, QWidget *parent = nullptr);
    QRadioButton *optEuro[2];

protected:
    void Scrivi() override;
};

class Pref_Stampe : public PreferenzeBase
{
    Q_OBJECT
public:
    explicit Pref_Stampe(StatoGlobale &g, QWidget *parent = nullptr);
    QRadioButton *optStampe[2];

protected:
    void Scrivi() override;
};
