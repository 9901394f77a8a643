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
  // How to draw: "cpu" (the layer's compositor; "software" means the
  // same), "gpu" (an SDL renderer, OpenGL first), the name of an SDL render
  // driver for the GPU path ("opengl", "opengles2"), or empty: the layer's
  // own choice, which honours SDL_RENDER_DRIVER (the test program sets it to
  // "software" unless the caller set it).
  std::string render_driver;
  // Where the layer looks for a GPU's render node ("" = /dev/dri).
  std::string render_node_folder;
  // As Luna::SetWindowScale after Luna::Init (0 = what Init set).
  long window_scale = 0;
  // The data root (absolute) in place of the program's folder from the
  // start, before the prefetch looks at it (empty = the program's folder;
  // SetDataRoot moves it later).
  std::string data_root;
  // Whether the asset prefetch runs, as in the program; a browser page
  // starts without it.
  bool prefetch = true;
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
// Joystick 0: present or not, axes, buttons as bits (bit 0 = button 1) and
// the directional pad as JOYSTICK_HAT_* bits.
void SetJoystick(bool present, long x, long y, unsigned long buttons, unsigned char hat = 0);
// Releases every injected key and removes the injected joystick.
void ClearInput();

// While on, and injection off, LunaInput::Refresh reads a keyboard of the
// test's instead of the real one. Keys are named by their position, in
// SDL's scancode numbers (the USB usage: A = 4 to Z = 29, Return = 40,
// Space = 44, keypad Enter = 88, the arrows 79 to 82), and the layout by
// SDL's key codes (a letter's is its lower-case character). A position
// whose key is not given carries the key of a US keyboard. Turning it off
// releases every key and forgets the layout.
void SimulateKeyboard(bool enabled);
void HoldScancode(int scancode, bool held);
void SetLayoutKey(int scancode, int keycode);

// ---- Chance --------------------------------------------------------------

// Reseeds the generator behind LunaMath::Rand and RandF.
void SeedRandom(unsigned long long seed);

// ---- Drawing -------------------------------------------------------------

// One queued quad, as the game handed it to LunaSprite.
using QuadRecord = LunaQuadRecord;

// While recording is on, every Draw* call is also recorded per batch
// (also for quads beyond the batch's capacity, which are not drawn).
void RecordQuads(bool enabled);
// The calls queued into `sprite` since its last ResetBuffer, in order.
const std::vector<QuadRecord>& QueuedQuads(LSPRITE sprite);

// Reads the whole back buffer (what has been drawn since the last Refresh)
// as ARGB words, row by row; false if there is no device.
bool ReadPixels(std::vector<unsigned long>& argb, int& width, int& height);
// The drawing path the device started with: "cpu" or "gpu" ("" while no
// device is started).
std::string DrawPath();
// Draw calls issued by LunaSprite::Rendering since the last Refresh.
long DrawCallsThisFrame();
// Pictures shown (presented) since Boot.
long Presents();
// Puts an expose of the window into its event queue, as a window manager
// sends when a covered part of the window must be drawn again.
void PushWindowExposed();
// The two below hold for the window Boot made, until turned off or
// Shutdown; while both are off the layer draws as the program does.
// While on, LunaSprite::Rendering draws each quad with a call of its own
// instead of the whole batch in one (benchmarks compare the two).
void DrawQuadByQuad(bool enabled);
// CPU path: moves every texel coordinate by `across` and `down` texels
// before the nearest texel is taken (0, 0 is the real drawing). A pixel
// that changes between small shifts one way and the other sits on a tie
// between texels.
void ShiftSampling(double across, double down);
// CPU path: paints upright quads too row by row between their edges, as
// it paints turned ones, instead of the shorter way the layer takes for
// them; the picture must come out the same.
void PaintUprightQuadsByEdges(bool enabled);
// CPU path: what the last present took, in microseconds: compositing the
// frame's batches into the picture, and showing the picture (the window
// surface's update). False on the GPU path.
bool LastPresentCosts(double& compositing_us, double& present_us);
// CPU path: the parts of the window the last present sent to the screen
// (none when nothing in the picture had changed). False on the GPU path.
bool LastPresentedAreas(std::vector<tagRECT>& areas);
// CPU path: while on, every frame is painted whole, none of it left as the
// frame before painted it, and sent whole: the picture as it would be
// without that.
void RepaintWholeFrames(bool enabled);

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
// True while the frame loop keeps a schedule of frame ends, so that the
// next paced Luna::SyncFrame waits for the end of its slot: a paced frame
// starts it, and an unpaced frame drops it.
bool FrameScheduled();
// Called at the start of every Luna::WaitForMsgLoop with the number of
// calls so far (0 for the first); return false to end the program as the
// close box would. An empty function removes the hook.
void SetFrameHook(std::function<bool(long frame)> hook);
// Called before every wait while WaitForMsgLoop holds the game (paused, or
// the window inactive) with the number of waits of this hold so far (0 for
// the first); the hook may push keys, move virtual pads or read the
// picture. An empty function removes it.
void SetHoldHook(std::function<void(long wait)> hook);
// The headless video drivers never take the window's focus away: while
// `lost` is true the layer takes the window as inactive, as if another
// window were in front.
void SetFocusLost(bool lost);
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
// Resizes the window's client area, as a person dragging its border would.
void ResizeWindow(int width, int height);
// CPU path: reads what the last Luna3D::Refresh showed in the window (the
// whole window surface, bars included) as ARGB words; false elsewhere.
bool ReadWindow(std::vector<unsigned long>& argb, int& width, int& height);

// ---- Asset checks ----------------------------------------------------------

// Decodes a PNG file (any path) into ARGB words, row by row, exactly as
// stored: no colour key is applied. False if it cannot be read.
bool LoadImagePixels(const std::string& path, std::vector<unsigned long>& argb, int& width,
                     int& height);

// ---- Virtual joysticks ---------------------------------------------------

// Plugs in a virtual joystick with 6 axes, 16 buttons and one hat (a game
// controller, which SDL maps a/b/x/y to buttons 0-3, start to button 6,
// the D-pad's up, down, left and right to buttons 11-14 and the left stick
// to axes 0/1, when `game_controller` is true). The layer sees it at the next message pump,
// as it would a real device. Returns the device's id, or -1 when input is
// not started.
long AttachVirtualJoystick(bool game_controller);
// Moves a raw axis (0-based) to -32768..32767 / presses or releases a raw
// button (0-based); the layer reads the change after the next pump.
void SetVirtualJoystickAxis(long id, int axis, long value);
void SetVirtualJoystickButton(long id, int button, bool pressed);
// Points the hat: JOYSTICK_HAT_* bits, 0 = centred.
void SetVirtualJoystickHat(long id, unsigned char hat);
// Unplugs the device; the layer sees it gone at the next pump.
void DetachVirtualJoystick(long id);

}  // namespace LunaTest
