#pragma once

// The edit fields of the reference-table editors: the program's masked date box and a number box
// that takes only its range and decimals, both in the Italian forms whatever the machine's
// locale.

#include "foundation/numeric/LimitiNumero.h"
#include "schedules/ui/CampoData.h"

#include <QDate>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace rate_tables {

// The date boxes of the editors are the program's, with the check on leaving (see
// schedules/ui/CampoData.h): NuovoCampoData makes one.
using campi::CampoData;
using campi::PulsanteCalendario;
CampoData *NuovoCampoData(QWidget *parent);

// A number box: range 0 to the limit's maximum, its decimals, shown with the pattern when the
// focus leaves ("##0.000", "###,###,###,##0.00"). The whole typed text is read by the rule of
// every number box (foundation/ui/CasellaNumero.h) when the box is left (not for a button marked
// CampoData::NonConvalida) and before a save: what does not fit is refused with the reason and
// stays for correction. Enter moves on as Tab does, unless bInvioSegue is off; the keypad's
// decimal key types the comma.
class CampoNumero : public QLineEdit
{
    Q_OBJECT
public:
    CampoNumero(const num::LimiteNumero &limite, const QString &formato, QWidget *parent = nullptr);

    // The value the rule takes; nothing for the empty box or a text it refuses.
    std::optional<double> valore() const;
    void impostaValore(std::optional<double> v);
    // An empty box left by the user becomes 0 (the index fields).
    bool bVuotoZero = false;
    bool bInvioSegue = true;
    // Keys typed are dropped (a read-only year); Enter still moves on.
    void impostaBloccato(bool bloccato);

Q_SIGNALS:
    void valoreModificato();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_formato;
    bool m_bloccato = false;
};

} // namespace rate_tables
