// Where the data is looked for: the installed data folder, found from the
// program's own folder, or else the program's folder itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/data_path.h"

namespace {

namespace fs = std::filesystem;

class DataHome : public ::testing::Test {
 protected:
  // A prefix with the program's folder bin/, an installed share/velquor/
  // and a plain file where a folder could be expected.
  void SetUp() override {
    char pattern[] = "/tmp/velquor-datahome-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    prefix = pattern;
    fs::create_directories(prefix + "/bin");
    fs::create_directories(prefix + "/share/velquor/texture");
    std::ofstream(prefix + "/share/not-a-folder") << "x";
  }
  void TearDown() override { fs::remove_all(prefix); }

  std::string prefix;
};

TEST_F(DataHome, TakesTheInstalledFolderWhenItExistsElseTheProgramsOwn) {
  const std::string bin = prefix + "/bin/";
  const std::string installed = prefix + "/share/velquor/";
  struct Case {
    std::string program_folder;
    std::string from_program;
    std::string home;
  };
  const Case cases[] = {
      {bin, "../share/velquor", installed},
      {bin, "../share/velquor/", installed},
      {prefix + "/bin", "../share/velquor", installed},  // no trailing slash given
      {bin, installed, installed},                       // an absolute folder
      // The build tree, or a folder holding the program and its data.
      {bin, "../share/games/velquor", bin},
      {bin, "../share/not-a-folder", bin},
      {bin, "", bin},
      {"", "../share/velquor", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(luna_internal::data_home(c.program_folder, c.from_program), c.home)
        << "program in \"" << c.program_folder << "\", data at \"" << c.from_program << "\"";
  }
}

TEST_F(DataHome, NamesStillCannotClimbOutOfAFolderFoundThroughDotDot) {
  const std::string home = luna_internal::data_home(prefix + "/bin/", "../share/velquor");
  // The way up to the data folder is resolved, not kept in the path that
  // the names are joined to.
  EXPECT_EQ(home.find(".."), std::string::npos) << home;
  EXPECT_EQ(home.back(), '/');
}

}  // namespace
