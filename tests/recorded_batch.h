// A booted, headless library layer with one empty batch whose queued quads
// are recorded: for tests that check what a game object draws.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

class RecordedBatch : public ::testing::Test {
 protected:
  using Quad = LunaTest::QuadRecord;

  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    ASSERT_TRUE(Luna::Start());
    batch = LunaSprite::Create(1024, PRIMITIVE_SCREEN_TEXTURED, false);
    ASSERT_NE(batch, INVALID_HANDLE);
    LunaTest::RecordQuads(true);
  }

  void TearDown() override {
    LunaTest::RecordQuads(false);
    LunaSprite::Release(batch);
    Luna::End();
    LunaTest::Shutdown();
  }

  // Empties the batch, lets `display` queue into it and gives what it queued.
  template <typename Display>
  std::vector<Quad> drawn(Display display) {
    LunaSprite::ResetBuffer(batch);
    display();
    return LunaTest::QueuedQuads(batch);
  }

  static void expect_rect(const LUNARECT& r, float x, float y, float w, float h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
  }

  LSPRITE batch = INVALID_HANDLE;
};
