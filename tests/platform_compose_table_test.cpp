// The compose table is left unread only while the video starts, and never
// when the user named one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/video/compose_table.h"

namespace {

TEST(ComposeTable, SkippedWhileTheVideoStartsAndGoneAfter) {
  unsetenv("XCOMPOSEFILE");
  {
    const luna_internal::ComposeTableSkipped skipped;
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XCOMPOSEFILE")), "/dev/null");
  }
  EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
}

TEST(ComposeTable, TheUsersOwnTableIsKept) {
  setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
  {
    const luna_internal::ComposeTableSkipped skipped;
    EXPECT_EQ(std::string(std::getenv("XCOMPOSEFILE")), "/home/someone/.XCompose");
  }
  EXPECT_EQ(std::string(std::getenv("XCOMPOSEFILE")), "/home/someone/.XCompose");
  unsetenv("XCOMPOSEFILE");
}

}  // namespace
