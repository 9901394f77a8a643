// platform/web/: all that only the browser page needs: its entry, its frame
// loop, its error box and sound; here, what the layer tells the page it runs
// in (tools/web/page/library.js).
#pragma once

#include "platform/base/layer_only.h"

extern "C" {
// After every game frame: how many have run. The page shows it to whoever
// asks (window.velquor.frames) and notes when the first one ran.
void velquor_page_frame(double frames);
// A fatal error, shown on the page in place of the game.
void velquor_page_error(char const* message);
// The frame's picture, `width` x `height` RGBA pixels at `rgba` in the
// program's memory, of which rows [top, bottom) changed since the last
// one: the page shows them on its canvas (scaled and centred with black
// bars when the canvas is larger, in full screen), and all of it when its
// canvas was cleared since.
void velquor_page_picture(const void* rgba, int width, int height, int top, int bottom);
// The game has ended and the page holds nothing more.
void velquor_page_ended();
// Before the sound starts: the page makes its audio context at this rate
// (frames a second), unless it has one already or the browser refuses it.
void velquor_page_sound_rate(int frequency);
// A file of the player's kept in the browser's localStorage under `key`:
// the kept text's length in UTF-8 bytes, or -1 when there is none or the
// browser refuses the page its storage.
int velquor_page_kept_length(char const* key);
// Copies the kept text into `text`, `size` bytes with its terminating zero.
void velquor_page_kept_text(char const* key, char* text, int size);
// Keeps `text` under `key`; a browser that refuses it keeps nothing.
void velquor_page_keep(char const* key, char const* text);
}
