#include "ledger/Motore.h"
