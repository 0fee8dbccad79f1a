#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "UIFixture.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextLayout.h"

namespace engine::test {
namespace {

using Kind = TextElementKind;

TEST(RichTextParserTest, TagsBecomeCharacterStylesAndUnknownTagsStayText) {
  const auto e = RichTextParser::Parse("<sprite index=0> a<color=#FF000080>b<b>c</b></color>d<i>");
  ASSERT_EQ(e.size(), 9u);
  const Kind kinds[] = {Kind::Sprite, Kind::Space, Kind::Glyph, Kind::Glyph, Kind::Glyph,
                        Kind::Glyph,  Kind::Glyph, Kind::Glyph, Kind::Glyph};
  for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].kind, kinds[i]) << i;
  EXPECT_EQ(e[0].spriteIndex, 0);
  EXPECT_FALSE(e[2].colour.has_value());
  ASSERT_TRUE(e[3].colour.has_value());
  EXPECT_EQ(*e[3].colour, Color::FromRGBA32(0xFF000080));
  EXPECT_FALSE(e[3].bold);
  EXPECT_TRUE(e[4].bold && e[4].colour.has_value());  // "c": bold and still red
  EXPECT_FALSE(e[5].bold || e[5].colour.has_value());   // "d": both closed
  EXPECT_EQ(e[5].text, "d");
  EXPECT_EQ(e[6].text + e[7].text + e[8].text, "<i>");  // no tag here: kept, one character each
}

TEST(RichTextParserTest, EmojiClustersCountAsOneCharacterEach) {
  // Face, thumbs up with a skin tone, a ZWJ family, a flag, then a text heart with U+FE0F.
  const auto e = RichTextParser::Parse("\U0001F642\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467"
                                       "\U0001F1EB\U0001F1F7 x\u2764\uFE0F\n");
  const Kind kinds[] = {Kind::Emoji, Kind::Emoji, Kind::Emoji, Kind::Emoji, Kind::Space,
                        Kind::Glyph, Kind::Emoji, Kind::LineBreak};
  ASSERT_EQ(e.size(), std::size(kinds));
  for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].kind, kinds[i]) << i;
  EXPECT_EQ(e[1].text, "\U0001F44D\U0001F3FD");
  EXPECT_EQ(RichTextParser::Parse("<b>x</b>", false).size(), 8u);  // plain text keeps its tags
}

TEST(TextLayoutTest, LinesBreakAfterTheLastSpaceThatFitsAndAlign) {
  // "ab cd\nefghij" with every character 10 pixels wide, in a 40-pixel line.
  auto e = RichTextParser::Parse("ab cd\nefghij");
  const std::vector<float> advances(e.size(), 10.0f);
  TextLayoutSettings s{40, 100, true, TextAnchor::UpperLeft, 20};
  TextLayoutResult r = TextLayout::Arrange(e, advances, s);
  EXPECT_EQ(r.lineCount, 4);  // "ab " | "cd\n" | "efgh" | "ij": the long word breaks where it must
  const struct {
    size_t index;
    float x, y;
  } placed[] = {{0, 0, 0}, {2, 20, 0}, {3, 0, 20}, {6, 0, 40}, {9, 30, 40}, {10, 0, 60}};
  for (const auto& p : placed) {
    EXPECT_FLOAT_EQ(r.characters[p.index].x, p.x) << p.index;
    EXPECT_FLOAT_EQ(r.characters[p.index].y, p.y) << p.index;
  }
  s.alignment = TextAnchor::LowerRight;
  r = TextLayout::Arrange(e, advances, s);
  EXPECT_FLOAT_EQ(r.characters[0].x, 20);  // "ab" right-aligned; its trailing space takes no room
  EXPECT_FLOAT_EQ(r.characters[0].y, 20);  // four lines of 20 sit on the bottom of 100
  EXPECT_FLOAT_EQ(r.characters[10].x, 20);
  s.wrap = false;
  EXPECT_EQ(TextLayout::Arrange(e, advances, s).lineCount, 2);
}

// A 270x480 window: canvas units are a quarter pixel, so font size 80 is 20-point text.
class LabelTest : public UITest {
 protected:
  TextLabel* MakeLabel(const std::string& text, const Vector2& centre, int visible = TextLabel::kNoLimit) {
    RectTransform* rt = MakeRect("label", canvas->transform(),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, {1000, 120}});
    auto* label = rt->gameObject()->AddComponent<TextLabel>();
    label->setFontSize(80);
    label->setColor(Color(0.95f, 0.95f, 0.95f, 1));
    label->setSpriteSet(Ref<SpriteSet>(sprites.get()));
    label->setText(text);
    label->setMaxVisibleCharacters(visible);
    return label;
  }
  void SetUp() override {
    UITest::SetUp();
    canvas = MakeCanvas();
    sprites = MakeObject<SpriteSet>();
    Image hint(32, 32, Rgba8{40, 190, 90, 255});
    for (int i = 8; i < 24; ++i) hint.SetPixel(i, i, Rgba8{255, 255, 255, 255});
    sprites->Add(Ref<Sprite>(MakeSprite(hint, "hint icon").get()));
  }
  // A character's box in bottom-up window pixels: x0, y0, x1, y1.
  static std::array<float, 4> Box(const TextLabel& label, int index) {
    const auto corners = static_cast<RectTransform*>(label.transform())->GetWorldCorners();
    const PlacedCharacter& c = label.placedCharacters()[static_cast<size_t>(index)];
    const float left = corners[1].x + c.x;
    const float top = corners[1].y - c.y;
    return {left, top - static_cast<float>(label.lineHeight()), left + c.width, top};
  }
  static bool InBox(const std::array<float, 4>& b, float x, float y, float margin = 1.5f) {
    return x >= b[0] - margin && x <= b[2] + margin && y >= b[1] - margin && y <= b[3] + margin;
  }

  Canvas* canvas = nullptr;
  std::shared_ptr<SpriteSet> sprites;
};

const char* kHint = "<sprite index=0> Tap <color=#E03030>red</color> <b>bold</b> \U0001F642\U0001F389";

TEST_F(LabelTest, TheCountIncludesTheInlineSpriteAndFollowsAForcedUpdate) {
  TextLabel* label = MakeLabel("abc", {});
  label->ForceMeshUpdate();
  EXPECT_EQ(label->characterCount(), 3);
  label->setText(std::string("<sprite index=0> ") + label->text());
  EXPECT_EQ(label->characterCount(), 3);  // the count is the last layout's
  label->ForceMeshUpdate();
  EXPECT_EQ(label->characterCount(), 5);
  label->setText(kHint);
  label->ForceMeshUpdate();
  EXPECT_EQ(label->characterCount(), 17);  // sprite, space, 3, space, 3, space, 4, space, 2 emoji
  EXPECT_EQ(label->lineCount(), 1);
  static_cast<RectTransform*>(label->transform())->setSizeDelta({400, 120});
  label->ForceMeshUpdate();
  EXPECT_EQ(label->lineCount(), 3);
  EXPECT_EQ(label->characterCount(), 17);

  LogCapture log;
  label->setText("<sprite index=3>");
  label->ForceMeshUpdate();
  EXPECT_EQ(label->characterCount(), 1);
  EXPECT_TRUE(log.ContainsSubstring("no sprite 3"));
}

TEST_F(LabelTest, RichTextWithASpriteColoursBoldEmojiAndAVisibleLimitMatchesItsGoldenImage) {
  MakeLabel(kHint, {0, 700});
  const int limits[] = {0, 1, 3, 7, 10, 16};
  for (int i = 0; i < 6; ++i) MakeLabel(kHint, {0, 500 - 200.0f * static_cast<float>(i)}, limits[i]);
  const Image frame = Frame();
  testsupport::ExpectMatchesGolden(frame, "rich_text_reveal");
}

TEST_F(LabelTest, EachStepOfTheLimitRevealsExactlyTheNextCharacterInPlace) {
  TextLabel* label = MakeLabel(kHint, {});
  label->ForceMeshUpdate();
  const int count = label->characterCount();
  label->setMaxVisibleCharacters(0);
  Image before = Frame();
  for (int k = 1; k <= count; ++k) {
    label->setMaxVisibleCharacters(k);
    const Image after = Frame();
    const auto box = Box(*label, k - 1);
    int changed = 0;
    int outside = 0;
    for (int y = 0; y < after.Height(); ++y)
      for (int x = 0; x < after.Width(); ++x) {
        if (ChannelDistance(after.GetPixel(x, y), before.GetPixel(x, y)) <= 2) continue;
        ++changed;
        outside += InBox(box, x + 0.5f, after.Height() - y - 0.5f) ? 0 : 1;
      }
    const bool blank = label->characters()[static_cast<size_t>(k - 1)].kind == Kind::Space;
    EXPECT_EQ(changed > 0, !blank) << "character " << k;
    EXPECT_EQ(outside, 0) << "character " << k << " changed pixels outside its own box";
    before = after;
  }
}

TEST_F(LabelTest, EmojiKeepTheirColoursAndTaggedTextTakesItsColour) {
  TextLabel* label = MakeLabel(kHint, {});
  const Image frame = Frame();
  auto countIn = [&](int index, auto&& test) {
    const auto b = Box(*label, index);
    int n = 0;
    for (float y = b[1]; y < b[3]; y += 1)
      for (float x = b[0]; x < b[2]; x += 1) n += test(At(frame, x, y)) ? 1 : 0;
    return n;
  };
  const auto yellow = [](Rgba8 p) { return p.r > 200 && p.g > 150 && p.b < 90; };
  const auto red = [](Rgba8 p) { return p.r > 150 && p.g < 90 && p.b < 90; };
  const auto green = [](Rgba8 p) { return p.g > 150 && p.r < 90; };
  EXPECT_GT(countIn(15, yellow), 20);  // the smiling face is yellow, not the label's grey
  EXPECT_GT(countIn(6, red), 5);       // "r" of the red word
  EXPECT_EQ(countIn(2, red), 0);       // "T" keeps the label colour
  EXPECT_GT(countIn(0, green), 50);    // the inline sprite
}

// A destroyed label leaves its picture for a label that shows exactly the same (the next
// scene's hearts and icons), which takes it instead of composing it again; any difference
// composes a new one.
TEST_F(LabelTest, ALabelTakesTheDestroyedOnesPictureOnlyWhenItShowsExactlyTheSame) {
  Renderer2D& target = platform->Renderer();
  const struct {
    const char* what;
    std::function<void(TextLabel&)> change;
    bool taken;
  } cases[] = {
      {"the same", [](TextLabel&) {}, true},
      {"other text", [](TextLabel& l) { l.setText(std::string(kHint) + "!"); }, false},
      {"another colour", [](TextLabel& l) { l.setColor(Color(0.95f, 0.95f, 0.9f, 1)); }, false},
      {"a colour a hair apart", [](TextLabel& l) { l.setColor(Color(0.95f, 0.95f, 0.95f, 0.9999f)); }, false},
      {"another size", [](TextLabel& l) { l.setFontSize(84); }, false},
      {"fewer characters shown", [](TextLabel& l) { l.setMaxVisibleCharacters(5); }, false},
      {"a narrower box", [](TextLabel& l) { static_cast<RectTransform*>(l.transform())->setSizeDelta({600, 120}); },
       false},
      {"bold", [](TextLabel& l) { l.setBold(true); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextLabel* old = MakeLabel(kHint, {});
    Frame();
    const size_t textures = target.LiveTextureCount();
    Object::DestroyImmediate(old->gameObject());
    TextLabel* label = MakeLabel(kHint, {});
    c.change(*label);
    const Image frame = Frame();
    // Taken, the old picture is the new label's; else the new one is made beside the old.
    EXPECT_EQ(target.LiveTextureCount(), c.taken ? textures : textures + 1);
    // Either way the frame is the one a label composing its own picture draws.
    TextLabel::ForgetLeftPictures(std::numeric_limits<int>::max());
    Object::DestroyImmediate(label->gameObject());
    TextLabel::ForgetLeftPictures(std::numeric_limits<int>::max());
    TextLabel* fresh = MakeLabel(kHint, {});
    c.change(*fresh);
    EXPECT_TRUE(Frame().Bytes() == frame.Bytes());
    Object::DestroyImmediate(fresh->gameObject());
    TextLabel::ForgetLeftPictures(std::numeric_limits<int>::max());
  }
}

// The list holds pictures, never labels: the label that left one may be freed, and the one that
// took it destroyed in turn; a picture whose renderer is gone is never taken; the list lets go
// of what it holds once the frame after the destroy has drawn, and at an engine reset.
TEST_F(LabelTest, LeftPicturesOutliveTheirLabelsAndGoAfterTheNextFrameOrAReset) {
  Renderer2D& target = platform->Renderer();
  Frame();
  const size_t none = target.LiveTextureCount();
  TextLabel* first = MakeLabel(kHint, {});
  const Image drawn = Frame();
  Object::DestroyImmediate(first->gameObject());
  World::Sweep();  // the first label's memory is gone; its picture stays listed
  TextLabel* second = MakeLabel(kHint, {});
  EXPECT_TRUE(Frame().Bytes() == drawn.Bytes());
  EXPECT_EQ(target.LiveTextureCount(), none + 1);
  Object::DestroyImmediate(second->gameObject());  // destroyed holding the picture it took
  World::Sweep();
  EXPECT_EQ(target.LiveTextureCount(), none + 1);  // listed again
  Frame();
  EXPECT_EQ(target.LiveTextureCount(), none + 1);  // kept for the rest of the frame of the destroy
  Engine::Step();
  Frame();
  EXPECT_EQ(target.LiveTextureCount(), none);  // let go once the next frame has drawn

  // Listed when the engine is reset: the reset lets go of it.
  TextLabel* last = MakeLabel(kHint, {});
  Frame();
  Object::DestroyImmediate(last->gameObject());
  EXPECT_EQ(target.LiveTextureCount(), none + 1);
  testsupport::ResetStatics();
  EXPECT_EQ(target.LiveTextureCount(), none);
}

TEST_F(LabelTest, APictureWhoseRendererIsGoneIsNeverTaken) {
  TextLabel* old = MakeLabel(kHint, {});
  Frame();
  Object::DestroyImmediate(old->gameObject());
  // The renderer goes while the picture is listed, and another takes its place (often at the
  // same address).
  platform.reset();
  platform = std::make_unique<HeadlessPlatform>();
  PlatformConfig config;
  config.width = 270;
  config.height = 480;
  config.preferenceFolder = prefsFolder.path();
  ASSERT_TRUE(platform->Init(config));
  TextLabel* label = MakeLabel(kHint, {});
  const Image frame = Frame();
  Object::DestroyImmediate(label->gameObject());
  TextLabel::ForgetLeftPictures(std::numeric_limits<int>::max());
  MakeLabel(kHint, {});
  EXPECT_TRUE(Frame().Bytes() == frame.Bytes());  // the label drew a picture of its own
}

TEST_F(UITest, AWorldSpaceLabelDrawsWhereTheCameraSeesIt) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->setOrthographicSize(3);  // 80 pixels a unit
  WakeBatch batch;
  GameObject* board = GameObject::Create<RectTransform>("hint");
  auto* canvas = board->AddComponent<Canvas>();
  canvas->setRenderMode(RenderMode::WorldSpace);
  auto* rt = static_cast<RectTransform*>(board->transform());
  rt->setSizeDelta({2, 0.5f});
  rt->setPosition({0, -1, 0});
  auto* label = board->AddComponent<TextLabel>();
  label->setFontSize(0.3f);  // 24 pixels
  label->setColor(Color::white);
  label->setAlignment(TextAnchor::MiddleCenter);
  label->setText("Hint");
  World::EndBatch();
  World::BeginBatch();
  const Image frame = Frame();
  // The rectangle spans x 55..215 and y 140..180 in bottom-up pixels; the word sits in its middle.
  int ink = 0, stray = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      if (ChannelDistance(frame.GetPixel(x, y), kBackdrop) < 60) continue;
      const int up = frame.Height() - 1 - y;
      (x >= 95 && x <= 175 && up >= 140 && up <= 180 ? ink : stray) += 1;
    }
  EXPECT_GT(ink, 50);
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(label->lineHeight(), GlyphCache::LineHeight(24));
}

}  // namespace
}  // namespace engine::test
