// Must not compile with the game library's flags: a header the layer keeps
// for itself (and which needs no SDL of its own to be read).
#include "platform/base/random.h"

int boundary_probe() { return 0; }
