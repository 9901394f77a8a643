// The page's settings in the browser's localStorage, under one key, as the
// same text the desktop's settings file holds.
#include "platform/run/page_storage.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "files/read_file.h"
#include "settings/kept_file.h"

namespace {

constexpr char STORAGE_KEY[] = "velquor.settings";

// The kept text's length in UTF-8 bytes, or -1 when there is none (or the
// browser refuses the page its storage).
int kept_length() {
  return EM_ASM_INT(
      {
        try {
          const text = localStorage.getItem(UTF8ToString($0));
          return text == null ? -1 : lengthBytesUTF8(text);
        } catch (refused) {
          return -1;
        }
      },
      STORAGE_KEY);
}

}  // namespace

namespace luna_internal {

void restore_kept_settings(const std::string& path) {
  const int length = kept_length();
  if (length < 0 || static_cast<std::size_t>(length) > KEPT_FILE_LIMIT) return;
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  EM_ASM({ stringToUTF8(localStorage.getItem(UTF8ToString($0)), $1, $2); }, STORAGE_KEY,
         text.data(), length + 1);
  std::string reason;
  KeptFile(path).Write(std::string(text.data(), static_cast<std::size_t>(length)), reason);
}

void keep_settings(const std::string& path) {
  std::vector<unsigned char> bytes;
  std::string reason;
  if (!read_whole_file(path, KEPT_FILE_LIMIT, bytes, reason)) return;
  bytes.push_back(0);
  EM_ASM(
      {
        try {
          localStorage.setItem(UTF8ToString($0), UTF8ToString($1));
        } catch (refused) {
        }
      },
      STORAGE_KEY, bytes.data());
}

}  // namespace luna_internal
