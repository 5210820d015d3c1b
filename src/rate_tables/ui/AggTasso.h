#pragma once

// "Inserimento tasso" / "Modifica tasso": the modal editor of one row of a plain rate table. It
// writes the row itself and closes; a refused write is shown and the dialog stays open with what
// was typed.

#include "foundation/Globali.h"
#include "rate_tables/TabelleTassi.h"

#include <QDialog>
#include <optional>

class QLayout;
class QPushButton;
class QToolButton;

namespace campi {
class CampoData;
}

namespace rate_tables {

class CampoNumero;

// What the rate editors share: the date with its calendar button and its question about a date
// not after the list's latest one, "Registra" and "Chiudi" centred below the fields, the title
// by what is edited, the placement kept under the window's name.
class EditorRigaTasso : public QDialog
{
    Q_OBJECT
public:
    campi::CampoData *txtData;
    QToolButton *cmdCalendario;
    QPushButton *cmdMenu[2];

    virtual void Registra() = 0;

protected:
    // strNome: the window's name, also its section in "Finestre.ini".
    EditorRigaTasso(StatoGlobale &g, TipoTasso tipo, const QString &strNome, QWidget *parent);
    // Once the fields are made: the buttons, the layout, title, date, keys and placement.
    // datRiga: the date of the row modified, nothing for a new one. ultimoCampo: the field
    // before "Registra" in the Tab order.
    // quotaLarghezza: the share of the screen's width the editor opens at, with 0,3 of its
    // height, 815 twips above the middle, when no placement is stored (never below its layout).
    void Completa(QLayout *campi, QWidget *ultimoCampo, std::optional<QDate> datRiga, std::optional<QDate> ultimaData,
                  double quotaLarghezza);
    // The date typed, when it is there and accepted (otherwise told, with the focus on it).
    std::optional<QDate> DataScritta();
    void done(int r) override;

    StatoGlobale &m_g;
    TipoTasso m_tipo;
    // The date of the row modified: the key of the row to rewrite.
    std::optional<QDate> m_datPrecedente;
};

class AggTasso : public EditorRigaTasso
{
    Q_OBJECT
public:
    // riga: the user row to modify, nothing for a new one. ultimaData: the latest date of the
    // list it is opened from (nothing for an empty list): a date on or before it is asked about.
    AggTasso(StatoGlobale &g, TipoTasso tipo, std::optional<RigaTasso> riga, std::optional<QDate> ultimaData,
             QWidget *parent = nullptr);

    CampoNumero *txtTasso;

    void Registra() override;
};

// The question of a date on or before the latest one of the list, asked by both rate editors.
bool ConfermaDataAnteriore(const std::optional<QDate> &ultimaData, const QDate &data);

} // namespace rate_tables
