// A headless layer started once per fuzzing process, with its texture and
// sound folders in a scratch folder, so that each input can be written as
// a data file and loaded the way the game loads it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace fuzz {

class LayerSession {
 public:
  LayerSession() {
    char pattern[] = "/tmp/velquor-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    root_ = pattern;
    if (std::system(("mkdir -p " + root_ + "/texture " + root_ + "/sound").c_str()) != 0)
      std::abort();
    if (!LunaTest::Boot()) std::abort();
    LunaTest::SetDataRoot(root_);
    Luna::SetUseOption(OPTION_DIRECT3D | OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC);
    if (!Luna::Start()) std::abort();
    LunaFile::SetDataPath(PATH_TEXTURE, "texture");
    LunaFile::SetDataPath(PATH_SOUND, "sound");
    // When the fuzzer ends the process: the layer ends first, its audio
    // thread stopped before the exit handlers take the sound state away
    // under it.
    std::atexit(end_layer);
  }

  // Writes the input as the named file of the folder and returns its name.
  const char* place(const char* folder, const char* name, const std::uint8_t* data,
                    std::size_t size) const {
    std::ofstream out(root_ + "/" + folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
  }

 private:
  static void end_layer() {
    Luna::End();
    LunaTest::Shutdown();
  }

  std::string root_;
};

inline const LayerSession& session() {
  // Started once and left running until the fuzzer ends the process.
  static const LayerSession* const running = new LayerSession();
  return *running;
}

}  // namespace fuzz
