#pragma once

// The program's "now": the machine's clock, or a fixed date and time a test sets, so that what
// is shown for today (a default date, Ctrl+D, a document's name) can be checked without racing
// the clock across a minute or midnight.

#include <QDate>
#include <QDateTime>

namespace num {

// The current local date and time, or the one an OrologioFisso holds.
QDateTime Adesso();
QDate Oggi();

// For tests: while it lives, Adesso() answers `adesso`; the earlier clock comes back after.
class OrologioFisso
{
public:
    explicit OrologioFisso(const QDateTime &adesso);
    ~OrologioFisso();
    OrologioFisso(const OrologioFisso &) = delete;
    OrologioFisso &operator=(const OrologioFisso &) = delete;

private:
    QDateTime m_precedente;
};

} // namespace num
