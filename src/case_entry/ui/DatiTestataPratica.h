#pragma once

// "Dati della pratica": the case header dialog in front of every case window. The opener sets
// the mode and, by mode, the key of the case, the duplication option and the direct-print flag
// (or writes number, year and progressive into the boxes for a new case), runs the dialog
// modally and reads strAzione: "OK" after a confirmation (the header is written and the identity
// of the open case set), "Annulla" on every other way out (C&hiudi, Esc, the title-bar box),
// with nothing written. The rules are TestataPratica's; this window only shows its boxes.

#include "case_entry/CasoAperto.h"
#include "case_entry/TestataPratica.h"

#include "foundation/Globali.h"

#include <QDialog>
#include <QList>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace case_entry {

class DatiTestataPratica : public QDialog
{
    Q_OBJECT
public:
    DatiTestataPratica(StatoGlobale &g, CasoAperto &caso, QWidget *parent = nullptr);
    ~DatiTestataPratica() override;

    // Set by the opener before the dialog shows.
    QString strStato;               // "Nuovo", "Modifica", "Duplica"
    QString strChiavePratica;       // the case of "Modifica" / "Duplica"; after "OK" the case opened
    int intOpzioniDuplicazione = 0; // "Duplica": 0 the same number, any other value a new one
    bool bStampaDirettamente = false;
    // "Nuovo": the boxes as the opener writes them (the open-by-number command).
    void ImpostaCaselle(const QString &numero, const QString &anno, const QString &progressivo = QStringLiteral("1"));

    // "OK" or "Annulla".
    QString strAzione;

    // Reads the case and fills the boxes; showing the dialog calls it. False, after the error
    // message, when the case cannot be read: the dialog then closes with "Annulla".
    bool Apri();
    void Conferma();

    QLineEdit *txtNumero() const { return m_txtNumero; }
    QLineEdit *txtAnno() const { return m_txtAnno; }
    QLineEdit *txtProgressivo() const { return m_txtProgressivo; }
    QLabel *lblTrattino() const { return m_lblTrattino; }
    QLineEdit *txtCreditore() const { return m_txtCreditore; }
    QLineEdit *txtDebitore() const { return m_txtDebitore; }
    QLineEdit *txtCausaleCredito() const { return m_txtCausaleCredito; }
    QPushButton *cmdAvanti() const { return m_cmdAvanti; }
    QPushButton *cmdChiudi() const { return m_cmdChiudi; }

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void done(int r) override;

private:
    CaselleTestata caselle() const;
    void mostraCaselle(const CaselleTestata &c);
    void avviso(const AvvisoTestata &a);
    QLineEdit *casella(CasellaTestata c) const;
    void fuocoCambiato(QWidget *prima, QWidget *dopo);
    bool verificaLasciate();

    StatoGlobale &m_g;
    CasoAperto &m_caso;
    std::unique_ptr<TestataPratica> m_testata;
    QLineEdit *m_txtNumero;
    QLineEdit *m_txtAnno;
    QLabel *m_lblTrattino;
    QLineEdit *m_txtProgressivo;
    QLineEdit *m_txtCreditore;
    QLineEdit *m_txtDebitore;
    QLineEdit *m_txtCausaleCredito;
    QPushButton *m_cmdAvanti;
    QPushButton *m_cmdChiudi;
    QToolButton *m_imgHelp;
    bool m_aperto = false;
    bool m_attivato = false;
    bool m_inVerifica = false;
    QList<QWidget *> m_lasciate; // boxes left whose test has not run yet
    // Context of the focus handler: the dialog's own destruction hides it and moves the focus,
    // and the handler must be gone by then, with the last member.
    QObject m_collegamenti;
};

} // namespace case_entry
