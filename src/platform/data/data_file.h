// Whole-file reads of the game's data, bounded and never blocking.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

// The most any one file of a kind may hold. Far above what the game ships
// (its largest picture is 72 KB, its largest sound 221 KB), far below what
// would strain the machine if a folder held a bogus file of that size.
constexpr std::size_t TEXTURE_FILE_BUDGET = 8u << 20;
constexpr std::size_t SOUND_FILE_BUDGET = 16u << 20;

// Reads the regular file at `path` whole into `bytes`, or says in `reason`
// why not. Pipes, devices and folders are refused without waiting on them,
// and so is a file larger than `budget`, before a byte of it is read.
bool read_data_file(const std::string& path, std::size_t budget, std::vector<unsigned char>& bytes,
                    std::string& reason);
// The same checks, but only the first `most` bytes (fewer in a shorter
// file) are read into `bytes`; `size` is the whole file's.
bool read_data_file_start(const std::string& path, std::size_t budget, std::size_t most,
                          std::vector<unsigned char>& bytes, std::size_t& size,
                          std::string& reason);

}  // namespace luna_internal
