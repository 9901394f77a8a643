#include "platform/run/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char SESSION_BUS_ADDRESS[] = "DBUS_SESSION_BUS_ADDRESS";
// An address of a kind libdbus does not know: every connection to it fails
// at once, without the autolaunch that an absent address asks for.
constexpr char NO_SESSION_BUS[] = "disabled:";

bool named(char const* variable) {
  char const* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// The user's bus in the private runtime folder, which libdbus would try
// before autolaunching one; "" when there is none.
std::string runtime_folder_bus() {
  if (!named("XDG_RUNTIME_DIR")) return "";
  const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return "";
  return "unix:path=" + path;
}

}  // namespace

namespace luna_internal {

void session_bus_start() {
  if (named(SESSION_BUS_ADDRESS)) return;
  const std::string bus = runtime_folder_bus();
  const bool overwrite = true;
  setenv(SESSION_BUS_ADDRESS, bus.empty() ? NO_SESSION_BUS : bus.c_str(), overwrite);
}

}  // namespace luna_internal
