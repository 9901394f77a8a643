// The hooks, empty in the program.
#include "platform/base/layer_hooks.h"

namespace luna_internal {

LayerHooks layer_hooks;

}  // namespace luna_internal
