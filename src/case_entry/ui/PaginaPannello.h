#pragma once

// One page of the legal-data tab: the frame of a panel with its number badge ("  n. 1  " ...),
// its instructions, its help icon, and an area for the panel's own controls. The controls bind to
// IngressiPannelli: Mostra writes them from the record after every command, Leggi reads them into
// it before every command. A page for a panel adds its controls to corpo() and overrides the two.
//
// PaginaOpzioni is such a page for a panel that is one option group.

#include "case_entry/IngressiPannelli.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace case_entry {

class PaginaPannello : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaPannello(int indice, QWidget *parent = nullptr);

    int indice() const { return m_indice; }
    // Where the panel's controls go (a vertical layout).
    QWidget *corpo() const { return m_corpo; }
    QVBoxLayout *layoutCorpo() const { return m_layoutCorpo; }
    QLabel *istruzioni() const { return m_istruzioni; }
    QLabel *numero() const { return m_numero; }
    QToolButton *aiuto() const { return m_aiuto; }

    virtual void Mostra(const IngressiPannelli &ingressi) { Q_UNUSED(ingressi); }
    virtual void Leggi(IngressiPannelli &ingressi) const { Q_UNUSED(ingressi); }
    // The edit in progress committed before "&Avanti" or the end of the legal data, as leaving
    // the box would (a fixed rate copied, a date checked); false: refused, the command stops.
    virtual bool ConfermaModifica() { return true; }
    // True while a number box of the page holds a text the rule of the number boxes has not taken:
    // the page is not left for another until it is corrected (ConfermaModifica says why).
    virtual bool NumeroInSospeso() const { return false; }
    // The widget of a control named by the wizard ("txtCapitale"; for an option group, its name
    // gives the selected button). The page's child of that object name by default.
    virtual QWidget *Controllo(const QString &nome) const;

Q_SIGNALS:
    // A control changed so that the wizard must see it now (a handler ran).
    void modificato();
    // Enter in one of the page's inputs.
    void invio();
    // The help icon, with the page's manual topic.
    void aiutoRichiesto(int indice);

private:
    int m_indice;
    QLabel *m_numero;
    QLabel *m_istruzioni;
    QToolButton *m_aiuto;
    QWidget *m_corpo;
    QVBoxLayout *m_layoutCorpo;
};

class PaginaOpzioni : public PaginaPannello
{
    Q_OBJECT
public:
    using Gruppo = std::function<GruppoOpzioni &(IngressiPannelli &)>;
    // `nome` names the group ("optCredito"; its buttons are "optCredito0" ...).
    PaginaOpzioni(int indice, const QString &domanda, const QString &nome, const QStringList &voci, Gruppo gruppo,
                  QWidget *parent = nullptr);

    void Mostra(const IngressiPannelli &ingressi) override;
    void Leggi(IngressiPannelli &ingressi) const override;
    QWidget *Controllo(const QString &nome) const override;
    QRadioButton *opzione(int i) const { return m_opzioni.at(i); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_nome;
    Gruppo m_gruppo;
    QList<QRadioButton *> m_opzioni;
    QButtonGroup *m_bottoni;
};

} // namespace case_entry
