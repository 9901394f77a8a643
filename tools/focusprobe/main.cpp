// velquor_focus_probe title|play|gameover: the real director in a real
// window, paced at 60 frames a second, brought to the scene asked for by
// injected input, that writes one line per frame on stdout with the frame
// number, the scene and the counters that must stand still while the
// window is inactive (the title's blink timer, the bonus-ship timer, the
// game-over pause). An end-to-end script moves the focus away and back
// and reads the lines to see that no frame ran in between. Escape or the
// close box ends it.
#include <cstdio>
#include <string>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "presentation/titlemanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"

namespace {

enum class Goal { TITLE, PLAY, GAME_OVER };

// Frames of play before a bullet is put on the ship in the game-over goal.
constexpr long PLAY_BEFORE_HIT = 120;

// A still bullet on the ship: the game ends in the next play frame.
void put_bullet_on_ship(BasicSystem& basic, GameDirector& director) {
  auto* b = new BulletMaker();
  b->SetLunaSprite(basic.GetBulletSprite());
  b->x = director.my_ship->x;
  b->y = director.my_ship->y;
  b->width = 8;
  b->height = 8;
  b->active = 1;
  b->visible = 1;
  b->SetHitSize(4.0f);
  b->hit_enable = 1;
  b->speed = 0.0f;
  b->life = 100000;
  if (!director.bullet_manage->AddBullet(b)) delete b;
}

// Sets the injected input for the next frame, towards the goal.
void steer(Goal goal, long play_frames, BasicSystem& basic, GameDirector& director, long frame) {
  const bool waiting =
      director.scene == SCENE_TITLE && director.title->state == TitleManage::TITLE_WAITING;
  LunaTest::SetKey(DIK_Z, goal != Goal::TITLE && waiting && frame % 2 == 0);
  if (director.scene != SCENE_PLAY) return;
  // Only the goal's own bullet may end the game.
  director.my_ship->hit_enable = 0;
  if (goal == Goal::GAME_OVER && play_frames == PLAY_BEFORE_HIT) {
    director.my_ship->hit_enable = 1;
    put_bullet_on_ship(basic, director);
  }
}

void run(Goal goal) {
  BasicSystem basic;
  GameDirector director;
  if (!Luna::Start()) return;
  LunaTest::InjectInput(true);
  SetUpGame(basic, director, 5);
  long play_frames = 0;
  // The pass's steps are the program's own; steering comes before the pass
  // and the line after it, as the frame counters stand at its end.
  for (long frame = 0;; ++frame) {
    steer(goal, play_frames, basic, director, frame);
    if (director.scene == SCENE_PLAY) ++play_frames;
    if (!RunFrame(basic, director)) break;
    std::printf("frame %ld scene %d title_timer %d bonus_timer %d game_over %d\n", frame,
                director.scene, director.title->timer, director.bonus_ship_timer,
                director.game_over_count);
    std::fflush(stdout);
  }
  basic.StopMusic();
  basic.Release();
  Luna::End();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string goal = argc > 1 ? argv[1] : "title";
  LunaTest::BootOptions boot;
  boot.video_driver = "";
  boot.render_driver = "";
  if (!LunaTest::Boot(boot)) return 1;
  run(goal == "play" ? Goal::PLAY : goal == "gameover" ? Goal::GAME_OVER : Goal::TITLE);
  LunaTest::Shutdown();
  return 0;
}
