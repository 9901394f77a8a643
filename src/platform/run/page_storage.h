// A browser keeps a page's files only while the page is open: there the
// player's settings file also goes to the browser's localStorage after each
// write, and comes back from it before the start reads it. On the desktop
// the file itself is what lasts, and there is nothing more to do.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Before the settings file at `path` is read: the copy the page kept, if
// any, becomes the file.
void restore_kept_settings(const std::string& path);
// After the settings file at `path` was written: the page keeps a copy.
void keep_settings(const std::string& path);

}  // namespace luna_internal
