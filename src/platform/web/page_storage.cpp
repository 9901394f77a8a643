// The page's settings in the browser's localStorage, under one key, as the
// same text the desktop's settings file holds.
#include "platform/run/page_storage.h"

#include <string>
#include <vector>

#include "files/read_file.h"
#include "platform/web/page.h"
#include "settings/kept_file.h"

namespace {

constexpr char STORAGE_KEY[] = "velquor.settings";

}  // namespace

namespace luna_internal {

void restore_kept_settings(const std::string& path) {
  const int length = velquor_page_kept_length(STORAGE_KEY);
  if (length < 0 || static_cast<std::size_t>(length) > KEPT_FILE_LIMIT) return;
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  velquor_page_kept_text(STORAGE_KEY, text.data(), length + 1);
  std::string reason;
  KeptFile(path).Write(std::string(text.data(), static_cast<std::size_t>(length)), reason);
}

void keep_settings(const std::string& path) {
  std::vector<unsigned char> bytes;
  std::string reason;
  if (!read_whole_file(path, KEPT_FILE_LIMIT, bytes, reason)) return;
  bytes.push_back(0);
  velquor_page_keep(STORAGE_KEY, reinterpret_cast<char const*>(bytes.data()));
}

}  // namespace luna_internal
