#include "platform/data/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/data/data_file.h"

namespace {

// Where the decoder reads from, and what it said when it gave up.
struct Source {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t at;
  char error[160];
};

void read_from_memory(png_structp png, png_bytep into, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "the file ends too soon");
  std::memcpy(into, source->bytes + source->at, length);
  source->at += length;
}

void on_error(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  std::snprintf(source->error, sizeof source->error, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are about ancillary details the game does not use; a file full
// of them must not flood the player's terminal.
void on_warning(png_structp, png_const_charp) {}

// Asks for 8-bit RGBA whatever the file holds.
void request_rgba(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// The decoder's part, kept free of anything with a destructor: on an error
// it jumps back to the setjmp here.
bool run_decoder(Source& source, const luna_internal::PngHeader& header, png_bytep* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, on_error, on_warning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, header.width, header.height);
  png_set_chunk_malloc_max(png, luna_internal::TEXTURE_FILE_BUDGET);
  png_set_read_fn(png, &source, read_from_memory);
  png_read_info(png, info);
  request_rgba(png, info);
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::uint32_t argb_of(const png_byte* rgba) {
  return static_cast<std::uint32_t>(rgba[3]) << 24 | static_cast<std::uint32_t>(rgba[0]) << 16 |
         static_cast<std::uint32_t>(rgba[1]) << 8 | static_cast<std::uint32_t>(rgba[2]);
}

}  // namespace

namespace luna_internal {

bool decode_png(const unsigned char* bytes, std::size_t size, const PngHeader& header,
                Picture& picture, std::string& reason) {
  const std::size_t width = header.width;
  const std::size_t height = header.height;
  // Decoded as RGBA bytes straight into the texels, then turned into ARGB
  // in place: the picture is held once, not twice.
  picture.argb.assign(width * height, 0);
  auto* rgba = reinterpret_cast<png_bytep>(picture.argb.data());
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = rgba + y * width * 4;
  Source source{bytes, size, 0, "the decoder gave up"};
  if (!run_decoder(source, header, rows.data())) {
    picture = Picture{};
    reason = source.error;
    return false;
  }
  for (std::size_t i = 0; i < picture.argb.size(); ++i) picture.argb[i] = argb_of(rgba + i * 4);
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  return true;
}

bool load_png_file(const std::string& path, const PngLimits& limits, Picture& picture,
                   std::string& reason) {
  std::vector<unsigned char> bytes;
  if (!read_data_file(path, TEXTURE_FILE_BUDGET, bytes, reason)) return false;
  PngHeader header;
  const char* damage = nullptr;
  if (!check_png(bytes.data(), bytes.size(), limits, header, damage)) {
    reason = damage;
    return false;
  }
  return decode_png(bytes.data(), bytes.size(), header, picture, reason);
}

}  // namespace luna_internal
