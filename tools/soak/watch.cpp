/*
 * Checks the game's rules from outside, by comparing the director after each frame with what was
 * remembered from the frame before. The bullet list is walked first, then the scene change is
 * judged, then score, graze and stage. The scene step updates the current scene and its frame
 * counter, which the game check reads, so their order matters. The first fault found is returned
 * as text, and an empty string means the frame passed. Totals for the closing report are gathered
 * along the way.
 */
#include "watch.h"

#include <algorithm>
#include <sstream>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/convoymanage.h"
#include "flow/gamedirector.h"

namespace {

constexpr int FORMATION = ConvoyManage::ENEMY_COUNT;

std::string describe(const char* what, long expected, long actual) {
  std::ostringstream text;
  text << what << ": expected " << expected << ", found " << actual;
  return text.str();
}

// The scene that must follow `scene` once it changes.
int successor(int scene) {
  return scene == SCENE_GAME_OVER ? SCENE_TITLE_INIT : scene + 1;
}

}  // namespace

std::string bullet_list_fault(const BulletManage& list) {
  if (list.count < 0 || list.count > BulletManage::BULLET_MAX)
    return describe("bullet count out of range 0..5000", BulletManage::BULLET_MAX, list.count);
  // Head, tail and count must all say empty or all say filled; a head with a null tail, or a null
  // head with a count of 3, is caught here before the walk.
  if ((list.head == nullptr) != (list.tail == nullptr) ||
      (list.head == nullptr) != (list.count == 0))
    return "bullet list head, tail and count disagree";
  long walked = 0;
  const BulletBase* last = nullptr;
  for (const BulletBase* o = list.head; o != nullptr; o = o->next) {
    // Bounded, so a cycle in the links is reported instead of hanging.
    if (++walked > list.count)
      return describe("bullet list longer than its count", list.count, walked);
    // The head's prev must be null, because last starts as null; each later node must point back
    // at the one just visited.
    if (o->prev != last)
      return describe("bullet list prev link broken at position", walked, walked);
    last = o;
  }
  // Catches a chain that ends early, such as two linked nodes under a count of 3.
  if (walked != list.count) return describe("bullet list walk", list.count, walked);
  if (last != list.tail) return "bullet list walk does not end at the tail";
  return {};
}

SoakWatch::SoakWatch(const GameDirector& director) : scene(director.scene) {}

void SoakWatch::BeforeFrame(const GameDirector& director) {
  // The soak loop calls this after the barrage, so bullets added by the top-up count towards a
  // full start.
  if (director.bullet_manage->count == BulletManage::BULLET_MAX) ++figures.frames_at_cap;
}

// A later check is skipped once one has failed, but the bullet peaks are still recorded for that
// frame.
std::string SoakWatch::AfterFrame(const GameDirector& director) {
  std::string fault = bullet_list_fault(*director.bullet_manage);
  if (fault.empty()) fault = check_scene_step(director);
  if (fault.empty()) fault = check_game(director);
  const int bullets = director.bullet_manage->count;
  figures.peak_bullets = std::max(figures.peak_bullets, bullets);
  if (bullets == BulletManage::BULLET_MAX) ++figures.frames_ending_full;
  return fault;
}

std::string SoakWatch::check_scene_step(const GameDirector& director) {
  const int next = director.scene;
  ++frames_in_scene;
  if (next == scene) {
    // The two set-up scenes run exactly one frame each.
    if (scene == SCENE_TITLE_INIT || scene == SCENE_GAME_START)
      return describe("set-up scene lasted more than one frame, scene", scene, next);
    // The counter is 0 in the frame that enters the pause, so the scene must change on frame
    // GAME_OVER_FRAMES after it; still being here at that count is already too long.
    if (scene == SCENE_GAME_OVER && frames_in_scene >= GAME_OVER_FRAMES)
      return describe("game-over pause ran too long, frames", GAME_OVER_FRAMES, frames_in_scene);
    return {};
  }
  if (next != successor(scene))
    return describe("scene cycle broken after scene", successor(scene), next);
  if (scene == SCENE_GAME_OVER) {
    if (frames_in_scene != GAME_OVER_FRAMES)
      return describe("game-over pause frames", GAME_OVER_FRAMES, frames_in_scene);
    // The remembered high score is the one from before this game, as the game check has not yet
    // refreshed it for the new scene. With 500 remembered and a final score of 700, the director
    // must now hold 700.
    const int expected_high = std::max(high_score, director.score);
    if (director.high_score != expected_high)
      return describe("high score after the game", expected_high, director.high_score);
  }
  scene = next;
  // Zero marks the frame of the change itself, which the game check uses to recognise a new game
  // and the first frame of the pause.
  frames_in_scene = 0;
  return {};
}

std::string SoakWatch::check_game(const GameDirector& director) {
  if (scene == SCENE_TITLE_INIT || scene == SCENE_TITLE || scene == SCENE_GAME_START) {
    // Refreshed only outside play, so during a game it keeps the record the final score has to
    // beat.
    high_score = director.high_score;
    return {};
  }
  if (scene == SCENE_PLAY && frames_in_scene == 0) {
    // The game has just been set up.
    ++figures.games;
    if (director.score != 0) return describe("score at the start of a game", 0, director.score);
    if (director.stage != 1) return describe("stage at the start of a game", 1, director.stage);
    if (director.graze != 0) return describe("graze at the start of a game", 0, director.graze);
    // The baselines restart with the game; otherwise the drop from the last game's score to 0
    // would be reported as a fall.
    score = 0;
    graze = 0;
    stage = 1;
  }
  if (director.score < score)
    return describe("score fell within a game, from", score, director.score);
  if (director.graze < graze)
    return describe("graze fell within a game, from", graze, director.graze);
  if (director.stage != stage) {
    // One frame may clear one stage at most: going from 3 to 4 is accepted, from 3 to 5 is a
    // fault.
    if (director.stage != stage + 1) return describe("stage jumped, to", stage + 1, director.stage);
    // A clear starts the next stage with a full formation and no bullets.
    if (director.bullet_manage->count != 0)
      return describe("bullets left after a stage clear", 0, director.bullet_manage->count);
    if (director.convoy->GetRestEnemy() != FORMATION)
      return describe("formation after a stage clear", FORMATION, director.convoy->GetRestEnemy());
    ++figures.stage_clears;
  }
  // In the frame that entered the pause the play frame still ran; after it
  // nothing may move.
  const bool paused_frame = scene == SCENE_GAME_OVER && frames_in_scene > 0;
  if (paused_frame && (director.score != score || director.stage != stage))
    return "score or stage changed during the game-over pause";
  // Stored only after the comparisons above, so the next frame is measured against this one.
  score = director.score;
  graze = director.graze;
  stage = director.stage;
  figures.highest_stage = std::max(figures.highest_stage, stage);
  figures.highest_score = std::max(figures.highest_score, score);
  return {};
}
