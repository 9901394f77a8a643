// Whole files replaced the way a database commits: a crash, a kill or a full
// disk at any moment leaves either the old file or the complete new one.
#pragma once

#include <cstddef>
#include <string>

// Writes `size` bytes to a temporary file beside `path` (a unique name that
// fits the name limit, created exclusively and never through a link),
// flushes it to the disk, renames it over `path` and flushes the folder.
// A `path` that is a symbolic link is written through to the file it names
// and the link stays; an existing file keeps its mode, a new one gets
// 0666 less the umask. Something that is not a regular file (a folder, a
// device, a pipe, a socket) is refused before anything is written. False,
// with a one-line reason that does not repeat the path, when the file was
// not replaced; the old file is then untouched.
bool replace_file(const std::string& path, const void* bytes, std::size_t size,
                  std::string& reason);

// The checks replace_file makes before it writes (the target is absent, a
// regular file or a link to one, and its folder exists), without writing:
// lets a program refuse a bad target before it starts.
bool can_replace_file(const std::string& path, std::string& reason);
