#include "platform/data/sound_folder_format.h"

#include <vector>

#include "platform/data/data_file.h"
#include "platform/data/folder_files.h"
#include "platform/data/wav_parse.h"

namespace luna_internal {

namespace {

// The format in the header of the sound file at `path`, if the loader
// would play it as far as its header tells.
bool sound_file_format(const std::string& path, SoundFormat& format) {
  std::vector<unsigned char> header;
  std::size_t size = 0;
  std::string unread;
  if (!read_data_file_start(path, SOUND_FILE_BUDGET, SOUND_HEADER_BUDGET, header, size, unread))
    return false;
  WavFormat wav;
  const char* refused = nullptr;
  if (!parse_wav_start(header.data(), header.size(), size, wav, refused)) return false;
  format = SoundFormat{wav.rate, wav.channels};
  return true;
}

}  // namespace

bool sound_folder_format(const std::string& folder, SoundFormat& format) {
  bool found = false;
  SoundFormat shared;
  for (const std::string& path : files_in(folder, ".wav")) {
    SoundFormat sound;
    if (!sound_file_format(path, sound)) continue;
    if (!found) {
      shared = sound;
      found = true;
    } else if (sound.rate != shared.rate || sound.channels != shared.channels) {
      return false;
    }
  }
  if (found) format = shared;
  return found;
}

}  // namespace luna_internal
