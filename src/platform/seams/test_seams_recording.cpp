// Test seams that record what the game asked the drawing and sound
// services to do, through the layer's observer hook.
#include "platform/audio/audio.h"
#include "platform/audio/sound_state.h"
#include "platform/base/layer_hooks.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/data/data.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/luna_test.h"
#include "platform/run/pause_state.h"
#include "platform/run/player_settings_state.h"
#include "platform/run/run_state.h"
#include "platform/run/settings_menu.h"
#include "platform/seams/test_seams.h"
#include "platform/video/video_state.h"

namespace luna_internal {

SeamState seams;

void reset_layer_and_seams() {
  // SDL objects first, in the order Luna::End and the program's end release
  // them, while SDL can still destroy them (stopping input also closes the
  // virtual joysticks); then SDL is shut down and both states start afresh.
  sound_end();
  input_end();
  run_end();
  layer_settings = LayerSettings{};
  layer_hooks = LayerHooks{};
  random_state = RandomState{};
  data_files = FileLayer{};
  input_state = InputService{};
  audio_state = SoundService{};
  video_state = VideoState{};
  run_state = RunState{};
  pause_state = PauseState{};
  player_settings_state.store = SettingsStore("");
  player_settings_state.current = PlayerSettings{};
  settings_menu_state = SettingsMenuState{};
  seams = SeamState{};
}

void Recorder::QuadQueued(LSPRITE sprite, const QueuedQuad& quad) {
  if (record_quads) quads[sprite].push_back(quad);
}

void Recorder::BatchEmptied(LSPRITE sprite) {
  quads.erase(sprite);
}

void Recorder::SoundPlayed(LSOUND sound, const std::string& file) {
  if (record_sounds) sounds.push_back({LunaTest::SoundEvent::PLAY, sound, file});
}

void Recorder::SoundStopped(LSOUND sound, const std::string& file) {
  if (record_sounds) sounds.push_back({LunaTest::SoundEvent::STOP, sound, file});
}

}  // namespace luna_internal

namespace {

using luna_internal::layer_hooks;
using luna_internal::seams;

const std::vector<LunaTest::QuadRecord> no_quads;

// Once installed the recorder stays until the next reset, also while
// recording is off, so that every batch reset still reaches it.
void install_recorder() {
  layer_hooks.observer = &seams.recorder;
}

}  // namespace

namespace LunaTest {

void RecordQuads(bool enabled) {
  seams.recorder.record_quads = enabled;
  install_recorder();
}

const std::vector<QuadRecord>& QueuedQuads(LSPRITE sprite) {
  if (luna_internal::live_batch(sprite) == nullptr) return no_quads;
  const auto found = seams.recorder.quads.find(sprite);
  return found != seams.recorder.quads.end() ? found->second : no_quads;
}

void RecordSounds(bool enabled) {
  seams.recorder.record_sounds = enabled;
  install_recorder();
}

const std::vector<SoundEvent>& Sounds() {
  return seams.recorder.sounds;
}

void ClearSounds() {
  seams.recorder.sounds.clear();
}

}  // namespace LunaTest
