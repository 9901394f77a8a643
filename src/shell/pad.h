// Pad bits: the game's directions and buttons, as BasicSystem::GetKeyInput and
// GetKeyInputTriger report them and the ship and the title read them.
#pragma once

#include <cstdint>

constexpr uint32_t PAD_UP = 0x001;
constexpr uint32_t PAD_DOWN = 0x002;
constexpr uint32_t PAD_LEFT = 0x004;
constexpr uint32_t PAD_RIGHT = 0x008;
constexpr uint32_t PAD_A = 0x100;
constexpr uint32_t PAD_B = 0x200;
constexpr uint32_t PAD_C = 0x400;
constexpr uint32_t PAD_D = 0x800;
// The pad's Start button (a game controller's START, a joystick's button 8).
constexpr uint32_t PAD_START = 0x1000;
// Every pad bit the game knows.
constexpr uint32_t PAD_ALL =
    PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT | PAD_A | PAD_B | PAD_C | PAD_D | PAD_START;
