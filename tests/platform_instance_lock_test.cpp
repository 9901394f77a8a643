// Where the single-instance lock lives: one place per user, whatever the
// session's variables say.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/run/instance_lock.h"

namespace {

using luna_internal::acquire_instance_lock;
using luna_internal::InstanceLockResult;
using luna_internal::private_runtime_folder;

// Checks which folder is picked for the lock and that a second attempt to take the lock is
// refused. Each test starts with the session variables unset and a temporary folder of its own,
// then changes one thing at a time and asks private_runtime_folder again. An empty name from this
// helper means the folder could not be made, which SetUp turns into a failure.
std::string private_temporary_folder() {
  char pattern[] = "/tmp/velquor-lock-test-XXXXXX";
  char* made = mkdtemp(pattern);
  return made != nullptr ? made : "";
}

// The variables these tests change, put back afterwards: a later test in
// the same process must not find TMPDIR naming a folder that is gone.
constexpr char const* SESSION_VARIABLES[] = {"VELQUOR_LOCK_DIR", "XDG_RUNTIME_DIR", "TMPDIR"};

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (char const* name : SESSION_VARIABLES) {
      char const* value = std::getenv(name);
      // An empty optional marks a variable that was not set, so that TearDown can unset it again
      // and not leave it set to an empty string.
      saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    folder = private_temporary_folder();
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    // rmdir removes only an empty folder, so the lock file has to go first.
    unlink((folder + "/Velquor.lock").c_str());
    rmdir(folder.c_str());
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  std::string folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(InstanceLockTest, TheFolderDependsOnTheUserAloneNotOnTheSession) {
  const std::string uid = std::to_string(getuid());
  struct stat info;
  const bool run_user = lstat(("/run/user/" + uid).c_str(), &info) == 0;
  // For user 1000 this is /run/user/1000 where that exists, and /tmp/Velquor-1000 elsewhere.
  const std::string expected = run_user ? "/run/user/" + uid : "/tmp/Velquor-" + uid;
  EXPECT_EQ(private_runtime_folder("Velquor"), expected);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  EXPECT_EQ(private_runtime_folder("Velquor"), expected);
  setenv("TMPDIR", folder.c_str(), 1);
  EXPECT_EQ(private_runtime_folder("Velquor"), expected);
}

TEST_F(InstanceLockTest, AChosenFolderIsUsedOnlyWhenNoOneElseMayWriteIt) {
  const std::string usual = private_runtime_folder("Velquor");
  setenv("VELQUOR_LOCK_DIR", folder.c_str(), 1);
  EXPECT_EQ(private_runtime_folder("Velquor"), folder);
  // mkdtemp made the folder for its owner alone, which was accepted; opened to all, it is passed
  // over for the usual one.
  chmod(folder.c_str(), 0777);
  EXPECT_EQ(private_runtime_folder("Velquor"), usual);
  setenv("VELQUOR_LOCK_DIR", "relative/folder", 1);
  EXPECT_EQ(private_runtime_folder("Velquor"), usual);
}

TEST_F(InstanceLockTest, ASecondTakerIsRefusedWithOrWithoutARuntimeFolder) {
  setenv("VELQUOR_LOCK_DIR", folder.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  EXPECT_EQ(acquire_instance_lock("Velquor"), InstanceLockResult::ACQUIRED);
  unsetenv("XDG_RUNTIME_DIR");
  // The first lock is still held, and VELQUOR_LOCK_DIR still names the same folder, so even the
  // same process is refused.
  EXPECT_EQ(acquire_instance_lock("Velquor"), InstanceLockResult::ALREADY_RUNNING);
}

}  // namespace
