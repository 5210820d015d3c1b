#pragma once

// The amortisation calculator (a child of the main window) and its result window, which shows
// the plan in Lire or in Euro and prints it through the preview window StampaAmmortamento or as
// a Word document. The result window keeps the PianoAmmortamento it was given, inputs included.

#include "quick_tools/Ammortamento.h"
#include "quick_tools/ui/CampiRapidi.h"

#include <QAbstractTableModel>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

class Ammortamento : public FinestraRapida
{
    Q_OBJECT
public:
    explicit Ammortamento(StatoGlobale &g, QWidget *parent = nullptr);

    CampoImporto *txtSommaE;
    CampoImporto *txtSomma;
    QLineEdit *txtTasso;
    QToolButton *UpDown1[2]; // up, down
    CampoData *txtDataInizio;
    QComboBox *cboFrequenza;
    QRadioButton *optModalita[2]; // in advance, in arrears
    QLineEdit *txtRate;
    QToolButton *UpDown2[2];
    CampoImporto *txtImportoRataE;
    CampoImporto *txtImportoRata;
    QPushButton *cmdMenu[2];
    QStatusBar *StatusBar;

    void Calcola();
    quick_tools::DatiAmmortamento LeggiDati() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    bool event(QEvent *e) override;
    // The start date left: true when it may be (see VerificaDataInizio).
    bool VerificaCampo(QWidget *campo) override;

private:
    void scriviOpzioni();
    void passoTasso(int verso);
    void passoRate(int verso);

    QString m_strValutaAttiva; // "Lire", "Euro" or empty
    // Context of the connections whose signals the window's own destruction still sends (it
    // hides the window, and the box with the focus is left): they end here, with the last member.
    QObject m_collegamenti;
};

// The plan as the two grids show it: one row per instalment, six columns.
class ModelloPiano : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModelloPiano(quick_tools::Valuta valuta, QObject *parent = nullptr);
    void Imposta(const QList<quick_tools::RigaPiano> &righe);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    quick_tools::Valuta m_valuta;
    QList<quick_tools::RigaPiano> m_righe;
};

class RisultatoAmmortamento : public FinestraRapida
{
    Q_OBJECT
public:
    explicit RisultatoAmmortamento(StatoGlobale &g, QWidget *parent = nullptr);

    void Mostra(const quick_tools::PianoAmmortamento &piano);
    const quick_tools::PianoAmmortamento &piano() const { return m_piano; }
    // The currency shown: optValuta(0) Lire, optValuta(1) Euro.
    quick_tools::Valuta valuta() const;
    void MostraValuta(quick_tools::Valuta valuta);

    QLabel *lblTesto, *lblTestoE;
    QTableView *grdRate, *grdRateE;
    QPushButton *optValuta[2]; // 0 Lire, 1 Euro
    QPushButton *cmdMenu[2];

    // Opens a saved Word document with the desktop; tests record it instead.
    std::function<bool(const QString &percorso)> apriFile;

    void VisualizzaStampa();
    bool StampaConWord();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void larghezzeColonne();

    quick_tools::PianoAmmortamento m_piano;
    ModelloPiano *m_modelloLire;
    ModelloPiano *m_modelloEuro;
};

// The calculator as a child of the main window, brought forward when already open.
void MostraAmmortamento(QMdiArea *area, StatoGlobale &g);
