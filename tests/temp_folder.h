// A folder of a test's own under /tmp, removed with all it holds when the
// test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/velquor-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
    EXPECT_FALSE(path.empty()) << "no temporary folder could be made";
  }
  ~TempFolder() {
    if (!path.empty()) {
      EXPECT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
    }
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path; }
  std::string At(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};
