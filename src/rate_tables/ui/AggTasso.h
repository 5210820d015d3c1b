#pragma once

// "Inserimento tasso" / "Modifica tasso": the modal editor of one row of a plain rate table. It
// writes the row itself and closes; a refused write is shown and the dialog stays open with what
// was typed.

#include "foundation/Globali.h"
#include "rate_tables/TabelleTassi.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QToolButton;

namespace campi {
class CampoData;
}

namespace rate_tables {

class CampoNumero;

class AggTasso : public QDialog
{
    Q_OBJECT
public:
    // riga: the user row to modify, nothing for a new one. ultimaData: the latest date of the
    // list it is opened from (nothing for an empty list): a date on or before it is asked about.
    AggTasso(StatoGlobale &g, TipoTasso tipo, std::optional<RigaTasso> riga, std::optional<QDate> ultimaData,
             QWidget *parent = nullptr);

    campi::CampoData *txtData;
    QToolButton *cmdCalendario;
    CampoNumero *txtTasso;
    QPushButton *cmdMenu[2];

    void Registra();

protected:
    void done(int r) override;

private:
    StatoGlobale &m_g;
    TipoTasso m_tipo;
    std::optional<QDate> m_datPrecedente;
};

// The question of a date on or before the latest one of the list, asked by both rate editors.
bool ConfermaDataAnteriore(const std::optional<QDate> &ultimaData, const QDate &data);

} // namespace rate_tables
