// Pictures and sounds decoded on a worker thread while the window and the
// video device start, so that loading a texture or a sound finds its file
// already read, checked and decoded. No SDL here: the worker touches
// nothing but the files and its own results.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/data/png_decode.h"

namespace luna_internal {

// Which file a path named when it was read: a file replaced or rewritten
// since then is read again.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
};

// The most the worker holds decoded at once, over both kinds: several
// times what the game ships (about 3 MB), so that a folder holding many
// or large extra files cannot swamp the machine before the first frame.
constexpr std::size_t PREFETCH_BUDGET = 24u << 20;

class AssetPrefetch {
 public:
  AssetPrefetch() = default;
  AssetPrefetch(const AssetPrefetch&) = delete;
  AssetPrefetch& operator=(const AssetPrefetch&) = delete;
  // A running worker is waited for before anything moves.
  AssetPrefetch(AssetPrefetch&& other) noexcept;
  AssetPrefetch& operator=(AssetPrefetch&& other) noexcept;
  ~AssetPrefetch();

  // Starts the worker on the regular files named *.png in `picture_folder`
  // and *.wav in `sound_folder` (each with a trailing '/'; an empty one is
  // left out), those that files_in (folder_files.h) lists. Only files that pass every check of the
  // ordinary loaders are kept; any other is left for them, to be refused with their words.
  void Start(const std::string& picture_folder, const std::string& sound_folder);
  // Waits for the worker, if one runs.
  void Finish();
  // Waits for the worker, then drops whatever was not taken.
  void Clear();

  // Hands over the picture decoded from `path` if the file there is still
  // the one that was decoded and it fits `limits`; false otherwise.
  bool TakePicture(const std::string& path, const PngLimits& limits, Picture& picture);
  // The same for a sound: its canonical WAV, which the loader converts for
  // the mixer.
  bool TakeSound(const std::string& path, std::vector<unsigned char>& wav);

 private:
  struct DecodedPicture {
    FileIdentity identity;
    Picture picture;
  };
  struct DecodedSound {
    FileIdentity identity;
    std::vector<unsigned char> wav;
  };

  void decode_all(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds);
  void move_from(AssetPrefetch& other);

  std::thread worker_;
  std::map<std::string, DecodedPicture> pictures_;
  std::map<std::string, DecodedSound> sounds_;
};

}  // namespace luna_internal
