#include "platform/data/png_decode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/data_file.h"

namespace {

constexpr std::size_t kSignatureLength = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
// Where the header's interlace method lies: the signature, the header
// chunk's length and type, then twelve bytes into its data.
constexpr std::size_t kInterlaceAt = kSignatureLength + 8 + 12;

std::uint32_t chunk_length(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}

// A chunk the decoder must see: every critical chunk (an unknown one is
// refused by libpng, as a decoder must), and of the ancillary ones only the
// transparency, the one the game's colours depend on. Text, profiles and
// the rest are never inflated or even read by the decoder.
bool decoder_sees(const unsigned char* type) {
  const bool critical = (type[0] & 0x20) == 0;
  return critical || std::memcmp(type, "tRNS", 4) == 0;
}

struct Span {
  const unsigned char* bytes;
  std::size_t length;
};

// The file as the decoder reads it: the signature and the chunks it sees,
// up to the end chunk, straight from the file's bytes.
class ChunkStream {
 public:
  ChunkStream(const unsigned char* bytes, std::size_t size) {
    spans_.push_back({bytes, kSignatureLength});
    std::size_t at = kSignatureLength;
    while (size - at >= kChunkFrame) {
      const std::size_t whole = kChunkFrame + chunk_length(bytes + at);
      const unsigned char* type = bytes + at + 4;
      if (decoder_sees(type)) spans_.push_back({bytes + at, whole});
      if (std::memcmp(type, "IEND", 4) == 0) break;
      at += whole;
    }
  }

  // Copies the next `length` bytes; false when the stream has fewer.
  bool read(unsigned char* into, std::size_t length) {
    while (length > 0) {
      if (span_ == spans_.size()) return false;
      const Span& span = spans_[span_];
      const std::size_t part = std::min(length, span.length - at_);
      std::memcpy(into, span.bytes + at_, part);
      into += part;
      length -= part;
      at_ += part;
      handed_ += part;
      if (at_ == span.length) {
        ++span_;
        at_ = 0;
      }
    }
    return true;
  }

  std::size_t handed() const { return handed_; }

 private:
  std::vector<Span> spans_;
  std::size_t span_ = 0;
  std::size_t at_ = 0;
  std::size_t handed_ = 0;
};

// The decoder's heap, counted block by block and held within a budget.
struct HeapMeter {
  std::size_t budget;
  std::size_t held = 0;
  std::size_t peak = 0;
  bool refused = false;
};

// Each block carries its size in front, kept aligned for any type.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp metered_malloc(png_structp png, png_alloc_size_t size) {
  auto* meter = static_cast<HeapMeter*>(png_get_mem_ptr(png));
  if (size > meter->budget - meter->held) {
    meter->refused = true;
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(kBlockHeader + size));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  meter->held += size;
  meter->peak = std::max(meter->peak, meter->held);
  return block + kBlockHeader;
}

void metered_free(png_structp png, png_voidp pointer) {
  if (pointer == nullptr) return;
  auto* meter = static_cast<HeapMeter*>(png_get_mem_ptr(png));
  unsigned char* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  meter->held -= size;
  std::free(block);
}

// Where the decoder reads from, what it may spend, and what it said when
// it gave up.
struct Source {
  Source(const unsigned char* bytes, std::size_t size, std::size_t budget, std::uint32_t rows)
      : stream(bytes, size), meter{budget}, interlaced(bytes[kInterlaceAt] != 0), height(rows) {}

  ChunkStream stream;
  HeapMeter meter;
  bool interlaced;
  std::uint32_t height;
  // Set when the decoder asked for more after the picture's last row: it
  // was stopped there, with every row complete.
  bool rows_complete = false;
  char error[160] = "the decoder gave up";
};

constexpr char kRowsComplete[] = "the picture is complete";

// True once libpng has finished the last row of the last pass. What it
// would still read then (the rest of the compressed stream, to its end) can
// only be data the picture has no room for.
bool past_last_row(png_structp png, const Source& source) {
  constexpr int kPasses = 7;
  if (source.interlaced) return png_get_current_pass_number(png) >= kPasses;
  return png_get_current_row_number(png) >= source.height;
}

void read_from_stream(png_structp png, png_bytep into, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (past_last_row(png, *source)) {
    source->rows_complete = true;
    png_error(png, kRowsComplete);
  }
  if (!source->stream.read(into, length)) png_error(png, "the file ends too soon");
}

void on_error(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  if (source->meter.refused)
    message = "decoding it would take more memory than a picture of its size needs";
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
// it jumps back to the setjmp here. Stopped after the last row, it has
// decoded the whole picture.
bool run_decoder(Source& source, const luna_internal::PngHeader& header, png_bytep* rows) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, on_error, on_warning,
                                             &source.meter, metered_malloc, metered_free);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return source.rows_complete;
  }
  png_set_user_limits(png, header.width, header.height);
  png_set_read_fn(png, &source, read_from_stream);
  png_read_info(png, info);
  request_rgba(png, info);
  png_read_image(png, rows);
  // Nothing after the picture data matters to the game: no end is read.
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::uint32_t argb_of(const png_byte* rgba) {
  return static_cast<std::uint32_t>(rgba[3]) << 24 | static_cast<std::uint32_t>(rgba[0]) << 16 |
         static_cast<std::uint32_t>(rgba[1]) << 8 | static_cast<std::uint32_t>(rgba[2]);
}

}  // namespace

namespace luna_internal {

std::size_t png_decoder_budget(const PngHeader& header) {
  constexpr std::size_t kFixed = 256u << 10;  // inflater, window, structures, read buffer
  constexpr std::size_t kWidestTexel = 8;
  constexpr std::size_t kRows = 4;
  return kFixed + kRows * kWidestTexel * header.width;
}

bool decode_png(const unsigned char* bytes, std::size_t size, const PngHeader& header,
                std::size_t decoder_budget, Picture& picture, std::string& reason,
                DecodeCost& cost) {
  const std::size_t width = header.width;
  const std::size_t height = header.height;
  // Decoded as RGBA bytes straight into the texels, then turned into ARGB
  // in place: the picture is held once, not twice.
  picture.argb.assign(width * height, 0);
  auto* rgba = reinterpret_cast<png_bytep>(picture.argb.data());
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = rgba + y * width * 4;
  Source source(bytes, size, decoder_budget, header.height);
  const bool decoded = run_decoder(source, header, rows.data());
  cost.decoder_peak = source.meter.peak;
  cost.bytes_read = source.stream.handed();
  if (!decoded) {
    picture = Picture{};
    reason = source.error;
    return false;
  }
  for (std::size_t i = 0; i < picture.argb.size(); ++i) picture.argb[i] = argb_of(rgba + i * 4);
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  return true;
}

bool decode_png(const unsigned char* bytes, std::size_t size, const PngHeader& header,
                Picture& picture, std::string& reason) {
  DecodeCost cost;
  return decode_png(bytes, size, header, png_decoder_budget(header), picture, reason, cost);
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
