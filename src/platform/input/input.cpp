// Keyboard and joysticks. Joystick 0 is the first device still attached of
// those opened, in the order they were plugged in; devices are opened on
// their added event and closed on their removed event, matched by instance
// id because device indices shift when another device goes away.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/run/internal.h"
#include "platform/input/keyboard.h"
#include "platform/run/layer_state.h"
#include "platform/luna_io.h"

namespace {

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
static_assert(sizeof(kControllerButtons) / sizeof(kControllerButtons[0]) == JOYSTICK_BUTTON_COUNT,
              "one controller button per joystick button");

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

using luna_internal::JoystickDevice;
using luna_internal::layer;

bool is_open(SDL_JoystickID id) {
  return std::any_of(layer.input.devices.begin(), layer.input.devices.end(),
                     [id](const JoystickDevice& device) { return device.id == id; });
}

void open_device(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || is_open(id)) return;
  JoystickDevice device{id, nullptr, nullptr};
  if (SDL_IsGameController(device_index)) {
    device.controller = SDL_GameControllerOpen(device_index);
    if (device.controller != nullptr)
      device.joystick = SDL_GameControllerGetJoystick(device.controller);
  }
  if (device.joystick == nullptr) device.joystick = SDL_JoystickOpen(device_index);
  if (device.joystick != nullptr) layer.input.devices.push_back(device);
}

void close_device(const JoystickDevice& device) {
  if (device.controller != nullptr) {
    SDL_GameControllerClose(device.controller);
  } else {
    SDL_JoystickClose(device.joystick);
  }
}

void close_device_by_id(SDL_JoystickID id) {
  const auto found = std::find_if(layer.input.devices.begin(), layer.input.devices.end(),
                                  [id](const JoystickDevice& device) { return device.id == id; });
  if (found == layer.input.devices.end()) return;
  close_device(*found);
  layer.input.devices.erase(found);
}

// SDL axes run to -32768; the game's joystick record is symmetric.
long clamp_axis(Sint16 value) {
  return std::max(static_cast<long>(value), -kAxisLimit);
}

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
  if (SDL_JoystickNumAxes(joystick) > 0) data.x = clamp_axis(SDL_JoystickGetAxis(joystick, 0));
  if (SDL_JoystickNumAxes(joystick) > 1) data.y = clamp_axis(SDL_JoystickGetAxis(joystick, 1));
  const int buttons = std::min(SDL_JoystickNumButtons(joystick), JOYSTICK_BUTTON_COUNT);
  for (int i = 0; i < buttons; ++i)
    data.button[i] = SDL_JoystickGetButton(joystick, i) != 0 ? 1 : 0;
  const Uint8 hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : 0;
  for (const HatDirection& direction : kHatDirections) {
    if ((hat & direction.sdl_hat) != 0) data.hat |= direction.bit;
  }
  return data;
}

// The simulated layout: the test's key where it gave one, SDL's elsewhere.
SDL_Keycode simulated_key_at(SDL_Scancode scancode) {
  const auto& layout = layer.input.simulated_keyboard.layout;
  const auto found = layout.find(scancode);
  return found != layout.end() ? found->second : SDL_GetKeyFromScancode(scancode);
}

void read_simulated_keyboard() {
  const auto& held = layer.input.simulated_keyboard.held;
  luna_internal::read_keyboard(held.data(), static_cast<int>(held.size()), simulated_key_at,
                               layer.input.keys);
}

void read_keyboard_state() {
  if (layer.input.simulated_keyboard.enabled) {
    read_simulated_keyboard();
    return;
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  luna_internal::read_keyboard(state, count, SDL_GetKeyFromScancode, layer.input.keys);
}

void read_devices() {
  read_keyboard_state();
  layer.input.joysticks.clear();
  for (const JoystickDevice& device : layer.input.devices) {
    // A device unplugged since the last pump reads as absent already.
    if (!SDL_JoystickGetAttached(device.joystick)) continue;
    layer.input.joysticks.push_back(device.controller != nullptr
                                        ? read_controller(device.controller)
                                        : read_joystick(device.joystick));
  }
}

// Joystick 0 among the open devices; `leaving` (an id) counts as still
// attached, for the event that announces its removal.
const JoystickDevice* pad_in_use(SDL_JoystickID leaving) {
  for (const JoystickDevice& device : layer.input.devices) {
    if (device.id == leaving || SDL_JoystickGetAttached(device.joystick)) return &device;
  }
  return nullptr;
}

bool controller_button_is(const SDL_ControllerButtonEvent& event, long index) {
  const JoystickDevice* pad = pad_in_use(-1);
  return pad != nullptr && pad->id == event.which && pad->controller != nullptr &&
         kControllerButtons[index] == event.button;
}

bool joystick_button_is(const SDL_JoyButtonEvent& event, long index) {
  // A game controller's raw buttons are numbered its own way; its mapped
  // button event counts instead.
  const JoystickDevice* pad = pad_in_use(-1);
  return pad != nullptr && pad->id == event.which && pad->controller == nullptr &&
         event.button == index;
}

void read_injected() {
  layer.input.keys = layer.input.injected.keys;
  layer.input.joysticks.clear();
  if (layer.input.injected.joystick_present)
    layer.input.joysticks.push_back(layer.input.injected.joystick);
}

}  // namespace

namespace luna_internal {

InjectedInput& injected_input() {
  return layer.input.injected;
}

SimulatedKeyboard& simulated_keyboard() {
  return layer.input.simulated_keyboard;
}

bool input_start() {
  if (layer.input.started) return true;
  // The headless video drivers never report focus; joystick events must
  // still arrive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
  layer.input.started = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_device(i);
  return true;
}

void input_end() {
  if (!layer.input.started) return;
  for (const JoystickDevice& device : layer.input.devices) close_device(device);
  layer.input.devices.clear();
  layer.input.joysticks.clear();
  layer.input.keys.fill(false);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  layer.input.started = false;
}

void input_event(const SDL_Event& event) {
  if (!layer.input.started) return;
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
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

bool pad_button_pressed(const SDL_Event& event, long index) {
  if (!layer.input.started || index < 0 || index >= JOYSTICK_BUTTON_COUNT) return false;
  if (event.type == SDL_CONTROLLERBUTTONDOWN) return controller_button_is(event.cbutton, index);
  if (event.type == SDL_JOYBUTTONDOWN) return joystick_button_is(event.jbutton, index);
  return false;
}

bool pad_in_use_removed(const SDL_Event& event) {
  if (!layer.input.started) return false;
  SDL_JoystickID removed = -1;
  if (event.type == SDL_JOYDEVICEREMOVED) removed = event.jdevice.which;
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) removed = event.cdevice.which;
  if (removed < 0) return false;
  const JoystickDevice* pad = pad_in_use(removed);
  return pad != nullptr && pad->id == removed;
}

}  // namespace luna_internal

void LunaInput::Refresh() {
  if (layer.input.injected.enabled) {
    read_injected();
  } else {
    read_devices();
  }
}

bool LunaInput::GetKeyData(unsigned long key) {
  return key < luna_internal::KEY_CODE_COUNT && layer.input.keys[key];
}

bool LunaInput::GetJoystickData(long number, JOYSTICKDATA* data) {
  if (number < 0 || static_cast<std::size_t>(number) >= layer.input.joysticks.size()) return false;
  if (data != nullptr) *data = layer.input.joysticks[static_cast<std::size_t>(number)];
  return true;
}
