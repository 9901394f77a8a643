// Basic types shared by every service of the library layer.
#pragma once

// Library handles: plain integers, -1 means "none". Every operation given -1
// does nothing.
using LSPRITE = long;
using LTEXTURE = long;
using LSOUND = long;

constexpr long INVALID_HANDLE = -1;

// Rectangle in floats: left, top, width, height.
struct LUNARECT {
  float x;
  float y;
  float w;
  float h;
};

// Integer rectangle (left, top, right, bottom), used for the clear call.
struct tagRECT {
  long left;
  long top;
  long right;
  long bottom;
};

// One quad as the game handed it to LunaSprite's Draw* calls, as the layer
// tells its observers and the test seam records it (LunaTest::QuadRecord);
// the game itself has no use for it.
struct LunaQuadRecord {
  enum Call { SQUARE, ROTATE, ROTATE_XYZ };
  Call call;
  LUNARECT dst;
  float z;
  LUNARECT src;
  unsigned long color;
  unsigned long angle_x;  // ROTATE_XYZ only
  unsigned long angle_y;  // ROTATE_XYZ only
  unsigned long angle_z;  // ROTATE and ROTATE_XYZ
};

// Window handle. The layer has one window; a null handle means that window.
using HWND = void*;

// Data folder kinds for LunaFile::SetDataPath.
enum ePathType {
  PATH_TEXTURE = 1,
  PATH_SOUND = 5,
  PATH_MUSIC = 6,
};

// Texture formats; 1 asks for a format with an alpha channel.
enum eSurfaceFormat {
  FORMAT_TEXTURE_ALPHA = 1,
};

// Vertex kinds for sprite batches; 1 is pre-transformed screen-space
// vertices with a colour and one texture coordinate pair.
enum eVertexPrimitiveType {
  PRIMITIVE_SCREEN_TEXTURED = 1,
};

// Blending modes; 1 is src * src_alpha + dst * (1 - src_alpha).
enum eBlendingType {
  BLEND_NORMAL = 1,
};

// One joystick snapshot: axes centred on 0, full deflection about +-32767,
// button[0] is button 1. Non-zero means pressed. `hat` is the directional
// pad: a joystick's first hat, or a game controller's D-pad buttons, as the
// JOYSTICK_HAT_* bits held (a diagonal holds two).
constexpr int JOYSTICK_BUTTON_COUNT = 16;
constexpr unsigned char JOYSTICK_HAT_UP = 0x01;
constexpr unsigned char JOYSTICK_HAT_RIGHT = 0x02;
constexpr unsigned char JOYSTICK_HAT_DOWN = 0x04;
constexpr unsigned char JOYSTICK_HAT_LEFT = 0x08;
struct JOYSTICKDATA {
  long x;
  long y;
  unsigned char button[JOYSTICK_BUTTON_COUNT];
  unsigned char hat;
};
