// Sound effects and streamed music over SDL_mixer. Every loaded effect has
// a mixer channel of its own, the channel numbered like its handle, so that
// playing an effect again restarts it instead of adding a second voice.
//
// With one voice a sound, every loaded sound may sound at once: all of them
// play at one volume that leaves room for their peaks together, so the
// mixer's own sums never reach full scale, and a peak limiter on the mixed
// output raises the mix back to the files' level without letting it pass
// 90 % of full scale. A stopped music fades out instead of breaking off
// mid-wave, which would click.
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

#include "platform/data_file.h"
#include "platform/internal.h"
#include "platform/layer_state.h"
#include "platform/luna_io.h"
#include "platform/prefetched_assets.h"
#include "platform/sound_state.h"
#include "platform/wav_parse.h"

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
constexpr double kFullScale = 32768.0;

using luna_internal::layer;
using luna_internal::SoundSlot;
using luna_internal::WavSound;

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
  layer.sound.limited = std::make_unique<luna_internal::LimitedMix>();
  layer.sound.limited->limiter.configure(settings, 1.0);
  Mix_SetPostMix(limit_mix, layer.sound.limited.get());
}

// A music always plays at full volume (see set_music_level); the mixer
// keeps the music's volume from one opening to the next.
void start_sound_mix() {
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  start_limiter();
}

struct MixFormat {
  int frequency = kMixFrequency;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int channels = kMixChannels;
  int chunk_size = kMixChunkSize;
};

// The sounds' own format where they all share one, so that the mixer
// takes them as they are instead of converting each at load; a buffer as
// long in time as the usual one.
MixFormat mix_format() {
  MixFormat mix;
  luna_internal::WavFormat sounds;
  if (!luna_internal::prefetched_sound_format(sounds)) return mix;
  mix.frequency = static_cast<int>(sounds.rate);
  mix.format = sounds.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  mix.channels = sounds.channels;
  const long samples = static_cast<long>(kMixChunkSize) * mix.frequency / kMixFrequency;
  mix.chunk_size = 256;
  while (mix.chunk_size * 2 <= samples) mix.chunk_size *= 2;
  return mix;
}

bool open_audio_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const MixFormat mix = mix_format();
  return Mix_OpenAudio(mix.frequency, mix.format, mix.channels, mix.chunk_size) == 0;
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

// The sound at `path` rebuilt for the mixer; false with the reason it
// cannot be. `left_out` names a damaged extra chunk that was dropped.
bool rebuild_wav(const std::string& path, std::vector<unsigned char>& wav, std::string& reason,
                 const char*& left_out) {
  if (luna_internal::take_prefetched_sound(path, wav)) return true;
  std::vector<unsigned char> bytes;
  if (!luna_internal::read_data_file(path, luna_internal::SOUND_FILE_BUDGET, bytes, reason))
    return false;
  luna_internal::WavSound sound;
  const char* damage = nullptr;
  if (!luna_internal::parse_wav(bytes.data(), bytes.size(), sound, damage)) {
    reason = damage;
    return false;
  }
  wav = luna_internal::canonical_wav(sound);
  left_out = sound.left_out;
  return true;
}

// The sound file rebuilt as a canonical WAV for the mixer, or empty after
// one line saying why it stays silent (one line too for a damaged chunk
// that was left out of a sound that plays).
std::vector<unsigned char> checked_wav(char const* name) {
  if (!layer.sound.open || name == nullptr) return {};
  const std::string path = luna_internal::data_path(PATH_SOUND, name);
  if (path.empty()) return {};
  std::vector<unsigned char> wav;
  std::string reason;
  const char* left_out = nullptr;
  if (rebuild_wav(path, wav, reason, left_out)) {
    if (left_out != nullptr) luna_internal::warn("sound %s: %s; it is left out", name, left_out);
    return wav;
  }
  luna_internal::warn("sound %s cannot be read: %s; it stays silent", name, reason.c_str());
  return {};
}

SDL_RWops* read_from(const std::vector<unsigned char>& wav) {
  return SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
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

std::size_t sample_count(const WavSound& sound) {
  return sound.sample_bytes / (sound.format.bits / 8u);
}

// Sample `i` of a canonical WAV (little-endian 16-bit, or unsigned 8-bit,
// samples) in 16 bits.
int sample_at(const WavSound& sound, std::size_t i) {
  if (sound.format.bits == 8) return (sound.samples[i] - 128) * 256;
  return static_cast<Sint16>(sound.samples[2 * i] | sound.samples[2 * i + 1] << 8);
}

// The loudest sample of a canonical WAV.
double wav_peak(const std::vector<unsigned char>& wav) {
  WavSound sound;
  const char* reason = nullptr;
  if (!luna_internal::parse_wav(wav.data(), wav.size(), sound, reason)) return 1.0;
  int peak = 0;
  for (std::size_t i = 0; i < sample_count(sound); ++i)
    peak = std::max(peak, std::abs(sample_at(sound, i)));
  return peak / kFullScale;
}

// The file's samples at `volume` (of MIX_MAX_VOLUME), rounded as the mixer
// rounds an effect's, as 16-bit samples into `out`.
void write_samples_at(const WavSound& file, int volume, unsigned char* out) {
  for (std::size_t i = 0; i < sample_count(file); ++i) {
    const auto sample = static_cast<std::uint16_t>(sample_at(file, i) * volume / MIX_MAX_VOLUME);
    out[2 * i] = static_cast<unsigned char>(sample & 0xFFu);
    out[2 * i + 1] = static_cast<unsigned char>(sample >> 8);
  }
}

// A music as the mixer reads it: the file's samples in 16 bits whatever
// their width in the file, so that playing it at the mix's volume costs it
// no more resolution than an effect; at full volume to begin with.
std::vector<unsigned char> music_stream(const std::vector<unsigned char>& file_wav) {
  WavSound file;
  const char* reason = nullptr;
  if (!luna_internal::parse_wav(file_wav.data(), file_wav.size(), file, reason)) return {};
  std::vector<unsigned char> samples(2 * sample_count(file));
  write_samples_at(file, MIX_MAX_VOLUME, samples.data());
  WavSound wide = file;
  wide.format.bits = 16;
  wide.samples = samples.data();
  wide.sample_bytes = samples.size();
  return luna_internal::canonical_wav(wide);
}

// SDL_mixer changes a music's volume only between its buffers, so a fade
// at the mix's low volume would fall in a few coarse steps. The music
// therefore plays at full volume with its samples at the mix's volume,
// set while the mixer is not reading them: before the music starts.
void set_music_level(SoundSlot& slot, int volume) {
  if (slot.music == nullptr || slot.level == volume) return;
  WavSound file;
  const char* reason = nullptr;
  if (!luna_internal::parse_wav(slot.file_wav.data(), slot.file_wav.size(), file, reason)) return;
  const std::size_t bytes = 2 * sample_count(file);
  write_samples_at(file, volume, slot.stream.data() + (slot.stream.size() - bytes));
  slot.level = volume;
}

// The one volume (out of MIX_MAX_VOLUME) of every voice and the music: full
// while the peaks of all loaded sounds together fit under the ceiling,
// lowered in proportion when they do not.
int mix_volume() {
  double peaks = 0.0;
  for (const SoundSlot& slot : layer.sound.slots) peaks += slot.peak;
  if (peaks <= kMixCeiling) return MIX_MAX_VOLUME;
  return std::max(1, static_cast<int>(MIX_MAX_VOLUME * kMixCeiling / peaks));
}

// The effects' volume, and the limiter's make-up gain that undoes it. A
// music gets the volume when it starts (see LunaSound::Play).
void balance_volumes() {
  if (!layer.sound.open) return;
  const int volume = mix_volume();
  for (SoundSlot& slot : layer.sound.slots) {
    if (slot.chunk != nullptr) Mix_VolumeChunk(slot.chunk, volume);
  }
  if (layer.sound.limited != nullptr)
    layer.sound.limited->make_up.store(static_cast<double>(MIX_MAX_VOLUME) / volume,
                                       std::memory_order_relaxed);
}

// The mixer changes a music's volume only between its buffers. A fade of
// one volume step (of MIX_MAX_VOLUME) a buffer therefore moves the output
// by at most 1/128 of the music's peak at any instant.
int fade_out_ms() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0;
  // Rounded down to whole milliseconds, as the mixer counts its steps.
  const int buffer_ms = std::max(1, kMixChunkSize * 1000 / frequency);
  return Mix_VolumeMusic(-1) * buffer_ms;
}

// The mixer would wait for a fading music to finish before it starts or
// frees one; a fade still under way is cut short instead.
void end_fade_out() {
  if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
}

LSOUND add_slot(SoundSlot slot) {
  slot.peak = slot.chunk != nullptr ? chunk_peak(*slot.chunk) : wav_peak(slot.file_wav);
  layer.sound.slots.push_back(std::move(slot));
  const auto count = static_cast<int>(layer.sound.slots.size());
  if (Mix_AllocateChannels(-1) < count) Mix_AllocateChannels(count);
  balance_volumes();
  return static_cast<LSOUND>(count - 1);
}

void free_slot(LSOUND sound, SoundSlot& slot) {
  if (slot.chunk != nullptr) {
    Mix_HaltChannel(static_cast<int>(sound));
    Mix_FreeChunk(slot.chunk);
  }
  if (slot.music != nullptr) {
    if (layer.sound.current_music == slot.music) layer.sound.current_music = nullptr;
    end_fade_out();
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

bool music_playing() {
  // A stopped music still fading out is no longer playing.
  return layer.sound.open && layer.sound.current_music != nullptr && Mix_PlayingMusic() != 0;
}

bool music_sounding() {
  return layer.sound.open && Mix_PlayingMusic() != 0;
}

bool mixer_format(int& frequency, int& channels) {
  Uint16 format = 0;
  if (!layer.sound.open || Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
  return format == AUDIO_S16SYS;
}

void sound_start() {
  if (layer.sound.open) return;
  if (open_audio_device()) {
    layer.sound.open = true;
    start_sound_mix();
    return;
  }
  // No usable device: fall back to SDL's silent driver, which beats the
  // environment's choice only at override priority. It stays chosen for
  // the rest of the run, as the device it replaced did not work.
  close_audio_device();
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  layer.sound.open = open_audio_device();
  if (layer.sound.open)
    start_sound_mix();
  else
    close_audio_device();
  luna_internal::warn("no audio device could be opened; the game runs without sound");
}

void sound_end() {
  for (std::size_t i = 0; i < layer.sound.slots.size(); ++i)
    free_slot(static_cast<LSOUND>(i), layer.sound.slots[i]);
  layer.sound.slots.clear();
  layer.sound.current_music = nullptr;
  // The mixer keeps its post-mix hook from one opening to the next.
  if (layer.sound.limited != nullptr) Mix_SetPostMix(nullptr, nullptr);
  if (layer.sound.open) close_audio_device();
  layer.sound.limited.reset();
  layer.sound.open = false;
}

}  // namespace luna_internal

LSOUND LunaSound::CreateFromFile(char const* name) {
  const std::vector<unsigned char> wav = checked_wav(name);
  if (wav.empty()) return INVALID_HANDLE;
  SoundSlot slot;
  // The mixer converts the samples into a buffer of its own.
  slot.chunk = Mix_LoadWAV_RW(read_from(wav), 1);
  if (slot.chunk == nullptr) {
    luna_internal::warn("sound %s cannot be read: %s", name, Mix_GetError());
    return INVALID_HANDLE;
  }
  slot.file = name;
  return add_slot(std::move(slot));
}

LSOUND LunaSound::CreateFromFileForStream(char const* name) {
  SoundSlot slot;
  slot.file_wav = checked_wav(name);
  if (slot.file_wav.empty()) return INVALID_HANDLE;
  slot.stream = music_stream(slot.file_wav);
  // The music reads from slot.stream until it is freed; moving the slot
  // moves the buffer without copying it.
  slot.music = Mix_LoadMUS_RW(read_from(slot.stream), 1);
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
  end_fade_out();
  // Halted first (as starting it would), so that the mixer reads none of
  // its samples while they are set.
  Mix_HaltMusic();
  set_music_level(*slot, mix_volume());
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
    Mix_FadeOutMusic(fade_out_ms());
    layer.sound.current_music = nullptr;
  }
}

void LunaSound::Release(LSOUND sound) {
  SoundSlot* slot = loaded_slot(sound);
  if (slot == nullptr) return;
  free_slot(sound, *slot);
  balance_volumes();
}
