// The data service: the data folders the game names, and the checked
// readers of its pictures and sounds (PNG, WAV), with their prefetch.
#pragma once

#include <map>
#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// The data folders of LunaFile.
struct FileLayer {
  std::string program_folder;  // with a trailing '/', or empty if unknown
  // The installed data folder if there is one, else the program's folder.
  std::string data_home;  // with a trailing '/', or empty if unknown
  std::string root;       // with a trailing '/', or empty if unknown
  std::map<int, std::string> folders;
};

extern FileLayer data_files;

// Finds the data folder (installed, or the program's own) and makes it the
// data root.
void file_start();
// Points the data root at an absolute folder (test fixtures).
void set_data_root(const std::string& folder);

}  // namespace luna_internal
