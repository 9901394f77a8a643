// Test seams of the input, sound and chance services.
#include <SDL.h>

#include <map>

#include "platform/audio/sound_state.h"
#include "platform/base/layer_hooks.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/luna_test.h"
#include "platform/seams/test_seams.h"

namespace {

// The shape each attached virtual joystick gets. With a single hat, index 0 is the only one a test
// can set.
constexpr int kVirtualAxes = 6;
constexpr int kVirtualButtons = JOYSTICK_BUTTON_COUNT;
constexpr int kVirtualHats = 1;

using luna_internal::seams;

// The devices are read again as soon as neither the injected input nor the
// simulated keyboard is on.
void install_test_input() {
  // Both switches share one hook, so turning one off while the other is still on keeps the test
  // input installed.
  const bool in_use = seams.input.injected.enabled || seams.input.simulated_keyboard.enabled;
  luna_internal::layer_hooks.input_source = in_use ? &seams.input : nullptr;
}

// The simulated layout: the test's key where it gave one, SDL's elsewhere.
SDL_Keycode simulated_key_at(SDL_Scancode scancode) {
  const auto& layout = seams.input.simulated_keyboard.layout;
  const auto found = layout.find(scancode);
  return found != layout.end() ? found->second : SDL_GetKeyFromScancode(scancode);
}

// Null for an id never attached or already detached; the setters below then do nothing. When the
// joystick subsystem is down the entries are dropped without being closed, because their pointers
// are already dead.
SDL_Joystick* virtual_joystick(long id) {
  // Stopping input closed every joystick, these references included.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) seams.virtual_joysticks.clear();
  const auto found = seams.virtual_joysticks.find(id);
  return found == seams.virtual_joysticks.end() ? nullptr : found->second;
}

// A device index shifts as joysticks come and go while the instance id stays, so the index is
// looked up anew when it is needed; -1 when no listed device has the id.
int device_index_of(long id) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  }
  return -1;
}

}  // namespace

namespace luna_internal {

// Injected keys win when both modes are on. Otherwise the held scancodes go through read_keyboard,
// with simulated_key_at supplying the layout.
void TestInput::ReadKeys(std::array<bool, KEY_CODE_COUNT>& keys) {
  if (injected.enabled) {
    keys = injected.keys;
    return;
  }
  const auto& held = simulated_keyboard.held;
  read_keyboard(held.data(), static_cast<int>(held.size()), simulated_key_at, keys);
}

// The simulated keyboard alone leaves joysticks to the device input. Injection replaces the whole
// list with one joystick or none.
void TestInput::ReadJoysticks(std::vector<JOYSTICKDATA>& joysticks) {
  if (!injected.enabled) {
    device_input().ReadJoysticks(joysticks);
    return;
  }
  joysticks.clear();
  if (injected.joystick_present) joysticks.push_back(injected.joystick);
}

}  // namespace luna_internal

namespace LunaTest {

// Flips the switch only: keys and joystick set beforehand take effect now, and they survive
// switching off until ClearInput or a reset.
void InjectInput(bool enabled) {
  seams.input.injected.enabled = enabled;
  install_test_input();
}

void SetKey(unsigned long dik_code, bool held) {
  if (dik_code < luna_internal::KEY_CODE_COUNT) seams.input.injected.keys[dik_code] = held;
}

// Starts from an empty JOYSTICKDATA, so nothing from an earlier call lingers in fields not given
// here.
void SetJoystick(bool present, long x, long y, unsigned long buttons, unsigned char hat) {
  luna_internal::InjectedInput& injected = seams.input.injected;
  injected.joystick_present = present;
  injected.joystick = JOYSTICKDATA{};
  injected.joystick.x = x;
  injected.joystick.y = y;
  // Bit i stands for button i: buttons = 5 (binary 101) presses buttons 0 and 2.
  for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i)
    injected.joystick.button[i] = (buttons >> i & 1u) != 0 ? 1 : 0;
  injected.joystick.hat = hat;
}

// Leaves the injection switch as it is, so a test still injecting reports nothing held instead of
// falling back to the devices.
void ClearInput() {
  luna_internal::InjectedInput& injected = seams.input.injected;
  injected.keys.fill(false);
  injected.joystick_present = false;
  injected.joystick = JOYSTICKDATA{};
}

// Turning it on or off discards held scancodes and layout keys, so HoldScancode and SetLayoutKey
// belong after this call. The switch is set after the reset, which would overwrite it.
void SimulateKeyboard(bool enabled) {
  seams.input.simulated_keyboard = luna_internal::SimulatedKeyboard{};
  seams.input.simulated_keyboard.enabled = enabled;
  install_test_input();
}

void HoldScancode(int scancode, bool held) {
  luna_internal::SimulatedKeyboard& keyboard = seams.input.simulated_keyboard;
  if (scancode >= 0 && scancode < SDL_NUM_SCANCODES)
    keyboard.held[static_cast<std::size_t>(scancode)] = held ? 1 : 0;
}

void SetLayoutKey(int scancode, int keycode) {
  if (scancode >= 0 && scancode < SDL_NUM_SCANCODES)
    seams.input.simulated_keyboard.layout[static_cast<SDL_Scancode>(scancode)] = keycode;
}

void SeedRandom(unsigned long long seed) {
  luna_internal::seed_random(seed);
}

int VoicesPlaying() {
  return luna_internal::voices_playing();
}

bool MusicPlaying() {
  return luna_internal::music_playing();
}

bool MusicSounding() {
  return luna_internal::music_sounding();
}

bool MixerFormat(int& frequency, int& channels) {
  return luna_internal::mixer_format(frequency, channels);
}

// Returns the instance id the other calls take, or -1 on failure; the joystick subsystem must
// already be running. The joystick stays open in the map because SDL's virtual setters need its
// handle.
long AttachVirtualJoystick(bool game_controller) {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return -1;
  const SDL_JoystickType type =
      game_controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  const int index = SDL_JoystickAttachVirtual(type, kVirtualAxes, kVirtualButtons, kVirtualHats);
  if (index < 0) return -1;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  // Detached again, so that a failed open leaves no stray device behind.
  if (joystick == nullptr) {
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  const long id = SDL_JoystickInstanceID(joystick);
  seams.virtual_joysticks[id] = joystick;
  return id;
}

void SetVirtualJoystickAxis(long id, int axis, long value) {
  SDL_Joystick* joystick = virtual_joystick(id);
  if (joystick == nullptr) return;
  // Clamped before narrowing: 40000 becomes 32767, where a bare cast to Sint16 would wrap to
  // -25536.
  const long clamped = value < SDL_JOYSTICK_AXIS_MIN   ? SDL_JOYSTICK_AXIS_MIN
                       : value > SDL_JOYSTICK_AXIS_MAX ? SDL_JOYSTICK_AXIS_MAX
                                                       : value;
  // SDL applies virtual values at its next joystick update, not at once; the same holds for
  // buttons and hats.
  SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(clamped));
}

void SetVirtualJoystickButton(long id, int button, bool pressed) {
  SDL_Joystick* joystick = virtual_joystick(id);
  if (joystick == nullptr) return;
  SDL_JoystickSetVirtualButton(joystick, button, pressed ? SDL_PRESSED : SDL_RELEASED);
}

void SetVirtualJoystickHat(long id, unsigned char hat) {
  SDL_Joystick* joystick = virtual_joystick(id);
  if (joystick == nullptr) return;
  // Directions are translated one by one, so up and right together give SDL's diagonal; no bits
  // leaves the hat centered.
  Uint8 value = SDL_HAT_CENTERED;
  if ((hat & JOYSTICK_HAT_UP) != 0) value |= SDL_HAT_UP;
  if ((hat & JOYSTICK_HAT_RIGHT) != 0) value |= SDL_HAT_RIGHT;
  if ((hat & JOYSTICK_HAT_DOWN) != 0) value |= SDL_HAT_DOWN;
  if ((hat & JOYSTICK_HAT_LEFT) != 0) value |= SDL_HAT_LEFT;
  SDL_JoystickSetVirtualHat(joystick, 0, value);
}

void DetachVirtualJoystick(long id) {
  SDL_Joystick* joystick = virtual_joystick(id);
  if (joystick == nullptr) return;
  // Forgotten first, so a second detach of the same id does nothing. The handle is closed even
  // when the device is no longer listed and there is nothing to detach.
  seams.virtual_joysticks.erase(id);
  const int index = device_index_of(id);
  SDL_JoystickClose(joystick);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
}

}  // namespace LunaTest
