// Fatal errors in a browser: on the page, where the game would be, and in
// the console (stderr is the console's error stream).
#include "platform/base/settings.h"
#include "platform/run/run_state.h"
#include "platform/web/page.h"

namespace luna_internal {

void report_error(const std::string& message) {
  warn("%s", message.c_str());
  velquor_page_error(message.c_str());
}

}  // namespace luna_internal
