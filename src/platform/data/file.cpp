// Data folders: every file the game names is looked up inside the folder of
// its kind, under the installed data folder or, where the game is not
// installed, the program's own folder (never the working directory).
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/data/data.h"
#include "platform/data/data_path.h"
#include "platform/luna.h"

namespace {

using luna_internal::data_files;

bool is_absolute(const std::string& path) {
  return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// True when some part of the name, split at either kind of slash, is "..".
bool climbs_out(const std::string& name) {
  std::string::size_type start = 0;
  while (start <= name.size()) {
    std::string::size_type end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

namespace luna_internal {

FileLayer data_files;

void file_start() {
  data_files = luna_internal::FileLayer{};
  // SDL gives the folder of the program's real file (symlinks resolved), so
  // a link to the program elsewhere still finds the same data.
  if (char* base = SDL_GetBasePath()) {
    data_files.program_folder = with_slash(base);
    SDL_free(base);
  }
  data_files.data_home = data_home(data_files.program_folder, VELQUOR_DATA_FROM_PROGRAM);
  data_files.root = data_files.data_home;
}

std::string data_home(const std::string& program_folder, const std::string& installed) {
  if (program_folder.empty()) return {};
  namespace fs = std::filesystem;
  const fs::path candidate = (fs::path(program_folder) / installed).lexically_normal();
  std::error_code error;
  const bool found = !installed.empty() && fs::is_directory(candidate, error);
  const fs::path home = found ? candidate : fs::path(program_folder).lexically_normal();
  return with_slash(home.string());
}

std::string data_path(ePathType type, char const* name) {
  if (name == nullptr || data_files.root.empty()) return {};
  const std::string file(name);
  if (file.empty() || is_absolute(file) || climbs_out(file)) return {};
  auto folder = data_files.folders.find(type);
  if (folder == data_files.folders.end()) return {};
  return data_files.root + folder->second + file;
}

std::string data_folder(ePathType type) {
  if (data_files.root.empty()) return {};
  auto folder = data_files.folders.find(type);
  if (folder == data_files.folders.end()) return {};
  return data_files.root + folder->second;
}

// Test seam: an absolute root replaces the program's folder.
void set_data_root(const std::string& folder) {
  data_files.root = with_slash(folder);
}

}  // namespace luna_internal

void LunaFile::SetRootPath(char const* root, char const* /*pack*/) {
  // Pack archives are not used by this game: the data lives in plain folders.
  if (data_files.data_home.empty()) return;
  const std::string relative = root == nullptr ? "" : root;
  if (relative.empty() || relative == ".") {
    data_files.root = data_files.data_home;
  } else if (is_absolute(relative)) {
    data_files.root = with_slash(relative);
  } else {
    data_files.root = data_files.data_home + with_slash(relative);
  }
}

void LunaFile::SetDataPath(ePathType type, char const* folder) {
  data_files.folders[type] = with_slash(folder == nullptr ? "" : folder);
}
