// Seams for tests, benchmarks and tools that drive the library layer from
// C++. The game never includes this header; nothing here can be reached by
// a player (no command line, environment variable or file turns it on).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/luna_types.h"

namespace LunaTest {

// ---- Start-up without the program entry ---------------------------------

struct BootOptions {
  // SDL video driver to use ("offscreen" and "dummy" are headless; empty =
  // SDL's own choice, e.g. x11 under Xvfb).
  std::string video_driver = "offscreen";
  // SDL audio driver ("dummy" is silent; "disk" writes to a file).
  std::string audio_driver = "dummy";
  // Render driver name ("software", "opengl", "opengles2"; empty = the
  // layer's own preference order).
  std::string render_driver = "software";
};

// Runs the library's start-up as the program entry does, up to but not
// including Luna::Main: the file layer (rooted at the running program's
// folder), Luna::Init, then the window and base services, with the drivers
// of `options`. The single-instance guard is skipped so tests may run in
// parallel. False (with the reason on stderr) when the window could not be
// made. Luna::Start and Luna::End are then called by the test as Main would.
bool Boot(const BootOptions& options = BootOptions());
// The library's own shutdown after Luna::End (destroys the window); Boot
// may be called again afterwards.
void Shutdown();
// Points every data folder at `folder` (absolute) instead of the program's
// own folder, for test fixtures. Call after Boot.
void SetDataRoot(const std::string& folder);

// ---- Input ---------------------------------------------------------------

// While injection is on, LunaInput::Refresh takes its snapshot from the
// values below instead of the real keyboard and joysticks.
void InjectInput(bool enabled);
// Holds or releases a key by its DirectInput key code.
void SetKey(unsigned long dik_code, bool held);
// Joystick 0: present or not, axes, and buttons as bits (bit 0 = button 1).
void SetJoystick(bool present, long x, long y, unsigned long buttons);
// Releases every injected key and removes the injected joystick.
void ClearInput();

// ---- Chance --------------------------------------------------------------

// Reseeds the generator behind LunaMath::Rand and RandF.
void SeedRandom(unsigned long long seed);

// ---- Drawing -------------------------------------------------------------

// One queued quad, as the game handed it to LunaSprite.
struct QuadRecord {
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

// While recording is on, every Draw* call is also recorded per batch
// (also for quads beyond the batch's capacity, which are not drawn).
void RecordQuads(bool enabled);
// The calls queued into `sprite` since its last ResetBuffer, in order.
const std::vector<QuadRecord>& QueuedQuads(LSPRITE sprite);

// Reads the whole back buffer (what has been drawn since the last Refresh)
// as ARGB words, row by row; false if there is no device.
bool ReadPixels(std::vector<unsigned long>& argb, int& width, int& height);
// Draw calls issued by LunaSprite::Rendering since the last Refresh.
long DrawCallsThisFrame();
// While on, LunaSprite::Rendering draws each quad with a call of its own
// instead of the whole batch in one (benchmarks compare the two).
void DrawQuadByQuad(bool enabled);

// ---- Sound ---------------------------------------------------------------

struct SoundEvent {
  enum Kind { PLAY, STOP };
  Kind kind;
  LSOUND sound;
  std::string file;  // the name the sound was loaded from
};
// While recording is on, LunaSound::Play and Stop on a loaded sound are
// recorded in order.
void RecordSounds(bool enabled);
const std::vector<SoundEvent>& Sounds();
void ClearSounds();
// Effect voices sounding right now (streamed music not counted); 0 while
// the sound service is not started.
int VoicesPlaying();
// True while a streamed music is sounding; false while the sound service is
// not started.
bool MusicPlaying();
// True while a streamed music is heard at all, a stopped one still fading
// out included.
bool MusicSounding();
// The mixer's output: frames a second and channels of the signed 16-bit
// samples it hands the audio driver (what SDL's disk driver writes); false
// while the sound service is not started.
bool MixerFormat(int& frequency, int& channels);

// ---- Frame loop ----------------------------------------------------------

// With pacing off, Luna::SyncFrame returns at once (tests, soak runs).
void SetPacing(bool enabled);
// Called at the start of every Luna::WaitForMsgLoop with the number of
// calls so far (0 for the first); return false to end the program as the
// close box would. An empty function removes the hook.
void SetFrameHook(std::function<bool(long frame)> hook);
// Called with every message before Luna::MessageProc sees it.
void SetMessageObserver(std::function<void(long msg, long wparam, long lparam)> observer);
// Puts a key-down (and key-up) for a virtual-key code into the window's
// event queue, as a keyboard would (with Alt held if asked); the next
// WaitForMsgLoop delivers it.
void PushKey(long virtual_key, bool alt_held = false);
// True while the picture is shown full screen.
bool IsFullScreen();
// Size of the window's client area in pixels.
void WindowSize(int& width, int& height);

// ---- Asset checks ----------------------------------------------------------

// Decodes a PNG file (any path) into ARGB words, row by row, exactly as
// stored: no colour key is applied. False if it cannot be read.
bool LoadImagePixels(const std::string& path, std::vector<unsigned long>& argb, int& width,
                     int& height);

// ---- Virtual joysticks ---------------------------------------------------

// Plugs in a virtual joystick with 6 axes and 16 buttons (a game controller,
// which SDL maps a/b/x/y to buttons 0-3 and the left stick to axes 0/1, when
// `game_controller` is true). The layer sees it at the next message pump,
// as it would a real device. Returns the device's id, or -1 when input is
// not started.
long AttachVirtualJoystick(bool game_controller);
// Moves a raw axis (0-based) to -32768..32767 / presses or releases a raw
// button (0-based); the layer reads the change after the next pump.
void SetVirtualJoystickAxis(long id, int axis, long value);
void SetVirtualJoystickButton(long id, int button, bool pressed);
// Unplugs the device; the layer sees it gone at the next pump.
void DetachVirtualJoystick(long id);

}  // namespace LunaTest
