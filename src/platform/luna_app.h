// The application frame: process entry, window, message loop, pacing, and
// the data folders.
#pragma once

#include "platform/luna_types.h"
#include "settings/player_settings.h"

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
  // The window is `scale` times the screen size of SetScreenInfo (a whole
  // number from 1 to 32, a scale outside taken as the nearest of the two;
  // 1 when never called); the picture is drawn scaled up as in full screen. A scale too large for
  // the desktop is lowered to the largest that fits, with a warning.
  static void SetWindowScale(long scale);
  // A PNG picture in the texture folder shown as the window's icon. One
  // that cannot be read leaves the window without an icon, with a warning.
  static void SetWindowIcon(char const* name);
  static void SetUseOption(unsigned long options);
  // Reads the player's settings from their file
  // ($XDG_CONFIG_HOME/velquor/settings.ini), with one warning naming a
  // file that cannot be used (the defaults stand for what it does not give
  // well, and it is not written over until a setting changes); with
  // `reset` the defaults are put in force and written. Puts the volumes,
  // the mute, the keys and the buttons in force; the game applies the rest
  // (the window's scale and mode, fire, the kept high score). Called from
  // Init; returns the settings in force.
  static const PlayerSettings& LoadPlayerSettings(bool reset);
  // The settings in force now, as the player may have changed them since.
  static const PlayerSettings& GetPlayerSettings();
  // The game's kept high score is its own file at `path` (by default
  // $XDG_STATE_HOME/velquor/high_score). A browser keeps a page's files
  // only while the page is open, so there the page keeps a copy of it:
  // Restore, before the game reads the file, puts the page's copy (if any)
  // in its place; Keep, after each write, takes the new copy. On the
  // desktop the file itself lasts and both do nothing.
  static void RestoreHighScoreFile(char const* path);
  static void KeepHighScoreFile(char const* path);

  // Starts the subsystems chosen by SetUseOption; false after an error box
  // naming the one that failed.
  static bool Start();
  // Stops what Start started.
  static void End();
  // Dispatches every pending message; false once the program is to end.
  // With run_in_background false, it does not return while the window is
  // inactive (it keeps dispatching and sleeps 50 ms between checks).
  static bool WaitForMsgLoop(bool run_in_background);
  // Returns when the frame's slot is over: frames end on a fixed schedule,
  // 1/fps s apart. A frame that ended up to a quarter of 1/fps s late is
  // made up by a shorter next one, so the mean stays 1/fps s; only
  // lateness past that quarter (a stall) is not made up: the schedule
  // starts afresh at that frame's end. The first frame ends at once. The
  // result is the frame's length in seconds, from the end of the previous
  // frame.
  static float SyncFrame(long fps);
  // The player's pause. The game names its controls once: a key by its
  // virtual-key code and a button of joystick 0 numbered as in JOYSTICKDATA
  // (0 and -1 name none).
  static void SetPauseControls(long virtual_key, long joystick_button);
  // Whether a pause may start now; the game allows it between frames of
  // play. While allowed, a press of either control, or joystick 0 pulled
  // out, pauses: WaitForMsgLoop then does not return (it keeps dispatching
  // messages, Escape and the close box still end the program) and the last
  // picture stays with a PAUSED mark, until either control is pressed
  // again. A window that is inactive while a pause is allowed shows the
  // same mark; its becoming active again ends only that hold.
  static void SetPauseAllowed(bool allowed);
  // True while the player's pause holds.
  static bool IsPaused();
  // Whether the settings menu may open outside a pause (the game offers
  // it on its title); while offered a line at the foot of the picture
  // names F2 and the pad's Back, which open it. While the menu is open it
  // holds the game as a pause does.
  static void OfferSettingsMenu(bool offered);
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
  // Init returns false after setting it (to any value, 0 included), the
  // game has already said on stdout or stderr what there was to say: the
  // program ends with this status and shows nothing more.
  static void SetExitCode(int code);
};

class LunaFile {
 public:
  // Root folder for data files, relative to the game's data folder (where
  // the game was installed, or else the program's own folder); the second
  // argument names a pack archive (empty = none).
  static void SetRootPath(char const* root, char const* pack);
  // Folder of one kind of data file, inside the root.
  static void SetDataPath(ePathType type, char const* folder);
};
