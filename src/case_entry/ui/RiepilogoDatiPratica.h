#pragma once

// "Visualizzazione dei dati della pratica": a read-only view of the open case as entered so far,
// the case summary text (TestoRiepilogoPratica) in three header lines and a grid of the answered
// steps ("Pannello", "Valore"). Modal; it keeps its placement.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace case_entry {

class RiepilogoDatiPratica : public QDialog
{
    Q_OBJECT
public:
    explicit RiepilogoDatiPratica(const QString &testoRiepilogoPratica, QWidget *parent = nullptr);

    QLabel *lblNumero() const { return m_numero; }
    QLabel *lblPratica() const { return m_pratica; }
    QLabel *lblCausale() const { return m_causale; }
    QTableWidget *grdDati() const { return m_griglia; }
    QPushButton *cmdChiudi() const { return m_chiudi; }

    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLabel *m_numero;
    QLabel *m_pratica;
    QLabel *m_causale;
    QTableWidget *m_griglia;
    QPushButton *m_chiudi;
};

// Opens the view modally on the text and discards it.
void ApriRiepilogoDatiPratica(const QString &testoRiepilogoPratica, QWidget *parent = nullptr);

} // namespace case_entry
