// Any name through the data-path resolver: a path it gives always lies
// inside the texture folder, with no part of it climbing out.
#include <cstdlib>
#include <string>

#include "platform/data/data_path.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

bool climbs(const std::string& path) {
  std::string::size_type start = 0;
  while (start <= path.size()) {
    std::string::size_type end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = [] {
    LunaTest::SetDataRoot("/velquor");
    LunaFile::SetDataPath(PATH_TEXTURE, "texture");
    return true;
  }();
  (void)started;
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::string path = luna_internal::data_path(PATH_TEXTURE, name.c_str());
  if (path.empty()) return 0;
  const std::string folder = luna_internal::data_path(PATH_TEXTURE, "x");
  const std::string prefix = folder.substr(0, folder.size() - 1);
  if (path.compare(0, prefix.size(), prefix) != 0 || climbs(path.substr(prefix.size())))
    std::abort();
  return 0;
}
