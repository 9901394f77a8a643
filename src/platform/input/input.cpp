// Keyboard and joysticks. Joystick 0 is the first device still attached of
// those opened, in the order they were plugged in; devices are opened on
// their added event and closed on their removed event, matched by instance
// id because device indices shift when another device goes away.
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/layer_hooks.h"
#include "platform/input/input_state.h"
#include "platform/input/keyboard.h"
#include "platform/luna_io.h"

namespace {

// The negative end is cut to this value in clamp_axis, so full left and full right have equal
// magnitude.
constexpr long kAxisLimit = 32767;

// Controller buttons in the order of the game's buttons 1, 2, 3, ...: the
// face buttons south, east, west, north first, as a pad's 1 to 4.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_MISC1,
};
// read_controller and controller_button_is index the table by joystick button number, so a shorter
// table would be read past its end.
static_assert(sizeof(kControllerButtons) / sizeof(kControllerButtons[0]) == JOYSTICK_BUTTON_COUNT,
              "one controller button per joystick button");

// One direction in three forms: the button that a mapped controller reports, the mask tested
// against a plain joystick's hat, and the bit set in JOYSTICKDATA::hat when either matches.
struct HatDirection {
  SDL_GameControllerButton controller_button;
  Uint8 sdl_hat;
  unsigned char bit;
};
// A controller's D-pad and a joystick's hat, as the one directional pad of
// the snapshot.
constexpr HatDirection kHatDirections[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_HAT_UP, JOYSTICK_HAT_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_HAT_RIGHT, JOYSTICK_HAT_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_HAT_DOWN, JOYSTICK_HAT_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_HAT_LEFT, JOYSTICK_HAT_LEFT},
};

using luna_internal::input_state;
using luna_internal::JoystickDevice;

// Guards against opening a device twice, since SDL can announce the same one through both a
// joystick and a controller event.
bool is_open(SDL_JoystickID id) {
  return std::any_of(input_state.devices.begin(), input_state.devices.end(),
                     [id](const JoystickDevice& device) { return device.id == id; });
}

// Takes a device index, which is valid just for the moment, and records the instance id that later
// events carry. A device that fails to open is left out of the list.
void open_device(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || is_open(id)) return;
  JoystickDevice device{id, nullptr, nullptr};
  // The controller interface is tried first because its mapping gives buttons a known order. If it
  // can't be opened, the device still works as a plain joystick.
  if (SDL_IsGameController(device_index)) {
    device.controller = SDL_GameControllerOpen(device_index);
    if (device.controller != nullptr)
      device.joystick = SDL_GameControllerGetJoystick(device.controller);
  }
  if (device.joystick == nullptr) device.joystick = SDL_JoystickOpen(device_index);
  if (device.joystick != nullptr) input_state.devices.push_back(device);
}

// Closes through the handle that opened the device: a joystick obtained from a controller belongs
// to that controller and must not be closed separately.
void close_device(const JoystickDevice& device) {
  if (device.controller != nullptr) {
    SDL_GameControllerClose(device.controller);
  } else {
    SDL_JoystickClose(device.joystick);
  }
}

void close_device_by_id(SDL_JoystickID id) {
  const auto found = std::find_if(input_state.devices.begin(), input_state.devices.end(),
                                  [id](const JoystickDevice& device) { return device.id == id; });
  // An unknown id is normal here: a controller's removal can arrive as two events, and the first
  // one already erased the entry.
  if (found == input_state.devices.end()) return;
  close_device(*found);
  input_state.devices.erase(found);
}

// SDL axes run to -32768; the game's joystick record is symmetric.
long clamp_axis(Sint16 value) {
  // For example, -32768 becomes -32767, while 32767 and everything between pass unchanged.
  return std::max(static_cast<long>(value), -kAxisLimit);
}

// Starts from a zeroed record, so the hat bits can be OR-ed in. A D-pad press shows up twice: up
// sets button[11] and also JOYSTICK_HAT_UP.
JOYSTICKDATA read_controller(SDL_GameController* controller) {
  JOYSTICKDATA data{};
  data.x = clamp_axis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
  data.y = clamp_axis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i)
    data.button[i] = SDL_GameControllerGetButton(controller, kControllerButtons[i]) != 0 ? 1 : 0;
  for (const HatDirection& direction : kHatDirections) {
    if (SDL_GameControllerGetButton(controller, direction.controller_button) != 0)
      data.hat |= direction.bit;
  }
  return data;
}

JOYSTICKDATA read_joystick(SDL_Joystick* joystick) {
  JOYSTICKDATA data{};
  // Each axis is read only if the device has it; a missing one stays centred at 0.
  if (SDL_JoystickNumAxes(joystick) > 0) data.x = clamp_axis(SDL_JoystickGetAxis(joystick, 0));
  if (SDL_JoystickNumAxes(joystick) > 1) data.y = clamp_axis(SDL_JoystickGetAxis(joystick, 1));
  // Extra buttons are dropped and absent ones stay 0: a stick with 20 buttons fills all 16 slots,
  // one with 10 leaves the last six released.
  const int buttons = std::min(SDL_JoystickNumButtons(joystick), JOYSTICK_BUTTON_COUNT);
  for (int i = 0; i < buttons; ++i)
    data.button[i] = SDL_JoystickGetButton(joystick, i) != 0 ? 1 : 0;
  const Uint8 hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : 0;
  for (const HatDirection& direction : kHatDirections) {
    if ((hat & direction.sdl_hat) != 0) data.hat |= direction.bit;
  }
  return data;
}

// The real keyboard, and the devices opened as they were plugged in.
class DeviceInput : public luna_internal::InputSource {
 public:
  // SDL owns the returned array and updates it as events are pumped, so this reads the state as of
  // the last pump and must not free it.
  void ReadKeys(std::array<bool, luna_internal::KEY_CODE_COUNT>& keys) override {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    luna_internal::read_keyboard(state, count, SDL_GetKeyFromScancode, keys);
  }

  void ReadJoysticks(std::vector<JOYSTICKDATA>& joysticks) override {
    joysticks.clear();
    // List order decides the numbering, so the first attached device lands at index 0, the same
    // one pad_in_use picks for events.
    for (const JoystickDevice& device : input_state.devices) {
      // A device unplugged since the last pump reads as absent already.
      if (!SDL_JoystickGetAttached(device.joystick)) continue;
      joysticks.push_back(device.controller != nullptr ? read_controller(device.controller)
                                                       : read_joystick(device.joystick));
    }
  }
};

DeviceInput devices;

// Joystick 0 among the open devices; `leaving` (an id) counts as still
// attached, for the event that announces its removal.
const JoystickDevice* pad_in_use(SDL_JoystickID leaving) {
  // Recorded ids are never negative, so passing -1 means that no device is leaving. The returned
  // pointer refers into the devices vector and must not be kept across an open or close, which can
  // move the entries.
  for (const JoystickDevice& device : input_state.devices) {
    if (device.id == leaving || SDL_JoystickGetAttached(device.joystick)) return &device;
  }
  return nullptr;
}

// `index` must already be in range, which pad_button_pressed checks before calling. Presses from
// devices other than joystick 0 don't count.
bool controller_button_is(const SDL_ControllerButtonEvent& event, long index) {
  const JoystickDevice* pad = pad_in_use(-1);
  return pad != nullptr && pad->id == event.which && pad->controller != nullptr &&
         kControllerButtons[index] == event.button;
}

bool joystick_button_is(const SDL_JoyButtonEvent& event, long index) {
  // A game controller's raw buttons are numbered its own way; its mapped
  // button event counts instead.
  const JoystickDevice* pad = pad_in_use(-1);
  // Without the null controller test, one press on a mapped controller could match twice, under
  // two different numbers.
  return pad != nullptr && pad->id == event.which && pad->controller == nullptr &&
         event.button == index;
}

}  // namespace

namespace luna_internal {

// Shared by the event functions, which maintain the device list, and by LunaInput, which fills and
// reads the snapshot.
InputService input_state;

InputSource& device_input() {
  return devices;
}

// Calling it again after success does nothing; after a failure `started` stays false, so it can be
// tried again.
bool input_start() {
  if (input_state.started) return true;
  // The headless video drivers never report focus; joystick events must
  // still arrive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
  input_state.started = true;
  // Opens what is already plugged in. Added events that SDL queues for these same devices are then
  // ignored by open_device.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_device(i);
  return true;
}

void input_end() {
  if (!input_state.started) return;
  // Devices are closed before the subsystems that own them shut down. Clearing the snapshot as
  // well keeps a key held at this moment from reading as held afterwards. The bindings are kept.
  for (const JoystickDevice& device : input_state.devices) close_device(device);
  input_state.devices.clear();
  input_state.joysticks.clear();
  input_state.keys.fill(false);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  input_state.started = false;
}

void input_event(const SDL_Event& event) {
  if (!input_state.started) return;
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      // In an added event `which` is a device index, but in a removed event it is an instance id,
      // hence the two different helpers.
      open_device(event.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      open_device(event.cdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      close_device_by_id(event.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close_device_by_id(event.cdevice.which);
      break;
    default:
      break;
  }
}

// The range check comes before the lookup because `index` goes straight into kControllerButtons.
// Releases and other event types give false.
bool pad_button_pressed(const SDL_Event& event, long index) {
  if (!input_state.started || index < 0 || index >= JOYSTICK_BUTTON_COUNT) return false;
  if (event.type == SDL_CONTROLLERBUTTONDOWN) return controller_button_is(event.cbutton, index);
  if (event.type == SDL_JOYBUTTONDOWN) return joystick_button_is(event.jbutton, index);
  return false;
}

long pad_button_of(const SDL_Event& event) {
  // Tries each number in turn, so it follows exactly the rules of pad_button_pressed. Y on a
  // mapped controller gives 3.
  for (long index = 0; index < JOYSTICK_BUTTON_COUNT; ++index) {
    if (pad_button_pressed(event, index)) return index;
  }
  return -1;
}

// A controller sends one button event per direction, while a hat event carries the whole position,
// so a hat moved to up-right yields two bits. A D-pad press on a controller is also reported by
// pad_button_of.
unsigned char pad_ways_of(const SDL_Event& event) {
  const JoystickDevice* pad = input_state.started ? pad_in_use(-1) : nullptr;
  if (pad == nullptr) return 0;
  unsigned char ways = 0;
  for (const HatDirection& direction : kHatDirections) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN && pad->controller != nullptr &&
        event.cbutton.which == pad->id && event.cbutton.button == direction.controller_button)
      ways |= direction.bit;
    if (event.type == SDL_JOYHATMOTION && pad->controller == nullptr &&
        event.jhat.which == pad->id && (event.jhat.value & direction.sdl_hat) != 0)
      ways |= direction.bit;
  }
  return ways;
}

// By the time the event is read SDL may already call the device detached, so its id is passed to
// pad_in_use as still present. With devices 3 and 5 attached in that order, removing 3 gives true
// and removing 5 gives false.
bool pad_in_use_removed(const SDL_Event& event) {
  if (!input_state.started) return false;
  SDL_JoystickID removed = -1;
  if (event.type == SDL_JOYDEVICEREMOVED) removed = event.jdevice.which;
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) removed = event.cdevice.which;
  if (removed < 0) return false;
  const JoystickDevice* pad = pad_in_use(removed);
  return pad != nullptr && pad->id == removed;
}

}  // namespace luna_internal

// Takes a new snapshot, which GetKeyData and GetJoystickData answer from until the next call. The
// bindings are applied after reading, so they affect a source set in the hooks as well as the real
// devices.
void LunaInput::Refresh() {
  luna_internal::InputSource& source = luna_internal::layer_hooks.input_source != nullptr
                                           ? *luna_internal::layer_hooks.input_source
                                           : luna_internal::device_input();
  source.ReadKeys(input_state.keys);
  source.ReadJoysticks(input_state.joysticks);
  luna_internal::translate_keys(input_state.bindings, input_state.keys);
  for (JOYSTICKDATA& pad : input_state.joysticks)
    luna_internal::translate_pad(input_state.bindings, pad);
}

// Codes outside the table read as released.
bool LunaInput::GetKeyData(unsigned long key) {
  return key < luna_internal::KEY_CODE_COUNT && input_state.keys[key];
}

// Returns false and leaves `data` untouched when no such joystick is in the snapshot. A null
// `data` just asks whether it is present.
bool LunaInput::GetJoystickData(long number, JOYSTICKDATA* data) {
  if (number < 0 || static_cast<std::size_t>(number) >= input_state.joysticks.size()) return false;
  if (data != nullptr) *data = input_state.joysticks[static_cast<std::size_t>(number)];
  return true;
}
