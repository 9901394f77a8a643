// Must compile with the game library's flags, so that the two probes beside
// it fail for their include and not for some other reason.
#include "platform/luna.h"

long boundary_probe() { return LunaMath::Rand(0, 1); }
