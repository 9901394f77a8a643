// The desktop's form of the page's storage: the settings file is itself
// what lasts between runs.
#include "platform/run/page_storage.h"

namespace luna_internal {

void restore_kept_settings(const std::string& /*path*/) {}

void keep_settings(const std::string& /*path*/) {}

}  // namespace luna_internal
