#pragma once

#include "foundation/PosizioneFinestre.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;

// The date picker of the date fields: one month as a grid of day buttons (six rows of seven,
// Monday first), month and year lists, a link to today. Confirming writes the chosen date
// "dd-mm-yyyy" into the caller's field and closes; closing it otherwise leaves the field as it
// was, and so does Esc.
//
// The caller sets txt, shows the picker modally and reads nothing back: the answer is in the
// field. The picker opens on the field's date, or on today when the field is empty or does not
// hold a valid date.
//
// A day the newly chosen month lacks (31, then "Febbraio") becomes that month's last day, so
// what is written is always a real date.
class Cal : public QDialog
{
public:
    explicit Cal(QWidget *parent = nullptr, const MemoriaFinestre &memoria = MemoriaFinestreProgramma(),
                 QDate oggi = QDate::currentDate());

    QString strData;         // the date the picker opened on, "dd-mm-yyyy"
    // The caller's date field; a field gone while the picker was open (a grid's editor) takes nothing.
    QPointer<QLineEdit> txt;

    static constexpr int kPulsanti = 42;
    // Index of the button that shows day 1 of the month.
    static int PrimoPulsante(int anno, int mese);

    // For tests: the controls and the selection.
    QComboBox *cboMese() const { return m_cboMese; }
    QComboBox *cboAnno() const { return m_cboAnno; }
    QPushButton *cmdGiorno(int i) const { return m_cmdGiorno.at(i); }
    QLabel *lblOggi() const { return m_lblOggi; }
    QPushButton *cmdConferma() const { return m_cmdConferma; }
    QDate selezione() const { return QDate(m_anno, m_mese, m_giorno); }
    int pulsanteEvidenziato() const { return m_evidenziato; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void carica();
    void disegnaGriglia();
    void evidenzia(int indice);
    void selezionaListe();
    void scegliMese(int indice);
    void scegliAnno(int indice);
    void vaiAOggi();
    void conferma();

    MemoriaFinestre m_memoria;
    QDate m_oggi;
    bool m_caricata = false;
    bool m_aggiornando = false;
    int m_giorno = 1;
    int m_mese = 1;
    int m_anno = 2000;
    int m_evidenziato = -1;

    QComboBox *m_cboMese = nullptr;
    QComboBox *m_cboAnno = nullptr;
    QList<QLabel *> m_lblGiorni;
    QList<QPushButton *> m_cmdGiorno;
    QLabel *m_lblOggi = nullptr;
    QPushButton *m_cmdConferma = nullptr;
};

