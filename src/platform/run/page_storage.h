// A browser keeps a page's files only while the page is open: there each of
// the player's kept files (the settings, the kept high score) also goes to
// the browser's localStorage after each write, and comes back from it
// before it is read. On the desktop the files themselves are what lasts,
// and there is nothing more to do.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// The files the page keeps, each under its own key.
enum class PageKeptFile { SETTINGS, HIGH_SCORE };

// Before the file at `path` is read: the copy the page kept, if any,
// becomes the file.
void restore_kept_file(PageKeptFile file, const std::string& path);
// After the file at `path` was written: the page keeps a copy.
void keep_file(PageKeptFile file, const std::string& path);

}  // namespace luna_internal
