// Marks a header as the library layer's own business. The game, tests,
// benchmarks and tools see the layer only through the luna*.h headers (and
// tests through luna_test.h); the layer's own targets define
// VELQUOR_LAYER_BUILD, so anywhere else an internal header stops the build.
#pragma once

#ifndef VELQUOR_LAYER_BUILD
#error "a header internal to the library layer was included outside it; include platform/luna.h"
#endif
