// Rich text from the fuzzer in a label on a headless canvas: parsed, laid out and drawn. The first
// bytes choose the label's settings (rich text, wrapping, bold, alignment, size, width, visible
// limit); the rest is the text. Every text gives one laid-out place per character and draws.
#include <cmath>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

// LLVMFuzzerInitialize builds these once and every input reuses them, so the label still holds the
// last input's settings until LLVMFuzzerTestOneInput overwrites each one.
std::unique_ptr<HeadlessPlatform> platform;
std::shared_ptr<SpriteSet> sprites;
std::shared_ptr<Sprite> icon;
TextLabel* label = nullptr;

// A few sizes only, so the glyph cache stays as small as a real game's.
constexpr float kFontSizes[] = {1, 12, 36, 80, 150, 400};
constexpr float kWidths[] = {0, 10, 120, 500, 1000, 5000};
// Zero, the no-limit constant and a negative value sit beside ordinary limits. A settings byte
// picks by remainder: 13 % 7 = 6 gives -5.
constexpr int kLimits[] = {0, 1, 3, 10, 100, TextLabel::kNoLimit, -5};

// Steps from lead byte to lead byte and checks the structure: the length each lead byte announces
// and the continuation bytes after it. An empty string passes.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length check comes before the inner loop, which would otherwise read past the end of a
    // cut-off character.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  platform = std::make_unique<HeadlessPlatform>();
  PlatformConfig config;
  config.width = 270;
  config.height = 480;
  config.preferenceFolder = fuzz::ScratchDir();
  fuzz::Expect(platform->Init(config), "the headless platform starts");
  // Screen and Input get the same size as the platform's configuration, so all three agree.
  Screen::SetSize(270, 480);
  Input::SetScreenHeight(480);
  GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* labelObject = GameObject::Create<RectTransform>("Label");
  auto* rt = static_cast<RectTransform*>(labelObject->transform());
  rt->SetParent(canvasObject->transform(), false);
  rt->setSizeDelta({1000, 120});
  label = labelObject->AddComponent<TextLabel>();
  Image pixels(32, 32, Rgba8{40, 190, 90, 255});
  icon = Sprite::Create(std::move(pixels), "icon");
  sprites = MakeObject<SpriteSet>();
  sprites->Add(Ref<Sprite>(icon.get()));
  label->setSpriteSet(Ref<SpriteSet>(sprites.get()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four bytes are settings, so an input of exactly four still runs, with an empty text.
  if (size < 4) return 0;
  const uint8_t flags = data[0];
  const bool rich = flags & 1;
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);

  // Parsing here with the same text and flag gives a count to hold the label's own result against
  // further down.
  const auto elements = RichTextParser::Parse(text, rich);
  for (const TextElement& e : elements) {
    if (e.kind == TextElementKind::Sprite) {
      fuzz::Expect(rich && e.text.empty(), "inline sprites only in rich text, and without text");
    } else {
      fuzz::Expect(!e.text.empty() && IsUtf8(e.text), "every character is UTF-8 text");
    }
  }

  label->setText(text);
  label->setRichText(rich);
  label->setWordWrapping(flags & 2);
  label->setBold(flags & 4);
  // The five high bits give 0 to 31, folded onto nine anchors. Flags 83 means rich, wrapped, not
  // bold, and 83 >> 3 = 10, 10 % 9 = 1.
  label->setAlignment(static_cast<TextAnchor>((flags >> 3) % 9));
  label->setFontSize(kFontSizes[data[1] % std::size(kFontSizes)]);
  label->setMaxVisibleCharacters(kLimits[data[2] % std::size(kLimits)]);
  static_cast<RectTransform*>(label->transform())->setSizeDelta({kWidths[data[3] % std::size(kWidths)], 120});
  // The layout is forced after the last setting and before the counts and places are read, so they
  // belong to this input.
  label->ForceMeshUpdate();
  fuzz::Expect(label->characterCount() == static_cast<int>(elements.size()), "the label counts what the parser found");
  fuzz::Expect(label->placedCharacters().size() == elements.size(), "every character has a place");
  // This holds for an empty text too.
  fuzz::Expect(label->lineCount() >= 1, "a label has a line");
  for (const PlacedCharacter& c : label->placedCharacters())
    fuzz::Expect(std::isfinite(c.x) && std::isfinite(c.y) && c.width >= 0 && c.line >= 0 && c.line < label->lineCount(),
                 "each place is on a line of the label");
  CanvasRenderer::Draw(platform->Renderer());
  return 0;
}
