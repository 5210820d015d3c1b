#pragma once

// "Inserimento tasso" / "Modifica tasso" of the two yield tables: date, gross yield, tax per cent
// and the net yield worked out from them (4-decimal fixed point), which the user cannot type.

#include "rate_tables/ui/AggTasso.h"

namespace rate_tables {

class CampoNumero;

class AggTasso_Rend : public EditorRigaTasso
{
    Q_OBJECT
public:
    AggTasso_Rend(StatoGlobale &g, TipoTasso tipo, std::optional<RigaRendimento> riga, std::optional<QDate> ultimaData,
                  QWidget *parent = nullptr);

    CampoNumero *txtLordo;
    CampoNumero *txtImposta;
    CampoNumero *txtNetto;

    void Registra() override;
    num::Currency netto() const { return m_netto; }

private:
    void ricalcola(bool daLordo);

    num::Currency m_netto;
};

} // namespace rate_tables
