// The real program run from a test through the shell, its exit status and
// its two outputs caught.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs `<environment> VELQUOR_PROGRAM <arguments>` with no input; its
// outputs are kept in `folder` (which must exist) as stdout and stderr.
inline ProgramRun RunProgram(const std::string& folder, const std::string& environment,
                             const std::string& arguments) {
  const std::string out = folder + "/stdout";
  const std::string err = folder + "/stderr";
  const std::string command = environment + " " + VELQUOR_PROGRAM + " " + arguments + " >" + out +
                              " 2>" + err + " </dev/null";
  ProgramRun result;
  const int wait_status = std::system(command.c_str());
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.out = ReadText(out);
  result.err = ReadText(err);
  return result;
}
