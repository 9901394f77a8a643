// The one instance of the layer's state. Its reset is the test seams'
// business (LunaTest::Boot and Shutdown); the program starts and ends once.
#include "platform/run/layer_state.h"

namespace luna_internal {

LayerState layer;

}  // namespace luna_internal
