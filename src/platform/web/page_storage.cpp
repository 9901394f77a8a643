// The page's kept files in the browser's localStorage, each under its own
// key, as the same text the desktop's file holds.
#include "platform/run/page_storage.h"

#include <string>
#include <vector>

#include "files/read_file.h"
#include "platform/web/page.h"
#include "settings/kept_file.h"

namespace {

using luna_internal::PageKeptFile;

// The settings' key came first and stays as it is: pages already keep it.
char const* storage_key(PageKeptFile file) {
  return file == PageKeptFile::SETTINGS ? "velquor.settings" : "velquor.high_score";
}

}  // namespace

namespace luna_internal {

void restore_kept_file(PageKeptFile file, const std::string& path) {
  char const* key = storage_key(file);
  const int length = velquor_page_kept_length(key);
  if (length < 0 || static_cast<std::size_t>(length) > KEPT_FILE_LIMIT) return;
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  velquor_page_kept_text(key, text.data(), length + 1);
  std::string reason;
  KeptFile(path).Write(std::string(text.data(), static_cast<std::size_t>(length)), reason);
}

void keep_file(PageKeptFile file, const std::string& path) {
  std::vector<unsigned char> bytes;
  std::string reason;
  if (!read_whole_file(path, KEPT_FILE_LIMIT, bytes, reason)) return;
  bytes.push_back(0);
  velquor_page_keep(storage_key(file), reinterpret_cast<char const*>(bytes.data()));
}

}  // namespace luna_internal
