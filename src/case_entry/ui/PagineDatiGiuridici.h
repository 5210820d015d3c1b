#pragma once

// The pages of the 35 legal-data panels for the tab "Inserimento dati giuridici": each page's
// answer controls, bound to the wizard's IngressiPannelli (Mostra writes them, Leggi reads them)
// and wired to the wizard's handlers, so that a click, a list selection or leaving a box is the
// wizard's command and the tab shows what it answers.
//
//   auto *tab = new SchedaDatiGiuridici(wizard, FabbricaPagineDatiGiuridici(wizard), parent);
//
// Enter in an input of a panel presses "&Avanti" once the key event has ended, and only while it
// is enabled; the currency options of the capital are inputs of its panel too. A
// disabled option or list entry cannot be chosen. Amounts, rates and dates are Italian whatever
// the locale; the month names of the rate lines too.

#include "case_entry/ui/PaginaPannello.h"
#include "case_entry/ui/SchedaDatiGiuridici.h"

class QAbstractItemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace case_entry {

class CasellaData;
class CasellaImporto;
class CasellaTasso;

SchedaDatiGiuridici::FabbricaPagine FabbricaPagineDatiGiuridici(ControlloreDatiGiuridici &wizard);

// An option panel whose Enter presses "&Avanti" (queued) and whose click may be a handler of the
// wizard (optTipoTasso, optTassoVF and their debtor twins).
class PaginaScelta : public PaginaOpzioni
{
    Q_OBJECT
public:
    PaginaScelta(ControlloreDatiGiuridici &w, int indice, const QString &domanda, const QString &nome,
                 const QStringList &voci, Gruppo gruppo, bool avanza, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    ControlloreDatiGiuridici &m_w;

private:
    bool m_avanza;
};

// Panels 0 and 1: an amount and, on panel 0, its currency.
class PaginaImporto : public PaginaPannello
{
    Q_OBJECT
public:
    PaginaImporto(ControlloreDatiGiuridici &w, int indice, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    void Leggi(IngressiPannelli &in) const override;
    bool ConfermaModifica() override;
    bool NumeroInSospeso() const override;
    CasellaImporto *casella() const { return m_casella; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void lascia();
    ControlloreDatiGiuridici &m_w;
    QString m_nome;
    CasellaImporto *m_casella;
    QLabel *m_simbolo;
    QList<QRadioButton *> m_valute;
};

// Panels 2 and 3: a date with its calendar button.
class PaginaData : public PaginaPannello
{
    Q_OBJECT
public:
    PaginaData(ControlloreDatiGiuridici &w, int indice, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    void Leggi(IngressiPannelli &in) const override;
    bool ConfermaModifica() override;
    CasellaData *casella() const { return m_casella; }
    QPushButton *calendario() const { return m_calendario; }

private:
    bool lascia();
    ControlloreDatiGiuridici &m_w;
    CasellaData *m_casella;
    QPushButton *m_calendario;
};

// Panels 15 and 23: the legal, other or late-payment rate, and the rate line.
class PaginaTipoTasso : public PaginaScelta
{
    Q_OBJECT
public:
    PaginaTipoTasso(ControlloreDatiGiuridici &w, int indice, Lato lato, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    QLabel *rigaTasso() const { return m_riga; }

private:
    Lato m_lato;
    QLabel *m_riga;
};

// Panels 16 and 24: variable, fixed or brackets, with the fixed-rate box.
class PaginaTassoVF : public PaginaScelta
{
    Q_OBJECT
public:
    PaginaTassoVF(ControlloreDatiGiuridici &w, int indice, Lato lato, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    void Leggi(IngressiPannelli &in) const override;
    bool ConfermaModifica() override;
    bool NumeroInSospeso() const override;
    CasellaTasso *casella() const { return m_tasso; }

private:
    Lato m_lato;
    QLabel *m_etichetta;
    CasellaTasso *m_tasso;
    QLabel *m_percento;
};

// Panels 17 and 25: the special-rate list, the free-rate box and the rate line.
class PaginaListaTassi : public PaginaPannello
{
    Q_OBJECT
public:
    PaginaListaTassi(ControlloreDatiGiuridici &w, int indice, Lato lato, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    void Leggi(IngressiPannelli &in) const override;
    bool ConfermaModifica() override;
    bool NumeroInSospeso() const override;
    QListWidget *lista() const { return m_lista; }
    CasellaTasso *tassoLibero() const { return m_libero; }
    QLabel *rigaTasso() const { return m_riga; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    ControlloreDatiGiuridici &m_w;
    Lato m_lato;
    QListWidget *m_lista;
    QWidget *m_riquadroLibero;
    CasellaTasso *m_libero;
    QLabel *m_riga;
    bool m_mostrando = false;
};

// Panels 20, 21, 27 and 28: points or a minimum rate.
class PaginaTasso : public PaginaPannello
{
    Q_OBJECT
public:
    PaginaTasso(ControlloreDatiGiuridici &w, int indice, const QString &domanda, const QString &nome,
                num::Currency IngressiLato::*campo, Lato lato, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    void Leggi(IngressiPannelli &in) const override;
    bool ConfermaModifica() override;
    bool NumeroInSospeso() const override;
    CasellaTasso *casella() const { return m_casella; }

private:
    ControlloreDatiGiuridici &m_w;
    num::Currency IngressiLato::*m_campo;
    Lato m_lato;
    CasellaTasso *m_casella;
};

// Panel 34: the operation categories of the usury thresholds.
class PaginaCategorie : public PaginaPannello
{
    Q_OBJECT
public:
    PaginaCategorie(ControlloreDatiGiuridici &w, int indice, QWidget *parent = nullptr);
    void Mostra(const IngressiPannelli &in) override;
    QTableView *griglia() const { return m_griglia; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    ControlloreDatiGiuridici &m_w;
    QTableView *m_griglia;
    QAbstractItemModel *m_modello;
    bool m_mostrando = false;
};

} // namespace case_entry
