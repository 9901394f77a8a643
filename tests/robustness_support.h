// A whole game run headless on a data folder of its own, which a test may
// damage before the game loads it: files removed, emptied, cut short or
// replaced. The game is then played through a full cycle of scenes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "presentation/titlemanage.h"
#include "program/frame.h"
#include "shell/basicsystem.h"

namespace robustness {

// The folder the test program runs from, where texture/ and sound/ lie.
inline std::string program_folder() {
  std::vector<char> path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  std::string exe(path.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  return exe.substr(0, exe.find_last_of('/'));
}

inline void write_bytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<char> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A test name made of the letters and digits of `text` ("myshot.wav" ->
// "myshot_wav"), for the cases of a parameterised test.
inline std::string case_name(const std::string& text) {
  std::string name;
  for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  return name;
}

class GameOnDamagedData : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-robustness-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    const std::string copy =
        "cp -r " + program_folder() + "/texture " + program_folder() + "/sound " + root + "/";
    ASSERT_EQ(std::system(copy.c_str()), 0);
  }

  void TearDown() override {
    if (started) {
      LunaTest::ClearInput();
      LunaTest::InjectInput(false);
      basic->StopMusic();
      basic->Release();
      Luna::End();
    }
    director.reset();
    basic.reset();
    if (booted) LunaTest::Shutdown();
    if (!root.empty()) std::system(("rm -rf " + root).c_str());
  }

  std::string texture_file(const std::string& name) const { return root + "/texture/" + name; }
  std::string sound_file(const std::string& name) const { return root + "/sound/" + name; }

  // Boots the layer on the damaged folder and loads the game, keeping what
  // the loading printed on stderr.
  void start(const LunaTest::BootOptions& options = LunaTest::BootOptions()) {
    ASSERT_TRUE(LunaTest::Boot(options));
    booted = true;
    LunaTest::SetDataRoot(root);
    testing::internal::CaptureStderr();
    const bool library_started = Luna::Start();
    basic = std::make_unique<BasicSystem>();
    director = std::make_unique<GameDirector>();
    if (library_started) {
      basic->Init();
      director->SetBasicSystem(basic.get());
      director->Init();
    }
    load_errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(library_started);
    started = true;
    LunaTest::SetPacing(false);
    LunaTest::InjectInput(true);
    LunaTest::ClearInput();
    LunaTest::SeedRandom(7);
  }

  // One pass of the program's own frame loop, counted for the scene it
  // starts in.
  bool frame() {
    if (director->scene >= 0 && director->scene < static_cast<int>(scenes_run.size()))
      ++scenes_run[static_cast<std::size_t>(director->scene)];
    return RunFrame(*basic, *director);
  }

  // Title, a game of a few hundred frames with the ship weaving and firing,
  // the game-over pause and back to the title: every scene runs.
  ::testing::AssertionResult play_full_cycle() {
    scenes_run.assign(5, 0);
    const ::testing::AssertionResult reached = reach_play();
    if (!reached) return reached;
    director->my_ship->hit_enable = 0;
    for (int i = 0; i < 120; ++i) {
      LunaTest::SetKey((i / 30) % 2 == 0 ? DIK_LEFT : DIK_RIGHT, true);
      LunaTest::SetKey((i / 30) % 2 == 0 ? DIK_RIGHT : DIK_LEFT, false);
      LunaTest::SetKey(DIK_Z, i % 6 == 0);
      if (!frame()) return ::testing::AssertionFailure() << "the loop ended during play";
    }
    LunaTest::ClearInput();
    director->my_ship->hit_enable = 1;
    put_bullet_on_ship();
    for (int i = 0; i < 200 && director->scene != SCENE_TITLE_INIT; ++i) {
      if (!frame()) return ::testing::AssertionFailure() << "the loop ended after play";
    }
    for (int s = 0; s < 5; ++s) {
      if (scenes_run[static_cast<std::size_t>(s)] == 0)
        return ::testing::AssertionFailure() << "scene " << s << " never ran";
    }
    if (director->scene != SCENE_TITLE_INIT)
      return ::testing::AssertionFailure() << "the game did not return to the title";
    return ::testing::AssertionSuccess();
  }

  // A still bullet right on the ship: it hits in the next play frame.
  void put_bullet_on_ship() {
    auto* b = new BulletMaker();
    b->SetLunaSprite(basic->GetBulletSprite());
    b->x = director->my_ship->x;
    b->y = director->my_ship->y;
    b->width = 8;
    b->height = 8;
    b->active = 1;
    b->visible = 1;
    b->SetHitSize(4.0f);
    b->SetGrazeSize(4.0f);
    b->hit_enable = 1;
    b->graze_enable = 1;
    b->speed = 0.0f;
    b->life = 100000;
    if (!director->bullet_manage->AddBullet(b)) delete b;
  }

  // From the title to the first frame of play, pressing start with Z.
  ::testing::AssertionResult reach_play() {
    for (int i = 0; i < 600 && director->scene != SCENE_PLAY; ++i) {
      const bool waiting =
          director->scene == SCENE_TITLE && director->title->state == TitleManage::TITLE_WAITING;
      LunaTest::SetKey(DIK_Z, waiting && i % 2 == 0);
      if (!frame()) return ::testing::AssertionFailure() << "the loop ended on the title";
    }
    LunaTest::SetKey(DIK_Z, false);
    if (director->scene != SCENE_PLAY) return ::testing::AssertionFailure() << "no game started";
    return ::testing::AssertionSuccess();
  }

  std::string root;
  std::string load_errors;
  // Frames run in each scene since play_full_cycle began.
  std::vector<int> scenes_run;
  bool booted = false;
  bool started = false;
  std::unique_ptr<BasicSystem> basic;
  std::unique_ptr<GameDirector> director;
};

}  // namespace robustness
