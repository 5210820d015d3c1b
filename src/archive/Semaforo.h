#pragma once

// A lock on one row of a table between stations of the shared archive, kept as a file:
// PercorsoBlocchi + "/" + Tabella + "." + ID. Blocca creates it (and fails when another station
// holds it), Sblocca removes it, Bloccato tells whether it is there. A name that would reach
// outside the locks folder (a separator, "..", an empty part) is refused: no file is made.

#include <QString>

namespace archive {

class Semaforo
{
public:
    QString PercorsoBlocchi;
    QString Tabella;
    QString ID;

    // The lock file; empty when the parts do not make a safe name.
    QString file() const;
    // True when this call made the lock; false when it is held already or cannot be made.
    bool Blocca() const;
    // True when the lock is gone (it was not there, or it is removed now).
    bool Sblocca() const;
    bool Bloccato() const;
};

} // namespace archive
