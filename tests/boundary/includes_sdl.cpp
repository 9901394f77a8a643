// Must not compile with the game library's flags: SDL is the layer's alone.
#include <SDL.h>

int boundary_probe() { return SDL_GetTicks() != 0 ? 1 : 0; }
