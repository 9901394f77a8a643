// The director: owns every game object, wires them together at start,
// runs the scenes (title, game start, play, game-over pause) and one frame
// of play with its scoring and stage rules.
#pragma once

#include <cstdint>

#include "flow/frame_digest.h"
#include "flow/play_rules.h"

class BasicSystem;
class PanelManage;
class MyShipManage;
class MyShotManage;
class ConvoyManage;
class BulletManage;
class BonusShipManage;
class BackGroundManage;
class TitleManage;

// Scene states of GameDirector::scene.
constexpr int32_t SCENE_TITLE_INIT = 0;
constexpr int32_t SCENE_TITLE = 1;
constexpr int32_t SCENE_GAME_START = 2;
constexpr int32_t SCENE_PLAY = 3;
constexpr int32_t SCENE_GAME_OVER = 4;

// Frames of the pause between the end of play and the title.
constexpr int32_t GAME_OVER_FRAMES = 90;

// The height of the ship's centre, where the ship slides. An enemy of the
// convoy that marches down to it ends the game as a bullet hit does. A fresh
// shot is first tested 5.2 pixels above it, and reaches 12 pixels (its
// radius and an enemy's), so every enemy still above the line can be shot.
constexpr float SHIP_LINE_Y = 448.0f;

// The march sounds, one per completed sweep of the convoy, in this order.
constexpr int WALK_SOUND_COUNT = 22;
extern const int enemy_walk_sound[WALK_SOUND_COUNT];

class GameDirector {
 public:
  GameDirector();
  virtual ~GameDirector();

  // Stores the service layer; called once, before Init.
  void SetBasicSystem(BasicSystem* system);
  // The player's rules for the run (the game's own unless called); before
  // Init.
  void SetPlayRules(const PlayRules& run_rules);
  // Creates and wires every game object and prepares the first game.
  void Init();
  // One frame of the current scene; false asks the frame loop to end (the
  // game itself always returns true).
  virtual bool Tick();
  // The game as it stands, with the sounds the service counted since the
  // count was last begun again (the frame step does that after each digest).
  FrameDigest Digest() const;

  int32_t score;
  int32_t high_score;
  PlayRules rules;
  int32_t stage;
  int32_t scene;
  int32_t graze;
  int32_t game_over_count;
  BasicSystem* basic_system;
  PanelManage* panel;
  MyShipManage* my_ship;
  MyShotManage* my_shot;
  ConvoyManage* convoy;
  BulletManage* bullet_manage;
  BonusShipManage* bonus_ship;
  BackGroundManage* background;
  TitleManage* title;
  int32_t walk_sound_index;
  int32_t bonus_ship_timer;

  GameDirector(const GameDirector&) = delete;
  GameDirector& operator=(const GameDirector&) = delete;

 private:
  void create_objects();
  void wire_objects();
  void title_frame();
  // Resets everything for a new game.
  void game_init();
  // Sets up the current stage.
  void stage_init();
  // One frame of play; false when the ship was lost in this frame.
  bool game_execute();
  // One frame of the game-over pause; false on its last frame.
  bool game_over();

  // The steps of a play frame, in the order game_execute runs them.
  void blend_background();
  void show_panel_values();
  void move_ship();
  void fire_shot();
  void march_convoy();
  void shoot_enemies();
  // True when a bullet hit the ship or an enemy came down to its line.
  bool ship_lost();
  void score_grazes();
  void run_bonus_ship();
  void shoot_bonus_ship();
  // Bursts the bonus ship's explosion into the bullet list where it was hit.
  void explode_bonus_ship();
  void clear_stage_if_empty();
  // Queues every object of play (the enemies queue themselves while the
  // convoy ticks).
  void draw_scene();
};
