#include "platform/video/compose_table.h"

#include <cstdlib>

namespace luna_internal {

namespace {

constexpr char COMPOSE_FILE_VARIABLE[] = "XCOMPOSEFILE";

}  // namespace

ComposeTableSkipped::ComposeTableSkipped() {
  if (std::getenv(COMPOSE_FILE_VARIABLE) != nullptr) return;
  set_ = setenv(COMPOSE_FILE_VARIABLE, "/dev/null", 0) == 0;
}

ComposeTableSkipped::~ComposeTableSkipped() {
  // Gone again once the input method is open: nothing started later sees it.
  if (set_) unsetenv(COMPOSE_FILE_VARIABLE);
}

}  // namespace luna_internal
