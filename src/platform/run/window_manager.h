// Whether the X display has a window manager, which an error box needs.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// True when the X server named by $DISPLAY runs a window manager that
// announces itself (the _NET_SUPPORTING_WM_CHECK window every current one
// keeps). On a bare X server a box could never be moved, focused or
// closed by the window manager, and nothing would tell a person it is there.
bool x_window_manager_running();

}  // namespace luna_internal
