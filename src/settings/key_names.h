// The names of keys as the settings file and the menu write them.
#pragma once

// The name of a key code (DirectInput numbering), or nullptr for a code
// the game does not read.
const char* KeyName(unsigned long key);
// The key code of a name (letters in either case), or 0 for none.
unsigned long KeyNamed(const char* name);
