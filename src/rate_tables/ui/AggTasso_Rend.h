#pragma once

// "Inserimento tasso" / "Modifica tasso" of the two yield tables: date, gross yield, tax per cent
// and the net yield worked out from them (4-decimal fixed point), which the user cannot type.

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

class AggTasso_Rend : public QDialog
{
    Q_OBJECT
public:
    AggTasso_Rend(StatoGlobale &g, TipoTasso tipo, std::optional<RigaRendimento> riga, std::optional<QDate> ultimaData,
                  QWidget *parent = nullptr);

    campi::CampoData *txtData;
    QToolButton *cmdCalendario;
    CampoNumero *txtLordo;
    CampoNumero *txtImposta;
    CampoNumero *txtNetto;
    QPushButton *cmdMenu[2];

    void Registra();
    num::Currency netto() const { return m_netto; }

protected:
    void done(int r) override;

private:
    void ricalcola(bool daLordo);

    StatoGlobale &m_g;
    TipoTasso m_tipo;
    std::optional<QDate> m_datPrecedente;
    num::Currency m_netto;
};

} // namespace rate_tables
