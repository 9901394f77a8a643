// Where the single-instance lock lives: one place per user, whatever the
// session's variables say.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/instance_lock.h"

namespace {

using luna_internal::acquire_instance_lock;
using luna_internal::InstanceLockResult;
using luna_internal::private_runtime_folder;

std::string private_temporary_folder() {
  char pattern[] = "/tmp/velquor-lock-test-XXXXXX";
  char* made = mkdtemp(pattern);
  return made != nullptr ? made : "";
}

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VELQUOR_LOCK_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("TMPDIR");
    folder = private_temporary_folder();
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    unlink((folder + "/Velquor.lock").c_str());
    rmdir(folder.c_str());
  }
  std::string folder;
};

TEST_F(InstanceLockTest, TheFolderDependsOnTheUserAloneNotOnTheSession) {
  const std::string uid = std::to_string(getuid());
  struct stat info;
  const bool run_user = lstat(("/run/user/" + uid).c_str(), &info) == 0;
  const std::string expected = run_user ? "/run/user/" + uid : "/tmp/velquor-" + uid;
  EXPECT_EQ(private_runtime_folder(), expected);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  EXPECT_EQ(private_runtime_folder(), expected);
  setenv("TMPDIR", folder.c_str(), 1);
  EXPECT_EQ(private_runtime_folder(), expected);
}

TEST_F(InstanceLockTest, AChosenFolderIsUsedOnlyWhenNoOneElseMayWriteIt) {
  const std::string usual = private_runtime_folder();
  setenv("VELQUOR_LOCK_DIR", folder.c_str(), 1);
  EXPECT_EQ(private_runtime_folder(), folder);
  chmod(folder.c_str(), 0777);
  EXPECT_EQ(private_runtime_folder(), usual);
  setenv("VELQUOR_LOCK_DIR", "relative/folder", 1);
  EXPECT_EQ(private_runtime_folder(), usual);
}

TEST_F(InstanceLockTest, ASecondTakerIsRefusedWithOrWithoutARuntimeFolder) {
  setenv("VELQUOR_LOCK_DIR", folder.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  EXPECT_EQ(acquire_instance_lock("Velquor"), InstanceLockResult::ACQUIRED);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(acquire_instance_lock("Velquor"), InstanceLockResult::ALREADY_RUNNING);
}

}  // namespace
