#pragma once

// The heap a piece of work holds at its highest, measured around that work alone: every
// allocation of the process (C++, Qt, SQLite) passes through the counting malloc of this
// benchmark program while a measurement is open. Not the process's high-water mark, which
// would include the fixtures and whatever an earlier benchmark left.

#include <cstddef>

namespace picco {

// Starts a measurement: the bytes held now count as zero.
void avvia();
// Ends it: the highest number of bytes held above the start, in bytes.
std::size_t ferma();

} // namespace picco
