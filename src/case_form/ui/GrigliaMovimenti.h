#pragma once

// The movements grid of the payments tab, over a MovimentiModel: it turns the user's gestures
// into the model's operations and shows what they answer.
//
// Keys: Enter and Tab confirm a cell and move to the next one, but Enter never lands on "Canc":
// on the Causale, typed or empty, the first Enter confirms it there and the second goes on to the
// next row; Enter on a movement's empty date stays there with a beep. Past the end of the last
// row (so Enter twice on its Causale) and cursor-down on the last row add a row; Delete empties
// the cells that may be emptied; Space on "Canc" deletes the row. Leaving an incomplete row that
// is not the last one by a click or an arrow key is refused. A message the grid raises while the
// user types takes none of the keys typed before it appeared.

#include "case_form/MovimentiModel.h"

#include <QDate>
#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>

namespace case_form {

class DelegatoMovimenti;

// What the grid asks of the window that hosts it.
struct AzioniGriglia
{
    // Writes the grid into the work ledger (after a rate edit). Throws on failure: the grid
    // shows the message.
    std::function<void(MovimentiModel &)> ScriviMovimenti;
    // The final-date correction with the date proposed; it writes the case's final date (and
    // the model's) when the user confirms one.
    std::function<void(const QDate &dataProposta)> CorreggiDataFinale;
};

class GrigliaMovimenti : public QTableView
{
    Q_OBJECT
public:
    explicit GrigliaMovimenti(MovimentiModel &model, QWidget *parent = nullptr);

    MovimentiModel &modello() const { return m_model; }
    void ImpostaAzioni(AzioniGriglia azioni) { m_azioni = std::move(azioni); }
    void ImpostaModoInserimento(ModoInserimento modo, int mesi);

    // The row creation past the grid's end (forward) or before its start.
    void AggiungiRigaMovimento(bool avanti);
    // The "Canc" of a row: the question, then the deletion.
    void EliminaRigaMovimento(int riga);
    // Makes (row, column), from 1, the active cell without the row check.
    void ImpostaCellaAttiva(int riga, int colonna);

    // Called by the delegate with what the user typed.
    void DataDigitata(const QModelIndex &indice, const QString &testo);
    void TassoDigitato(const QModelIndex &indice);
    // A value the cell cannot hold: the reason, then the cell open again on the text typed.
    void ValoreRifiutato(const QModelIndex &indice, const QString &motivo, const QString &testo);
    // A rate above 100 % a year: written only once the user confirms it.
    void TassoDaConfermare(const QModelIndex &indice, const QString &domanda, const QString &testo);

    // Column widths as shares of the grid's width.
    void AdattaColonne();

    using QTableView::edit;
    // A typed character goes into the current cell, never to a search that moves the cursor.
    void keyboardSearch(const QString &) override {}

Q_SIGNALS:
    // The last row is empty and the user moved past it: the case's calculate step.
    void calcoloRichiesto();
    // Rows came or went, or a kind changed: the counters are to be written again.
    void contatoriDaAggiornare();
    // The user changed a movement: a cell typed or emptied, a row deleted or added with content.
    void modificata();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    // The message of a click that may not leave the current row (its rates completed first).
    std::optional<QString> clicRifiutato(const QMouseEvent &e);
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    // The cell open again on the text typed, with the cursor on it.
    void riapriSu(const QPersistentModelIndex &cella, const QString &testo);
    // The next cell, by Enter (invio) or Tab.
    void avanti(bool invio);
    void indietro();
    int oltreBloccate(int r, int da, int c, int passo);
    // The cell is a movement's date with nothing in it.
    bool dataMancante(const QModelIndex &i) const;
    void rifiutaData(const QModelIndex &indice, const QString &messaggio);
    void mostraAvvisi(const QStringList &avvisi);
    void scriviMovimenti();

    MovimentiModel &m_model;
    DelegatoMovimenti *m_delegato;
    AzioniGriglia m_azioni;
    ModoInserimento m_modo = ModoInserimento::Libero;
    int m_mesi = 1;
    bool m_interno = false;   // the active cell is moved by code: no row check, no defaults
    bool m_clic = false;      // the move comes from a mouse click
    bool m_freccia = false;   // the move comes from an arrow key
    bool m_apertaDalClic = false; // the click being released opened the cell
    bool m_valoreRifiutato = false; // the editor closing held a value its cell refused
    QPersistentModelIndex m_causaleConfermata; // the Causale a first Enter confirmed
};

} // namespace case_form
