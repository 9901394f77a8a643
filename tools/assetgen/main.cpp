// velquor_assetgen <out_dir>: draws every picture and synthesises every
// sound of the game into <out_dir>/texture and <out_dir>/sound, and the
// desktop icon at each size into <out_dir>/icon/<N>x<N>/velquor.png (the
// layout of an icon theme; the 128 one also as the window's icon into
// <out_dir>/texture). The same source always writes the same texels and
// samples.
#include <cstdio>
#include <filesystem>
#include <string>

#include "images.h"
#include "sounds.h"
#include "wav.h"

namespace {

struct ImageFile {
  const char* name;
  assetgen::Canvas (*make)();
};

const ImageFile image_files[] = {
    {"myship01.png", assetgen::MakeMyShip},       {"enemy01.png", assetgen::MakeEnemy},
    {"bonus01.png", assetgen::MakeBonus},         {"parts01.png", assetgen::MakeParts},
    {"background.png", assetgen::MakeBackground}, {"scorepanel01.png", assetgen::MakeScorePanel},
    {"title01.png", assetgen::MakeTitle},
};

bool write_images(const std::filesystem::path& folder) {
  for (const ImageFile& file : image_files) {
    if (!assetgen::SavePng(file.make(), (folder / file.name).string())) return false;
  }
  return true;
}

bool write_icons(const std::filesystem::path& folder) {
  for (const int size : assetgen::ICON_SIZES) {
    const std::string side = std::to_string(size);
    const std::filesystem::path size_folder = folder / (side + "x" + side);
    std::error_code error;
    std::filesystem::create_directories(size_folder, error);
    if (error) {
      std::fprintf(stderr, "velquor_assetgen: %s: %s\n", size_folder.c_str(),
                   error.message().c_str());
      return false;
    }
    const std::string path = (size_folder / "velquor.png").string();
    if (!assetgen::SavePngWithAlpha(assetgen::MakeIconOfSize(size), path)) return false;
  }
  return true;
}

// The game's window shows the desktop icon too; it reads it from its
// texture folder, which lies beside it wherever it is installed.
bool write_window_icon(const std::filesystem::path& folder) {
  return assetgen::SavePngWithAlpha(assetgen::MakeIcon(), (folder / "icon.png").string());
}

bool write_sounds(const std::filesystem::path& folder) {
  for (const assetgen::SoundFile& file : assetgen::SoundFiles()) {
    if (!assetgen::WriteWav(file.make(), (folder / file.name).string())) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velquor_assetgen <out_dir>\n");
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(out / "texture", error);
  std::filesystem::create_directories(out / "sound", error);
  std::filesystem::create_directories(out / "icon", error);
  if (error) {
    std::fprintf(stderr, "velquor_assetgen: %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  const bool written = write_images(out / "texture") && write_window_icon(out / "texture") &&
                       write_sounds(out / "sound") && write_icons(out / "icon");
  return written ? 0 : 1;
}
