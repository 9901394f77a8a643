// Errors the X server answers a request with.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Makes an X error a failed request rather than the end of the program,
// which is what Xlib does with it by default: OpenGL's start, refused by
// the server (as under a low memory limit), then fails, and the layer
// draws without it. With --verbose each error is said in one line.
void x_errors_start();

}  // namespace luna_internal
