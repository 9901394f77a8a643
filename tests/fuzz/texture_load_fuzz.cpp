// Any bytes as a texture file: checked, decoded, colour-keyed and uploaded
// as the game does, or refused; then released.
#include "layer_session.h"
#include "png_mutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* name = fuzz::session().place("texture", "fuzz.png", data, size);
  const LTEXTURE texture = LunaTexture::CreateFromFile(name, FORMAT_TEXTURE_ALPHA, 0xFF00FF00);
  LunaTexture::Release(texture);
  return 0;
}
