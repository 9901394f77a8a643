// Sound effects and streamed music over SDL_mixer. Every loaded effect has
// a mixer channel of its own, the channel numbered like its handle, so that
// playing an effect again restarts it instead of adding a second voice.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal.h"
#include "platform/layer_state.h"
#include "platform/luna_io.h"
#include "platform/sound_state.h"
#include "platform/wav_check.h"

namespace {

constexpr int kMixFrequency = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixChunkSize = 1024;

using luna_internal::layer;
using luna_internal::SoundSlot;

bool open_audio_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  return Mix_OpenAudio(kMixFrequency, MIX_DEFAULT_FORMAT, kMixChannels, kMixChunkSize) == 0;
}

void close_audio_device() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundSlot* loaded_slot(LSOUND sound) {
  if (sound < 0 || static_cast<std::size_t>(sound) >= layer.sound.slots.size()) return nullptr;
  SoundSlot& slot = layer.sound.slots[static_cast<std::size_t>(sound)];
  if (slot.chunk == nullptr && slot.music == nullptr) return nullptr;
  return &slot;
}

// Full path of a sound file worth handing to the mixer, or empty.
std::string checked_path(char const* name) {
  if (!layer.sound.open || name == nullptr) return {};
  std::string path = luna_internal::data_path(PATH_SOUND, name);
  if (path.empty()) return {};
  if (!luna_internal::wav_file_is_complete(path)) {
    luna_internal::warn("sound %s cannot be read; it stays silent", name);
    return {};
  }
  return path;
}

LSOUND add_slot(SoundSlot slot) {
  layer.sound.slots.push_back(std::move(slot));
  const auto count = static_cast<int>(layer.sound.slots.size());
  if (Mix_AllocateChannels(-1) < count) Mix_AllocateChannels(count);
  return static_cast<LSOUND>(count - 1);
}

void free_slot(LSOUND sound, SoundSlot& slot) {
  if (slot.chunk != nullptr) {
    Mix_HaltChannel(static_cast<int>(sound));
    Mix_FreeChunk(slot.chunk);
  }
  if (slot.music != nullptr) {
    if (layer.sound.current_music == slot.music) layer.sound.current_music = nullptr;
    // Mix_FreeMusic stops the music first if it is the one playing.
    Mix_FreeMusic(slot.music);
  }
  slot = SoundSlot();
}

}  // namespace

namespace luna_internal {

int voices_playing() {
  return layer.sound.open ? Mix_Playing(-1) : 0;
}

void sound_start() {
  if (layer.sound.open) return;
  if (open_audio_device()) {
    layer.sound.open = true;
    return;
  }
  // No usable device: fall back to SDL's silent driver, which beats the
  // environment's choice only at override priority. It stays chosen for
  // the rest of the run, as the device it replaced did not work.
  close_audio_device();
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  layer.sound.open = open_audio_device();
  if (!layer.sound.open) close_audio_device();
  luna_internal::warn("no audio device could be opened; the game runs without sound");
}

void sound_end() {
  for (std::size_t i = 0; i < layer.sound.slots.size(); ++i)
    free_slot(static_cast<LSOUND>(i), layer.sound.slots[i]);
  layer.sound.slots.clear();
  layer.sound.current_music = nullptr;
  if (layer.sound.open) close_audio_device();
  layer.sound.open = false;
}

}  // namespace luna_internal

LSOUND LunaSound::CreateFromFile(char const* name) {
  const std::string path = checked_path(name);
  if (path.empty()) return INVALID_HANDLE;
  SoundSlot slot;
  slot.chunk = Mix_LoadWAV(path.c_str());
  if (slot.chunk == nullptr) {
    luna_internal::warn("sound %s cannot be read: %s", name, Mix_GetError());
    return INVALID_HANDLE;
  }
  slot.file = name;
  return add_slot(std::move(slot));
}

LSOUND LunaSound::CreateFromFileForStream(char const* name) {
  const std::string path = checked_path(name);
  if (path.empty()) return INVALID_HANDLE;
  SoundSlot slot;
  slot.music = Mix_LoadMUS(path.c_str());
  if (slot.music == nullptr) {
    luna_internal::warn("sound %s cannot be read: %s", name, Mix_GetError());
    return INVALID_HANDLE;
  }
  slot.file = name;
  return add_slot(std::move(slot));
}

void LunaSound::Play(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot == nullptr) return;
  if (layer.hooks.observer != nullptr) layer.hooks.observer->SoundPlayed(sound, slot->file);
  if (slot->chunk != nullptr) {
    // On its own channel a sound still playing starts again from the start.
    Mix_PlayChannel(static_cast<int>(sound), slot->chunk, 0);
    return;
  }
  // Loops 0: the music plays once to its end.
  if (Mix_PlayMusic(slot->music, 0) == 0) layer.sound.current_music = slot->music;
}

void LunaSound::Stop(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot == nullptr) return;
  if (layer.hooks.observer != nullptr) layer.hooks.observer->SoundStopped(sound, slot->file);
  if (slot->chunk != nullptr) {
    Mix_HaltChannel(static_cast<int>(sound));
    return;
  }
  if (layer.sound.current_music == slot->music) {
    Mix_HaltMusic();
    layer.sound.current_music = nullptr;
  }
}

void LunaSound::Release(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot != nullptr) free_slot(sound, *slot);
}
