/*
 * Lists the entries of one folder by name ending, as full paths in a repeatable order.
 */
#include "platform/data/folder_files.h"

#include <dirent.h>

#include <algorithm>

namespace luna_internal {

namespace {

bool ends_with(const std::string& name, const char* suffix) {
  const std::string end(suffix);
  // The strict comparison leaves out a file named just ".png"; case counts, so "A.PNG" does not
  // match.
  return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<std::string> files_in(const std::string& folder, const char* suffix) {
  std::vector<std::string> paths;
  if (folder.empty()) return paths;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return paths;
  while (const dirent* entry = readdir(listing)) {
    const std::string name(entry->d_name);
    if (ends_with(name, suffix)) paths.push_back(folder + name);
  }
  closedir(listing);
  // readdir promises no order, so sorting must come before the cut to keep the same files each
  // time.
  std::sort(paths.begin(), paths.end());
  if (paths.size() > FILES_LOOKED_AT_PER_FOLDER) paths.resize(FILES_LOOKED_AT_PER_FOLDER);
  return paths;
}

}  // namespace luna_internal
