// Whole files read within a stated size, with the true reason when they
// cannot be: a pipe never blocks, a device is never read endlessly.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads all of the regular file `path`, which may hold at most `limit`
// bytes, into `out`. The file is opened without blocking and read to its
// end (so files whose size the system does not know, as under /proc, are
// read whole). False, with a one-line reason that does not repeat the path
// ("does not exist", "is a folder", "is a pipe, not a file", "is larger
// than the 1024 bytes allowed", "was cut while it was read", ...).
bool read_whole_file(const std::string& path, std::size_t limit, std::vector<unsigned char>& out,
                     std::string& reason);
