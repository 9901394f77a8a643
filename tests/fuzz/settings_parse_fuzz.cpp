// Any bytes as a settings file: whatever they hold, the settings read stay
// within their ranges and never bind one key or button to two controls,
// and written out again they read back the same without a problem.
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/settings_text.h"

namespace {

bool within_ranges(const PlayerSettings& settings) {
  return settings.music_volume >= 0 && settings.music_volume <= VOLUME_STEPS &&
         settings.effects_volume >= 0 && settings.effects_volume <= VOLUME_STEPS &&
         settings.window_scale >= 1 && settings.window_scale <= LARGEST_WINDOW_SCALE &&
         ControlBoundTwice(settings) == CONTROL_COUNT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayerSettings settings;
  std::vector<std::string> problems;
  ParseSettingsText(std::string(reinterpret_cast<const char*>(data), size), settings, problems);
  if (!within_ranges(settings)) std::abort();
  PlayerSettings again;
  std::vector<std::string> none;
  ParseSettingsText(FormatSettingsText(settings), again, none);
  if (!none.empty() || again != settings) std::abort();
  return 0;
}
