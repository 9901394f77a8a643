// The one instance of the layer's state, and its reset.
#include "platform/layer_state.h"

#include "platform/internal.h"

namespace luna_internal {

LayerState layer;

void reset_layer() {
  // Objects first, in the order Luna::End and the program's end release
  // them, while SDL can still destroy them; then the fresh state.
  sound_end();
  input_end();
  window_end();
  layer = LayerState();
}

}  // namespace luna_internal
