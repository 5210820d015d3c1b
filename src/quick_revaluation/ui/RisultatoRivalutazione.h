#pragma once

// The result window of a quick revaluation, "Rivalutazione rapida (calcoli)": the data of the
// calculation, the indices with the linking coefficient, the revaluation, the revalued sums, the
// interest, each in Euro and in Lire, and the rate periods. It computes nothing: it shows the
// texts TestiRisultatoRivalutazione makes of the result, and prints them (print preview or
// Word), or puts the reasoned text on the clipboard.
//
// When the end index is not current the coefficient box is marked and the warning blinks every
// 500 ms: visible for the first second, then off and on by turns.

#include "foundation/Globali.h"
#include "quick_revaluation/RivalutazioneRapida.h"
#include "quick_revaluation/ui/Rivalutazione.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QTimer>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quick_revaluation {

// The rate periods of the result: "Dal", "Al", "Tasso", "Giorni".
class ModelloTassi : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Colonne { Dal = 0, Al, Tasso, Giorni, NumeroColonne };
    explicit ModelloTassi(QList<QStringList> righe, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<QStringList> m_righe;
};

// "RisultatoRivalutazione" / "RisultatoRivalutazioneModale".
QString NomeFinestraRisultato(Modo modo);

} // namespace quick_revaluation

class RisultatoRivalutazione : public QDialog
{
    Q_OBJECT
public:
    RisultatoRivalutazione(StatoGlobale &g, quick_revaluation::Modo modo,
                           quick_revaluation::DatiRivalutazioneRapida dati,
                           const quick_revaluation::RisultatoRivalutazioneRapida &risultato,
                           QWidget *parent = nullptr);

    const quick_revaluation::TestiRisultato &testi() const { return m_testi; }
    const quick_revaluation::DatiRivalutazioneRapida &dati() const { return m_dati; }

    // "&Visualizza/Stampa": Word unless the preference UtilizzaWord is False or no program here
    // shows a document (PercorsoWord); else the preview.
    void cmdStampa();
    // "Crea testo-motivazione ...": the clipboard, then the question.
    void cmdTestoMotivazione();
    // One tick of Timer1.
    void Lampeggia();

    // How a document is handed to the desktop; tests record it instead.
    std::function<bool(const QString &percorso)> apriFile;

    QLabel *lblDataInizio = nullptr, *lblDataFine = nullptr, *lblSomma = nullptr, *lblIndice = nullptr,
           *lblInteresse = nullptr;
    QLineEdit *txtIndiceInizio = nullptr, *txtIndiceFine = nullptr, *txtCoeffCorrezione = nullptr;
    QLabel *lblPeriodoInizio = nullptr, *lblPeriodoFine = nullptr, *lblIndiceNonCorretto = nullptr;
    QLineEdit *txtRivalutazioneE = nullptr, *txtRivalutazione = nullptr;
    QLineEdit *txtSommaRivalutataE = nullptr, *txtSommaRivalutata = nullptr;
    QLineEdit *txtRivalutazioneEquoCanoneE = nullptr, *txtRivalutazioneEquoCanone = nullptr;
    QLineEdit *txtIntLegSuCapitaleE = nullptr, *txtIntLegSuCapitale = nullptr;
    QLineEdit *txtSommaCapitaleInteressiE = nullptr, *txtSommaCapitaleInteressi = nullptr;
    QLabel *lblPercRivalutazione = nullptr, *lblPercEC = nullptr, *lblPercInt = nullptr;
    QLabel *lblIntSuCapitalePuro = nullptr, *lblSommaCapitaleInteressi = nullptr;
    QTableView *grdTassi = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *cmdMenu[3] = {};
    QTimer Timer1;

    // The warning's text colour now (white, or the dark red of its background).
    QColor coloreAvviso() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;

private:
    void crea();
    void riempi();
    void colonneGriglia();
    void stampaConWord();
    void anteprima();

    StatoGlobale &m_g;
    quick_revaluation::Modo m_modo;
    quick_revaluation::DatiRivalutazioneRapida m_dati;
    quick_revaluation::TestiRisultato m_testi;
    bool m_lampeggio = false;
    bool m_posizionata = false;
};
