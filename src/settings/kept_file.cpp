/*
 * Works out where a kept file lives and reads or replaces it whole, with one flag tying the two
 * together. A read that fails, or a caller that cannot use the text, sets damaged; the next Write
 * then renames the old file before it puts the new one in place. An empty path is carried through:
 * reading gives ABSENT and writing is refused with a reason.
 */
#include "settings/kept_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/read_file.h"
#include "files/replace_file.h"

namespace {

// The folders the game makes for its files are the player's alone, as
// the XDG rules ask.
constexpr mode_t FOLDER_MODE = 0700;

bool make_folders(const std::string& path, std::string& reason) {
  // The search starts after the root slash, and what follows the last slash is the file's own
  // name, so /a/b/c makes /a and /a/b.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST) {
      reason = std::string("its folder cannot be made: ") + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// An XDG variable counts only when it holds an absolute path.
std::string base_folder(const char* variable, const char* under_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + under_home;
}

std::string game_file(const char* variable, const char* under_home, const char* name) {
  const std::string base = base_folder(variable, under_home);
  return base.empty() ? base : base + "/velquor/" + name;
}

}  // namespace

KeptFile::ReadResult KeptFile::ReadText(std::string& text, std::string& reason) {
  text.clear();
  if (path.empty()) return ABSENT;
  std::vector<unsigned char> bytes;
  if (!read_whole_file(path, KEPT_FILE_LIMIT, bytes, reason)) {
    struct stat status {};
    // lstat does not follow a link, so a link to a missing file counts as there and gives
    // UNREADABLE, not ABSENT.
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) return ABSENT;
    damaged = true;
    return UNREADABLE;
  }
  text.assign(bytes.begin(), bytes.end());
  return READ;
}

bool KeptFile::keep_damaged(std::string& reason) {
  const std::string kept = path + ".bad";
  // A file already gone leaves nothing to keep, so ENOENT passes.
  if (std::rename(path.c_str(), kept.c_str()) != 0 && errno != ENOENT) {
    reason =
        std::string("the damaged file cannot be kept as ") + kept + ": " + std::strerror(errno);
    return false;
  }
  // Cleared so that a later write does not move the new file over the kept one.
  damaged = false;
  return true;
}

bool KeptFile::Write(const std::string& text, std::string& reason) {
  if (path.empty()) {
    reason = "there is no home folder to keep it in (HOME is not set)";
    return false;
  }
  if (!make_folders(path, reason)) return false;
  if (damaged && !keep_damaged(reason)) return false;
  return replace_file(path, text.data(), text.size(), reason);
}

std::string SettingsFilePath() {
  return game_file("XDG_CONFIG_HOME", "/.config", "settings.ini");
}

std::string HighScoreFilePath() {
  return game_file("XDG_STATE_HOME", "/.local/state", "high_score");
}
