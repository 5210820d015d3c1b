#pragma once

// "Inserimento dati giuridici", the first tab of the case window: the 36 panel pages one at a
// time, the summary list with its marker, the three commands and the progress box of the
// replay. It renders what the wizard (ControlloreDatiGiuridici) answers and forwards the user's
// input: before every command it reads every page into the wizard's IngressiPannelli.
//
// The pages come from a factory (the panels' own pages); an index it leaves empty gets a plain
// PaginaPannello. The end of the legal data is the case window's command: the button emits
// fineRichiesta() and the window calls FineDatiGiuridici() here, then builds the generated rows.
//
// The three commands act at once on their accelerators (Alt+N, Alt+A, Alt+F), so that a key typed
// right after one reaches the panel it shows, and Enter presses the focused command.

#include "case_entry/ControlloreDatiGiuridici.h"
#include "case_entry/ui/PaginaPannello.h"

#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace case_entry {

class SchedaDatiGiuridici : public QWidget
{
    Q_OBJECT
public:
    using FabbricaPagine = std::function<PaginaPannello *(int indice, QWidget *parent)>;

    explicit SchedaDatiGiuridici(ControlloreDatiGiuridici &wizard, FabbricaPagine fabbrica = {},
                                 QWidget *parent = nullptr);

    // The window's load (after the case is in the records) and its activation.
    void Avvia();
    void Attiva();

    void Avanti();
    void Indietro();
    void ClicRiga(int i);
    // The replay behind the progress box; the outcome of the wizard's end of the legal data.
    ControlloreDatiGiuridici::EsitoFine FineDatiGiuridici();

    // Pages into the records, and the records and a view onto the screen.
    void LeggiPagine();
    void Mostra(const VistaWizard &vista);
    // The progress bar of the replay at a panel, painted at once.
    void MostraProgresso(int pannello);
    // The panels' help icons shown or hidden (the closing panel has none). The tab starts with
    // the preference MostraPulsantiAiuto of the program's archive (shown when it cannot be read).
    void ImpostaMostraPulsantiAiuto(bool mostra);

    PaginaPannello *pagina(int i) const { return m_pagine.at(i); }
    QStackedWidget *pannelli() const { return m_pannelli; }
    QScrollArea *riepilogo() const { return m_riepilogo; }
    QLabel *lblPannello(int i) const { return m_lblPannello.at(i); }
    QLabel *lblValore(int i) const { return m_lblValore.at(i); }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu.at(i); }
    QWidget *pctControlloDati() const { return m_pctControlloDati; }
    int rigaEvidenziata() const { return m_evidenziata; }

Q_SIGNALS:
    void fineRichiesta();
    void riepilogoRichiesto(); // "Visualizza i dati della pratica"

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void invio();
    bool numeroInSospeso();

    ControlloreDatiGiuridici &m_w;
    std::array<PaginaPannello *, kPannelloFinale + 1> m_pagine{};
    std::array<QFrame *, kNumeroPannelli> m_righe{};
    std::array<QLabel *, kNumeroPannelli> m_lblPannello{};
    std::array<QLabel *, kNumeroPannelli> m_lblValore{};
    std::array<QPushButton *, 3> m_cmdMenu{};
    QStackedWidget *m_pannelli;
    QScrollArea *m_riepilogo;
    QWidget *m_pctControlloDati;
    QProgressBar *m_progresso;
    int m_evidenziata = -1;
};

} // namespace case_entry
