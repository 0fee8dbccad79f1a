// Every picture a shipped level shows (cues, pieces, what slots expect, the hint's inline
// pictures) comes out of the engine's emoji rendering as one colour glyph: not an empty
// missing-glyph cell, not a sequence the font splits into several glyphs, not grey.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/TextLabel.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "game/board/Diagram.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"
#include "support/Statics.h"

namespace {

using engine::Sprite;

struct Coverage {
  int opaque = 0;
  int colourful = 0;
};

Coverage Measure(const engine::Image& image) {
  Coverage c;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const engine::Rgba8 p = image.GetPixel(x, y);
      if (p.a <= 128) continue;
      ++c.opaque;
      if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40) ++c.colourful;
    }
  }
  return c;
}

class ShippedEmojiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  }
  void TearDown() override { testsupport::ResetStatics(); }

  // Every sprite a board shows, with where it is used.
  void Collect(const std::string& where, const engine::GameObject* board) {
    auto add = [&](const Sprite* sprite, const std::string& role) {
      if (sprite) used_.emplace(sprite, where + ": " + role);
    };
    for (auto* renderer : board->GetComponentsInChildren<engine::SpriteRenderer>(true))
      add(renderer->sprite().get(), "the picture '" + renderer->gameObject()->name() + "'");
    auto pieceIcon = [&](const engine::Ref<EmojiSO>& e, const std::string& role) {
      if (e != nullptr) add(e->Icon().get(), role + " '" + e->Name() + "'");
    };
    if (auto* diagram = board->GetComponent<Diagram>())
      for (const auto& e : diagram->AvailableEmojis()) pieceIcon(e, "the tray piece");
    for (auto* slot : board->GetComponentsInChildren<EmojiSlot>(true))
      for (const auto& e : slot->ExpectedEmojis()) pieceIcon(e, "what '" + slot->gameObject()->name() + "' expects:");
    for (auto* label : board->GetComponentsInChildren<engine::TextLabel>(true))
      if (label->spriteSet())
        for (const auto& s : label->spriteSet()->sprites()) add(s.get(), "a picture of the hint");
  }

  std::multimap<const Sprite*, std::string> used_;
};

TEST_F(ShippedEmojiTest, EveryPictureOfEveryLevelIsOneColourGlyph) {
  auto catalogue = engine::Assets::Load<Solvane::GameLoop::LevelCatalogSO>("levels/LevelCatalog.asset.json");
  ASSERT_FALSE(catalogue->levels.empty());
  size_t boards = 0;
  for (size_t i = 0; i < catalogue->levels.size(); ++i) {
    const auto& level = catalogue->levels[i];
    std::vector<engine::Ref<Solvane::GameLoop::LevelDataBaseSO>> steps{level};
    if (auto composite = level.As<Solvane::GameLoop::CompositeLevelDataSO>()) steps = composite->subLevels;
    for (size_t s = 0; s < steps.size(); ++s) {
      ASSERT_NE(steps[s], nullptr);
      ASSERT_NE(steps[s]->levelPrefab, nullptr) << "level " << i + 1 << " step " << s + 1 << " has no board";
      Collect("level " + std::to_string(i + 1) + (steps.size() > 1 ? " step " + std::to_string(s + 1) : ""),
              steps[s]->levelPrefab.get());
      ++boards;
    }
  }
  EXPECT_GE(boards, catalogue->levels.size());

  std::set<const Sprite*> checked;
  for (const auto& [sprite, where] : used_) {
    // The slot template's panels are drawn pictures, not emoji.
    if (!sprite->texturePath().empty() || !checked.insert(sprite).second) continue;
    SCOPED_TRACE(where + ", sprite '" + sprite->name() + "' " + sprite->emoji());
    ASSERT_FALSE(sprite->emoji().empty()) << "a picture with neither a texture nor an emoji";
    ASSERT_TRUE(sprite->HasPixels()) << "the emoji font has no glyph for it";
    const engine::Image& image = *sprite->image();
    // The font's glyphs are about 136x128; a sequence it cannot join comes out several wide.
    EXPECT_EQ(image.Height(), 128);
    EXPECT_GE(image.Width(), 100);
    EXPECT_LE(image.Width(), 160) << "drawn as more than one glyph";
    const Coverage c = Measure(image);
    EXPECT_GT(c.opaque, image.Width() * image.Height() / 10) << "an empty or nearly empty cell";
    EXPECT_GE(c.colourful, 100) << "no colour to speak of";
  }
  EXPECT_GT(checked.size(), 100u);
}

// The checks above catch what they are meant to: a code point the font lacks, a split sequence
// and a grey glyph.
TEST_F(ShippedEmojiTest, TheChecksRejectMissingSplitAndGreyGlyphs) {
  EXPECT_FALSE(Sprite::FromEmoji("A")->HasPixels() && Measure(*Sprite::FromEmoji("A")->image()).opaque > 0);
  const auto pair = Sprite::FromEmoji("🐄🐄");
  ASSERT_TRUE(pair->HasPixels());
  EXPECT_GT(pair->image()->Width(), 160);
  const auto sheep = Sprite::FromEmoji("🐑");
  ASSERT_TRUE(sheep->HasPixels());
  EXPECT_LT(Measure(*sheep->image()).colourful, 100);
}

}  // namespace
