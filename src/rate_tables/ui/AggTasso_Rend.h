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
    // Context of the connections whose signals the window's own destruction still sends (it
    // hides the window, and the box with the focus is left): they end here, with the last member.
    QObject m_collegamenti;
};

} // namespace rate_tables
