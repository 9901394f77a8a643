/*
 * Start lists the two folders and hands the paths to a worker thread, which reads, checks and
 * decodes the files into pictures_ and sounds_. Those maps have no lock: Start, the Take methods,
 * Clear, moves and the destructor all join the worker before they touch them. A result leaves its
 * map when it is asked for, and is handed over only if the file on disk still has the identity
 * noted before it was read.
 */
#include "platform/data/asset_prefetch.h"

#include <sys/stat.h>

#include <utility>

#include "platform/data/data_file.h"
#include "platform/data/folder_files.h"
#include "platform/data/wav_parse.h"

namespace luna_internal {

namespace {

bool identity_of(const std::string& path, FileIdentity& identity) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  identity = FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  return true;
}

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

// The worker decodes under the default PngLimits, but the caller's may be tighter. The product is
// taken in 64 bits, as 65536 x 65536 would wrap to 0 in 32.
bool fits(const Picture& picture, const PngLimits& limits) {
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  return width <= limits.side && height <= limits.side &&
         static_cast<std::uint64_t>(width) * height <= limits.pixels;
}

// Only the file still at `path` counts: one that changed since it was
// decoded is read again by the caller.
template <typename Decoded>
bool take(std::map<std::string, Decoded>& decoded, const std::string& path, Decoded& taken) {
  auto found = decoded.find(path);
  if (found == decoded.end()) return false;
  taken = std::move(found->second);
  // Erased before the identity check, so a stale entry is dropped too and a second request for the
  // same path returns false.
  decoded.erase(found);
  FileIdentity now;
  return identity_of(path, now) && same_file(now, taken.identity);
}

}  // namespace

AssetPrefetch::AssetPrefetch(AssetPrefetch&& other) noexcept {
  move_from(other);
}

AssetPrefetch& AssetPrefetch::operator=(AssetPrefetch&& other) noexcept {
  if (this != &other) {
    Finish();
    move_from(other);
  }
  return *this;
}

AssetPrefetch::~AssetPrefetch() {
  Finish();
}

void AssetPrefetch::move_from(AssetPrefetch& other) {
  // The worker captured `other` itself and fills its maps, so it must end before they are moved.
  // worker_ stays behind, already joined.
  other.Finish();
  pictures_ = std::move(other.pictures_);
  sounds_ = std::move(other.sounds_);
}

void AssetPrefetch::Start(const std::string& picture_folder, const std::string& sound_folder) {
  // Also joins an earlier worker: assigning to a std::thread that is still joinable would
  // terminate the program.
  Clear();
  // The folders are listed here, so that the worker has only files to read.
  std::vector<std::string> pictures = files_in(picture_folder, ".png");
  std::vector<std::string> sounds = files_in(sound_folder, ".wav");
  if (pictures.empty() && sounds.empty()) return;
  worker_ = std::thread([this, pictures = std::move(pictures), sounds = std::move(sounds)] {
    decode_all(pictures, sounds);
  });
}

void AssetPrefetch::Finish() {
  if (worker_.joinable()) worker_.join();
}

void AssetPrefetch::Clear() {
  Finish();
  pictures_.clear();
  sounds_.clear();
}

void AssetPrefetch::decode_all(const std::vector<std::string>& pictures,
                               const std::vector<std::string>& sounds) {
  // Counts sounds and pictures together. Sounds go first, so after 20 MB of them a 1024 x 1024
  // picture (4 MB) just fits, and the next file ends the whole run.
  std::size_t held = 0;
  std::string reason;
  for (const std::string& path : sounds) {
    DecodedSound sound;
    std::vector<unsigned char> bytes;
    // The identity is noted before the read: if the file is rewritten in between, the later
    // comparison fails. Noted afterwards, old bytes could pass for the new file.
    if (!identity_of(path, sound.identity) ||
        !read_data_file(path, SOUND_FILE_BUDGET, bytes, reason))
      continue;
    WavSound parsed;
    const char* damage = nullptr;
    // A sound with a damaged extra chunk is left to the loader, which
    // names the chunk it drops.
    if (!parse_wav(bytes.data(), bytes.size(), parsed, damage) || parsed.left_out != nullptr)
      continue;
    make_canonical_wav(bytes, parsed);
    sound.wav = std::move(bytes);
    held += sound.wav.capacity();  // as read: the canonical form is made in place
    if (held > PREFETCH_BUDGET) return;
    sounds_.emplace(path, std::move(sound));
  }
  for (const std::string& path : pictures) {
    DecodedPicture picture;
    if (!identity_of(path, picture.identity) ||
        !load_png_file(path, PngLimits(), picture.picture, reason))
      continue;
    held += picture.picture.argb.size() * sizeof(std::uint32_t);
    if (held > PREFETCH_BUDGET) return;
    pictures_.emplace(path, std::move(picture));
  }
}

bool AssetPrefetch::TakePicture(const std::string& path, const PngLimits& limits,
                                Picture& picture) {
  Finish();
  DecodedPicture decoded;
  if (!take(pictures_, path, decoded) || !fits(decoded.picture, limits)) return false;
  picture = std::move(decoded.picture);
  return true;
}

bool AssetPrefetch::TakeSound(const std::string& path, std::vector<unsigned char>& wav) {
  Finish();
  DecodedSound decoded;
  if (!take(sounds_, path, decoded)) return false;
  wav = std::move(decoded.wav);
  return true;
}

}  // namespace luna_internal
