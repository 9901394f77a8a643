// Sound effects and streamed music over SDL_mixer. Every loaded effect has
// a mixer channel of its own, the channel numbered like its handle, so that
// playing an effect again restarts it instead of adding a second voice.
//
// With one voice a sound, every loaded sound may sound at once: all of them
// play at one volume that leaves room for their peaks together, so the
// mixer's own sums never reach full scale, and a peak limiter on the mixed
// output raises the mix back to the files' level without letting it pass
// 90 % of full scale. The streamed music is fed into the mix by the layer
// itself (music_feed.h), so that a stopped music fades out over a short
// ramp instead of breaking off mid-wave, which would click.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/music_feed.h"
#include "platform/audio/sound_state.h"
#include "platform/base/layer_hooks.h"
#include "platform/base/settings.h"
#include "platform/data/data_file.h"
#include "platform/data/data_path.h"
#include "platform/data/prefetched_assets.h"
#include "platform/data/sound_folder_format.h"
#include "platform/data/wav_convert.h"
#include "platform/data/wav_parse.h"
#include "platform/luna_io.h"

namespace {

// The mixer's format when the sounds do not agree on one of their own.
constexpr int kMixFrequency = 44100;
constexpr int kMixChannels = 2;
// Samples a mix buffer holds at kMixFrequency: about 23 ms.
constexpr int kMixChunkSize = 1024;
// The part of full scale the peaks of all sounds together may reach in the
// mixer; the rest is kept for the resampler, whose output can overshoot its
// input a little.
constexpr double kMixCeiling = 0.9;
// The loudest the limited output may be.
constexpr double kOutputCeiling = 0.9;
// How long a stopped music takes to fade out: short enough to sound like
// a stop, long enough that no step of it is heard as a click.
constexpr double kMusicFadeSeconds = 0.2;
constexpr double kFullScale = 32768.0;

using luna_internal::audio_state;
using luna_internal::layer_hooks;
using luna_internal::layer_settings;
using luna_internal::SoundSlot;

// On the mixer's thread, with the whole mixed buffer.
void SDLCALL limit_mix(void* limited, Uint8* stream, int bytes) {
  auto& mix = *static_cast<luna_internal::LimitedMix*>(limited);
  const double make_up = mix.make_up.load(std::memory_order_relaxed);
  if (make_up != mix.limiter.make_up_gain()) mix.limiter.set_make_up_gain(make_up);
  const std::size_t frame_bytes = sizeof(std::int16_t) * mix.limiter.channels();
  mix.limiter.process(reinterpret_cast<std::int16_t*>(stream),
                      static_cast<std::size_t>(bytes) / frame_bytes);
}

// The limiter reads signed 16-bit samples, the format the mixer is opened
// with (in any other the mix would stay at its headroom volume, quiet but
// clean); it starts at a gain of 1 until sounds are loaded.
void start_limiter() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) return;
  luna_internal::LimiterSettings settings;
  settings.frequency = frequency;
  settings.channels = channels;
  settings.ceiling = kOutputCeiling;
  audio_state.limited = std::make_unique<luna_internal::LimitedMix>();
  audio_state.limited->limiter.configure(settings, 1.0);
  Mix_SetPostMix(limit_mix, audio_state.limited.get());
}

// On the mixer's thread, before the effects are mixed over it.
void SDLCALL feed_music(void* feed, Uint8* stream, int bytes) {
  static_cast<luna_internal::MusicFeed*>(feed)->fill(
      reinterpret_cast<std::int16_t*>(stream),
      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// The music is mixed from the mixer's own signed 16-bit samples, the format
// the mixer is always opened with.
void start_music_feed() {
  int frequency = 0;
  int channels = 0;
  if (!luna_internal::mixer_format(frequency, channels)) return;
  audio_state.music =
      std::make_unique<luna_internal::MusicFeed>(frequency, channels, kMusicFadeSeconds);
  Mix_HookMusic(feed_music, audio_state.music.get());
}

void start_sound_mix() {
  start_limiter();
  start_music_feed();
}

// The mixer's samples are signed 16 bits whatever the files' width
// (audio_output_open): the limiter and the music work on them, and the
// layer widens 8-bit sounds once, at load (wav_convert.h).
struct MixFormat {
  int frequency = kMixFrequency;
  int channels = kMixChannels;
  int chunk_size = kMixChunkSize;
  // Taken from the sounds, rather than the default.
  bool sounds_own = false;
};

// The sounds' own format where they all share one, so that the mixer
// takes them as they are instead of converting each at load; a buffer as
// long in time as the usual one. Read from the sound folder's files
// themselves, so that the desktop and a page open the mixer alike.
MixFormat mix_format() {
  MixFormat mix;
  luna_internal::SoundFormat sounds;
  if (!luna_internal::sound_folder_format(luna_internal::data_folder(PATH_SOUND), sounds))
    return mix;
  mix.frequency = static_cast<int>(sounds.rate);
  mix.channels = sounds.channels;
  const long samples = static_cast<long>(kMixChunkSize) * mix.frequency / kMixFrequency;
  mix.chunk_size = 256;
  while (mix.chunk_size * 2 <= samples) mix.chunk_size *= 2;
  mix.sounds_own = true;
  return mix;
}

// For --verbose: how the sound is made, once, as the mixer reports it.
void say_mix(const MixFormat& mix) {
  int frequency = 0;
  int channels = 0;
  if (!luna_internal::mixer_format(frequency, channels)) return;
  const char* why = mix.sounds_own ? "the sounds' own format" : "the sounds share no one format";
  luna_internal::warn(
      "sound through SDL's %s driver: mixed at %d Hz, %d channel%s, %d frames a buffer (%s)",
      SDL_GetCurrentAudioDriver(), frequency, channels, channels == 1 ? "" : "s", mix.chunk_size,
      why);
}

bool open_audio_device(const MixFormat& mix) {
  return luna_internal::audio_output_open(mix.frequency, mix.channels, mix.chunk_size);
}

void close_audio_device() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundSlot* loaded_slot(LSOUND sound) {
  if (sound < 0 || static_cast<std::size_t>(sound) >= audio_state.slots.size()) return nullptr;
  SoundSlot& slot = audio_state.slots[static_cast<std::size_t>(sound)];
  if (slot.chunk == nullptr) return nullptr;
  return &slot;
}

// The bytes of the sound at `path` and its samples among them: the
// prefetched canonical file, or the file itself read now. False with the
// reason it cannot be used.
bool read_sound(const std::string& path, std::vector<unsigned char>& bytes,
                luna_internal::WavSound& sound, std::string& reason) {
  if (!luna_internal::take_prefetched_sound(path, bytes) &&
      !luna_internal::read_data_file(path, luna_internal::SOUND_FILE_BUDGET, bytes, reason))
    return false;
  const char* damage = nullptr;
  if (luna_internal::parse_wav(bytes.data(), bytes.size(), sound, damage)) return true;
  reason = damage;
  return false;
}

// The sound's samples converted into the mixer's own format within their
// budget (the mixer converts nothing itself); empty after one line saying
// why it stays silent (one line too for a damaged chunk that was left out
// of a sound that plays).
std::vector<std::int16_t> mix_samples(char const* name) {
  if (!audio_state.open || name == nullptr) return {};
  const std::string path = luna_internal::data_path(PATH_SOUND, name);
  if (path.empty()) return {};
  std::vector<unsigned char> bytes;
  luna_internal::WavSound sound;
  std::string reason;
  if (!read_sound(path, bytes, sound, reason)) {
    luna_internal::warn("sound %s cannot be read: %s; it stays silent", name, reason.c_str());
    return {};
  }
  if (sound.left_out != nullptr)
    luna_internal::warn("sound %s: %s; it is left out", name, sound.left_out);
  int frequency = 0;
  int channels = 0;
  const char* refusal = "the mixer does not play signed 16-bit samples";
  std::vector<std::int16_t> samples;
  if (luna_internal::mixer_format(frequency, channels) &&
      luna_internal::convert_for_mix(sound, {static_cast<std::uint32_t>(frequency), channels},
                                     luna_internal::SOUND_MIX_BUDGET, samples, refusal))
    return samples;
  luna_internal::warn("sound %s cannot be played: %s; it stays silent", name, refusal);
  return {};
}

// The loudest sample of a loaded effect, in the mixer's own format; an
// unknown format counts as full scale.
double chunk_peak(const Mix_Chunk& chunk) {
  int frequency = 0;
  int channels = 0;
  if (!luna_internal::mixer_format(frequency, channels)) return 1.0;
  int peak = 0;
  for (Uint32 at = 0; at + 1 < chunk.alen; at += 2) {
    Sint16 sample = 0;
    std::memcpy(&sample, chunk.abuf + at, sizeof sample);
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak / kFullScale;
}

// The one volume (out of MIX_MAX_VOLUME) of every voice and the music: full
// while the peaks of all loaded sounds together fit under the ceiling,
// lowered in proportion when they do not.
int mix_volume() {
  double peaks = 0.0;
  for (const SoundSlot& slot : audio_state.slots) peaks += slot.peak;
  if (peaks <= kMixCeiling) return MIX_MAX_VOLUME;
  return std::max(1, static_cast<int>(MIX_MAX_VOLUME * kMixCeiling / peaks));
}

// The effects' volume, and the limiter's make-up gain that undoes it. A
// music gets the volume when it starts (see LunaSound::Play): a change
// while it plays would be a step in its level.
void balance_volumes() {
  if (!audio_state.open) return;
  const int volume = mix_volume();
  for (SoundSlot& slot : audio_state.slots) {
    if (slot.chunk != nullptr && !slot.streamed) Mix_VolumeChunk(slot.chunk, volume);
  }
  if (audio_state.limited != nullptr)
    audio_state.limited->make_up.store(static_cast<double>(MIX_MAX_VOLUME) / volume,
                                       std::memory_order_relaxed);
}

// The player's volumes, over the mix's own: effects as every channel's
// volume, the music as the feed's.
void apply_player_volumes() {
  if (!audio_state.open) return;
  const double effects = audio_state.muted ? 0.0 : audio_state.effects_volume;
  Mix_Volume(-1, static_cast<int>(effects * MIX_MAX_VOLUME + 0.5));
  if (audio_state.music != nullptr)
    audio_state.music->set_volume(audio_state.muted ? 0.0 : audio_state.music_volume);
}

const std::int16_t* samples_of(const SoundSlot& slot) {
  return reinterpret_cast<const std::int16_t*>(slot.chunk->abuf);
}

LSOUND add_slot(SoundSlot slot) {
  slot.peak = chunk_peak(*slot.chunk);
  audio_state.slots.push_back(std::move(slot));
  const auto count = static_cast<int>(audio_state.slots.size());
  if (Mix_AllocateChannels(-1) < count) Mix_AllocateChannels(count);
  balance_volumes();
  // Channels added just now start at the mixer's full volume.
  apply_player_volumes();
  return static_cast<LSOUND>(count - 1);
}

void free_slot(LSOUND sound, SoundSlot& slot) {
  if (slot.chunk == nullptr) return;
  if (!slot.streamed)
    Mix_HaltChannel(static_cast<int>(sound));
  else if (audio_state.music != nullptr)
    audio_state.music->forget(samples_of(slot));
  Mix_FreeChunk(slot.chunk);
  slot = SoundSlot();
}

}  // namespace

namespace luna_internal {

SoundService audio_state;

int voices_playing() {
  return audio_state.open ? Mix_Playing(-1) : 0;
}

bool music_playing() {
  // A stopped music still fading out is no longer playing.
  if (audio_state.music == nullptr) return false;
  return std::any_of(audio_state.slots.begin(), audio_state.slots.end(), [](const SoundSlot& slot) {
    return slot.streamed && audio_state.music->playing(samples_of(slot));
  });
}

bool music_sounding() {
  return audio_state.music != nullptr && audio_state.music->sounding();
}

bool mixer_format(int& frequency, int& channels) {
  Uint16 format = 0;
  if (!audio_state.open || Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
  return format == AUDIO_S16SYS;
}

void sound_start() {
  if (audio_state.open) return;
  const MixFormat mix = mix_format();
  audio_state.open = open_audio_device(mix);
  if (!audio_state.open) {
    // No usable device: fall back to SDL's silent driver, which beats the
    // environment's choice only at override priority. It stays chosen for
    // the rest of the run, as the device it replaced did not work.
    close_audio_device();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audio_state.open = open_audio_device(mix);
    luna_internal::warn("no audio device could be opened; the game runs without sound");
  }
  if (!audio_state.open) {
    close_audio_device();
    return;
  }
  start_sound_mix();
  apply_player_volumes();
  if (layer_settings.verbose) say_mix(mix);
}

void sound_set_volumes(double music, double effects, bool mute) {
  audio_state.music_volume = music;
  audio_state.effects_volume = effects;
  audio_state.muted = mute;
  apply_player_volumes();
}

void sound_end() {
  for (std::size_t i = 0; i < audio_state.slots.size(); ++i)
    free_slot(static_cast<LSOUND>(i), audio_state.slots[i]);
  audio_state.slots.clear();
  // The mixer keeps its hooks from one opening to the next.
  if (audio_state.limited != nullptr) Mix_SetPostMix(nullptr, nullptr);
  if (audio_state.music != nullptr) Mix_HookMusic(nullptr, nullptr);
  if (audio_state.open) close_audio_device();
  audio_state.limited.reset();
  audio_state.music.reset();
  audio_state.open = false;
}

}  // namespace luna_internal

namespace {

// A sound decoded whole into the mixer's format; a streamed one is fed into
// the mix by the layer's music feed instead of a mixer channel.
LSOUND load_sound(char const* name, bool streamed) {
  SoundSlot slot;
  slot.samples = mix_samples(name);
  if (slot.samples.empty()) return INVALID_HANDLE;
  // Already in the mixer's format: the mixer plays the slot's samples as
  // they are, with nothing of its own to convert or hold.
  slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.samples.data()),
                                 static_cast<Uint32>(slot.samples.size() * sizeof(std::int16_t)));
  if (slot.chunk == nullptr) {
    luna_internal::warn("sound %s cannot be read: %s", name, Mix_GetError());
    return INVALID_HANDLE;
  }
  slot.streamed = streamed;
  slot.file = name;
  return add_slot(std::move(slot));
}

}  // namespace

LSOUND LunaSound::CreateFromFile(char const* name) {
  return load_sound(name, false);
}

// The music is held whole, as an effect is: a few seconds of sound.
LSOUND LunaSound::CreateFromFileForStream(char const* name) {
  if (audio_state.music == nullptr) return INVALID_HANDLE;
  return load_sound(name, true);
}

void LunaSound::Play(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot == nullptr) return;
  if (layer_hooks.observer != nullptr) layer_hooks.observer->SoundPlayed(sound, slot->file);
  if (!slot->streamed) {
    // On its own channel a sound still playing starts again from the start.
    Mix_PlayChannel(static_cast<int>(sound), slot->chunk, 0);
    return;
  }
  // It plays once to its end; one still playing or fading goes on fading.
  audio_state.music->play(samples_of(*slot), slot->chunk->alen / sizeof(std::int16_t),
                          static_cast<double>(mix_volume()) / MIX_MAX_VOLUME);
}

void LunaSound::Stop(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot == nullptr) return;
  if (layer_hooks.observer != nullptr) layer_hooks.observer->SoundStopped(sound, slot->file);
  if (!slot->streamed) {
    Mix_HaltChannel(static_cast<int>(sound));
    return;
  }
  audio_state.music->stop(samples_of(*slot));
}

void LunaSound::Release(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot == nullptr) return;
  free_slot(sound, *slot);
  balance_volumes();
}
