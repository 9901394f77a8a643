// Whole files read within a size and replaced safely: what each kind of
// path gives, and that a replacement never leaves anything half done.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "files/read_file.h"
#include "files/replace_file.h"

namespace {

std::vector<unsigned char> bytes_of(const std::string& text) {
  return std::vector<unsigned char>(text.begin(), text.end());
}

// A path that cannot be opened gives an empty string, not a failure of its own. The contents
// expected in these tests are never empty, so a missing file still fails the comparison.
std::string content_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller's next step.
void write_plainly(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, not stat, so a link is described as itself. The link tests need this to see that the
// link is still there. If lstat fails, the expectation is recorded and the mode comes back as 0.
mode_t mode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty scratch folder
// of its own and can count on the exact names in it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the folder's real name over the X's in place.
    char pattern[] = "/tmp/velquor-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // rm removes links themselves and does not follow them, so a link to /dev/null costs only the
    // link.
    const std::string command = "rm -rf '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  std::string at(const std::string& name) const { return folder + "/" + name; }

  // Every name in the folder: a replacement must leave no temporary behind.
  std::vector<std::string> names() const {
    // readdir promises no order, so callers compare the whole list only when a single name is
    // expected, and otherwise just its size.
    std::vector<std::string> found;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") found.push_back(name);
    }
    closedir(dir);
    return found;
  }

  bool replace(const std::string& path, const std::string& text, std::string& reason) {
    return replace_file(path, text.data(), text.size(), reason);
  }

  std::string folder;
};

TEST_F(FilesTest, ReadsARegularFileWholeUpToItsLimit) {
  write_plainly(at("ten"), "0123456789");
  std::vector<unsigned char> out;
  std::string reason;
  ASSERT_TRUE(read_whole_file(at("ten"), 10, out, reason)) << reason;
  EXPECT_EQ(out, bytes_of("0123456789"));
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. `out` still
  // holds the ten bytes of the first read here, so finding it empty below shows that a refusal
  // clears it.
  EXPECT_FALSE(read_whole_file(at("ten"), 9, out, reason));
  EXPECT_EQ(reason, "is larger than the 9 bytes allowed");
  EXPECT_TRUE(out.empty());
}

TEST_F(FilesTest, ReadsAFileWhoseSizeTheSystemDoesNotAnnounce) {
  std::vector<unsigned char> out;
  std::string reason;
  // Files under /proc report a size of 0 although reading them yields text, so a reader that
  // trusted the reported size would return nothing.
  ASSERT_TRUE(read_whole_file("/proc/self/status", 1 << 20, out, reason)) << reason;
  EXPECT_NE(std::string(out.begin(), out.end()).find("Pid:"), std::string::npos);
}

TEST_F(FilesTest, RefusesWhatIsNotARegularFileWithItsTrueReason) {
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(at("folder").c_str(), 0700), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {at("missing"), "does not exist"},
      {at("folder"), "is a folder"},
      // Opened without blocking: a pipe nobody writes to must not hang.
      {at("pipe"), "is a pipe, not a file"},
      {"/dev/zero", "is a device, not a file"},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> out;
    std::string reason;
    EXPECT_FALSE(read_whole_file(c.path, 1024, out, reason)) << c.path;
    // /dev/zero never ends, so a reader that only counted bytes would call it too large. The
    // reason has to come from the kind of file.
    EXPECT_EQ(reason, c.reason) << c.path;
  }
}

TEST_F(FilesTest, ReplacesAFileAndLeavesNoTemporaryBehind) {
  write_plainly(at("game.vqr"), "old");
  std::string reason;
  ASSERT_TRUE(replace(at("game.vqr"), "new content", reason)) << reason;
  EXPECT_EQ(content_of(at("game.vqr")), "new content");
  EXPECT_EQ(names(), std::vector<std::string>{"game.vqr"});
}

TEST_F(FilesTest, ANewFileGetsTheModeTheUmaskAllows) {
  const mode_t old_mask = umask(027);
  std::string reason;
  const bool replaced = replace(at("new"), "x", reason);
  // The umask belongs to the whole process, so it is put back before the assertion, which may
  // leave the test early.
  umask(old_mask);
  ASSERT_TRUE(replaced) << reason;
  // 0666 without the bits of 027 is 0640. The mask 07777 drops the file type bits from the mode.
  EXPECT_EQ(mode_of(at("new")) & 07777, 0640u);
}

TEST_F(FilesTest, KeepsTheModeOfTheFileItReplaces) {
  write_plainly(at("private"), "old");
  // Set explicitly, since the mode of a file just written depends on the umask. A replacement
  // created with default permissions could open a private file to other users.
  ASSERT_EQ(chmod(at("private").c_str(), 0600), 0);
  std::string reason;
  ASSERT_TRUE(replace(at("private"), "new", reason)) << reason;
  EXPECT_EQ(mode_of(at("private")) & 07777, 0600u);
}

TEST_F(FilesTest, WritesThroughALinkAndKeepsTheLink) {
  ASSERT_EQ(mkdir(at("real").c_str(), 0700), 0);
  write_plainly(at("real/game.vqr"), "old");
  // A relative target is resolved from the link's own folder, not from the directory the test runs
  // in.
  ASSERT_EQ(symlink("real/game.vqr", at("link.vqr").c_str()), 0);
  std::string reason;
  ASSERT_TRUE(replace(at("link.vqr"), "new", reason)) << reason;
  // Renaming a new file onto the link's path would turn the link into a regular file and leave the
  // real one old.
  EXPECT_TRUE(S_ISLNK(mode_of(at("link.vqr"))));
  EXPECT_EQ(content_of(at("real/game.vqr")), "new");
}

TEST_F(FilesTest, ADanglingLinkNamesTheFileToMake) {
  ASSERT_EQ(symlink("made.vqr", at("link.vqr").c_str()), 0);
  std::string reason;
  ASSERT_TRUE(replace(at("link.vqr"), "new", reason)) << reason;
  EXPECT_TRUE(S_ISLNK(mode_of(at("link.vqr"))));
  EXPECT_EQ(content_of(at("made.vqr")), "new");
}

TEST_F(FilesTest, RefusesToReplaceWhatIsNotARegularFileAndTouchesNothing) {
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(at("folder").c_str(), 0700), 0);
  // A link is judged by what it leads to, so this one must be refused as a device.
  ASSERT_EQ(symlink("/dev/null", at("null-link").c_str()), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {at("pipe"), "is a pipe, not a file"},
      {at("folder"), "is a folder"},
      {"/dev/null", "is a device, not a file"},
      {at("null-link"), "is a device, not a file"},
      {at("no-such-folder/game.vqr"), "cannot be written: its folder does not exist"},
  };
  for (const auto& c : cases) {
    std::string reason;
    // The check made in advance and the replacement itself must refuse the same paths for the same
    // reasons.
    EXPECT_FALSE(can_replace_file(c.path, reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
    EXPECT_FALSE(replace(c.path, "new", reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_TRUE(S_ISFIFO(mode_of(at("pipe"))));
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
  // Just the pipe, the folder and the link made above: no temporary was left and the missing
  // folder was not created.
  EXPECT_EQ(names().size(), 3u);
}

TEST_F(FilesTest, ANameAtTheLimitStillHasRoomForItsTemporary) {
  // Linux file systems commonly allow 255 bytes in a name. With 254 taken, a temporary named by
  // adding a suffix such as ".part" would need 259 and could not be created.
  const std::string longest(254, 'r');
  std::string reason;
  ASSERT_TRUE(replace(at(longest), "new", reason)) << reason;
  EXPECT_EQ(content_of(at(longest)), "new");
  EXPECT_EQ(names(), std::vector<std::string>{longest});
}

TEST_F(FilesTest, AnOldTemporaryNameOrLinkBesideTheFileIsNeverFollowed) {
  write_plainly(at("victim"), "keep me");
  // Opening this name for writing would follow the link and overwrite the victim, whose content is
  // checked below.
  ASSERT_EQ(symlink("victim", at("game.vqr.part").c_str()), 0);
  std::string reason;
  ASSERT_TRUE(replace(at("game.vqr"), "new", reason)) << reason;
  EXPECT_EQ(content_of(at("victim")), "keep me");
  EXPECT_EQ(content_of(at("game.vqr")), "new");
}

}  // namespace
