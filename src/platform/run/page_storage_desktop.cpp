// The desktop's form of the page's storage: the kept files are themselves
// what lasts between runs.
#include "platform/run/page_storage.h"

namespace luna_internal {

void restore_kept_file(PageKeptFile /*file*/, const std::string& /*path*/) {}

void keep_file(PageKeptFile /*file*/, const std::string& /*path*/) {}

}  // namespace luna_internal
