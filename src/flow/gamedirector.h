// The director: owns every game object and runs the scenes.
#pragma once

class BasicSystem;

class GameDirector {
 public:
  GameDirector();
  virtual ~GameDirector();

  void SetBasicSystem(BasicSystem* system);
  // Creates and wires every game object.
  void Init();
  // One frame of the game; false would end the frame loop.
  bool Tick();

  BasicSystem* basic_system;
};
