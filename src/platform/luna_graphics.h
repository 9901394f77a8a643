// Drawing: the device, textures and sprite batches.
#pragma once

#include "platform/luna_types.h"

// Flag for Luna3D::Clear: clear the colour target.
constexpr unsigned long CLEAR_TARGET = 0x01;

class Luna3D {
 public:
  // Presents the back buffer (a null window means the library's own).
  static void Refresh(HWND window);
  // Fills the colour target (when flags has CLEAR_TARGET) with an ARGB
  // colour; a null rectangle means the whole target.
  static bool Clear(unsigned long flags, unsigned long color, float depth, unsigned long stencil,
                    tagRECT* rect);
  // True when the device can draw this frame.
  static bool BeginScene();
  static void EndScene();
  // From now on a pixel is drawn only if its alpha is above 8, and alpha
  // blending is on.
  static void SetColorkeyEnable(bool enable);
  static void SetBlendingType(eBlendingType type);
};

class LunaTexture {
 public:
  // Loads a PNG from the texture folder; texels equal to key (ARGB) become
  // fully transparent. -1 when the file cannot be read.
  static LTEXTURE CreateFromFile(char const* name, eSurfaceFormat format, unsigned long key);
  static void Release(LTEXTURE texture);
};

class LunaSprite {
 public:
  // An empty batch that holds up to `vertices` vertices (six per quad).
  static LSPRITE Create(unsigned long vertices, eVertexPrimitiveType type, bool sort);
  static void AttatchTexture(LSPRITE sprite, long stage, LTEXTURE texture);
  // Draws the quads the batch received at its last UpdateBuffer.
  static void Rendering(LSPRITE sprite);
  // Empties the queue.
  static void ResetBuffer(LSPRITE sprite);
  // Hands the quads queued since the last ResetBuffer to Rendering.
  static void UpdateBuffer(LSPRITE sprite);
  static void Release(LSPRITE sprite);

  // Queue one quad. Angles are in 1/65536 turns (low 16 bits count),
  // positive clockwise on screen.
  static void DrawSquare(LSPRITE sprite, LUNARECT* dst, float z, LUNARECT* src, unsigned long color,
                         unsigned long stages);
  static void DrawSquareRotate(LSPRITE sprite, LUNARECT* dst, float z, LUNARECT* src,
                               unsigned long color, unsigned long angle, unsigned long stages);
  static void DrawSquareRotateXYZ(LSPRITE sprite, LUNARECT* dst, float z, LUNARECT* src,
                                  unsigned long color, unsigned long angle_x, unsigned long angle_y,
                                  unsigned long angle_z, unsigned long stages);
};
