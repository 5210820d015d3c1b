/*
 * Adesso and Oggi read one shared override, or the machine's clock while it is invalid; nested
 * OrologioFisso objects must end in reverse order.
 */
#include "foundation/numeric/Orologio.h"

namespace num {
namespace {

// Invalid: the machine's clock.
QDateTime &fisso()
{
    static QDateTime f;
    return f;
}

} // namespace

QDateTime Adesso() { return fisso().isValid() ? fisso() : QDateTime::currentDateTime(); }

QDate Oggi() { return Adesso().date(); }

OrologioFisso::OrologioFisso(const QDateTime &adesso) : m_precedente(fisso()) { fisso() = adesso; }

OrologioFisso::~OrologioFisso() { fisso() = m_precedente; }

} // namespace num
