#include "platform/web/page_pacing.h"

#include <algorithm>

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
// The browser's callbacks jitter around the display's refresh: one that
// comes this little before a frame is due still runs it.
constexpr double EARLY_MS = 2.0;
// Never two frames closer than this, so that time owed is not paid back in
// a burst at a fast display's rate (8.3 ms apart at 120 Hz), while the
// displays between 60 and 120 Hz can still show the frames they must show
// one refresh apart (11.1 ms at 90 Hz, 10 ms at 100 Hz).
constexpr double SHORTEST_GAP_MS = FRAME_MS * 0.55;
// At most one frame's time is carried from callback to callback. A longer
// gap (the page stalled, the tab was hidden) is not made up, as on the
// desktop a frame late by more than a quarter frame is not made up by
// shorter ones after it.
constexpr double MOST_OWED_MS = FRAME_MS * 2.0;
constexpr double STALL_MS = FRAME_MS * 4.0;

}  // namespace

namespace luna_internal {

bool page_frame_due(PagePacing& pacing, double now_ms) {
  const bool first = pacing.last_callback_ms == 0;
  const double elapsed = now_ms - pacing.last_callback_ms;
  pacing.last_callback_ms = now_ms;
  pacing.owed_ms =
      first || elapsed > STALL_MS ? FRAME_MS : std::min(pacing.owed_ms + elapsed, MOST_OWED_MS);
  if (pacing.owed_ms + EARLY_MS < FRAME_MS) return false;
  if (pacing.last_frame_ms != 0 && now_ms - pacing.last_frame_ms < SHORTEST_GAP_MS) return false;
  pacing.owed_ms -= FRAME_MS;
  pacing.last_frame_ms = now_ms;
  return true;
}

void page_pacing_hold(PagePacing& pacing) {
  pacing.last_callback_ms = 0;
}

}  // namespace luna_internal
