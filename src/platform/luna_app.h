// The application frame: process entry, window, message loop, pacing, and
// the data folders.
#pragma once

#include "platform/luna_types.h"

// Option bits for Luna::SetUseOption.
constexpr unsigned long OPTION_DIRECT3D = 0x01;
constexpr unsigned long OPTION_DIRECTINPUT = 0x02;
constexpr unsigned long OPTION_DIRECTSOUND = 0x04;
constexpr unsigned long OPTION_DIRECTMUSIC = 0x08;

// Window message numbers and virtual-key codes that reach MessageProc.
constexpr long WM_KEYDOWN = 0x100;
// A key pressed with Alt held, or F10: the system's, not the game's.
constexpr long WM_SYSKEYDOWN = 0x104;
constexpr long VK_ESCAPE = 0x1B;
constexpr long VK_F1 = 0x70;

class Luna {
 public:
  // Hooks the game supplies (defined in shell/startup.cpp).
  static bool Init();
  static void Main(long argc, char** argv);
  static bool MessageProc(long msg, long wparam, long lparam);

  // Settings, passed from Init before any window exists.
  static void SetWorkMemory(unsigned long size, bool checking);
  static void SetApplicationName(char const* name);
  static void SetScreenInfo(long width, long height, bool windowed);
  static void SetUseOption(unsigned long options);

  // Starts the subsystems chosen by SetUseOption; false after an error box
  // naming the one that failed.
  static bool Start();
  // Stops what Start started.
  static void End();
  // Dispatches every pending message; false once the program is to end.
  // With run_in_background false, it does not return while the window is
  // inactive (it keeps dispatching and sleeps 50 ms between checks).
  static bool WaitForMsgLoop(bool run_in_background);
  // Returns when 1/fps s has passed since the end of the previous frame;
  // the result is the frame's length in seconds.
  static float SyncFrame(long fps);
  // Calls frame(context) once a frame until it returns false, then
  // finish(context). On the desktop this loops here and returns after
  // finish. In a browser it hands the loop to the page's frame callback,
  // which runs frame() 60 times a second, and never returns to its caller:
  // the caller's stack, where the game's objects live, stays as it is.
  static void RunFrames(bool (*frame)(void* context), void (*finish)(void* context), void* context);
  // Asks the window to close; the next WaitForMsgLoop returns false. A
  // browser page cannot close itself: there it only leaves full screen.
  static void Exit();
  // Switches between the window and full screen.
  static void ChangeScreenMode();

  // The program's command line as the process received it; Init may read
  // it before any window exists (argc is 0 when there is none).
  static long GetArgumentCount();
  static char const* GetArgument(long index);
  // Called from Init: with true the program runs without being seen or
  // heard (an offscreen window, the silent audio driver, no frame pacing;
  // Luna3D::BeginScene is then always false, so nothing is drawn) and is
  // not kept to a single copy.
  static void SetHeadless(bool headless);
  // The process's exit status when the program ends (0 unless set). If
  // Init returns false after setting it, the game has already said why on
  // stderr: the program ends with this status and shows nothing more.
  static void SetExitCode(int code);
};

class LunaFile {
 public:
  // Root folder for data files, relative to the program's own folder; the
  // second argument names a pack archive (empty = none).
  static void SetRootPath(char const* root, char const* pack);
  // Folder of one kind of data file, inside the root.
  static void SetDataPath(ePathType type, char const* folder);
};
