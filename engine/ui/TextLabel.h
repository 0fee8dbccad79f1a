#pragma once
// A rich-text label: DejaVu text with colour emoji inline, inline sprites from its sprite set,
// colour and bold tags, alignment and word wrapping. Characters are counted as laid out (an
// inline sprite, a space and a line break count one each, tags none), and a limit of visible
// characters reveals text one character at a time without moving what is already shown.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/platform/TextRasterizer.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TextLabel : public Graphic {
 public:
  static constexpr int kNoLimit = 99999;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // Canvas units (the font's point size at a canvas scale of 1).
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  bool bold() const { return bold_; }
  void setBold(bool bold) { bold_ = bold; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool wordWrapping() const { return wordWrapping_; }
  void setWordWrapping(bool wrap) { wordWrapping_ = wrap; }
  // False shows tags as written.
  bool richText() const { return richText_; }
  void setRichText(bool rich) { richText_ = rich; }
  SpriteSet* spriteSet() const { return spriteSet_.get(); }
  void setSpriteSet(Ref<SpriteSet> set) { spriteSet_ = std::move(set); }
  int maxVisibleCharacters() const { return maxVisibleCharacters_; }
  void setMaxVisibleCharacters(int count) { maxVisibleCharacters_ = count; }

  // Lays the current text out now, at the scale its canvas has on the current screen.
  void ForceMeshUpdate();
  // From the last layout; ForceMeshUpdate after changing the text.
  int characterCount() const { return static_cast<int>(elements_.size()); }
  int lineCount() const { return layout_.lineCount; }
  // Pixels of one line at the last layout's scale.
  int lineHeight() const { return lineHeight_; }
  const std::vector<TextElement>& characters() const { return elements_; }
  // Each laid-out character's box in pixels from the rectangle's top-left (y down).
  const std::vector<PlacedCharacter>& placedCharacters() const { return layout_.characters; }

  void Draw(const UIDrawContext& context) override;

  // Lets go of the pictures that labels destroyed before `frame` left for others: the canvas
  // renderer calls it with the current frame once the frame's labels are drawn.
  static void ForgetLeftPictures(int frame);

 protected:
  void OnObjectDestroyed() override;

 private:
  ENGINE_DATA_FRIEND(TextLabel)
  // With the text (kept apart, so that the check every frame copies no string).
  struct LayoutKey {
    int pointSize = 0;
    float width = 0, height = 0;
    bool bold = false, wrap = false, rich = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    const SpriteSet* sprites = nullptr;
    bool operator==(const LayoutKey&) const = default;
  };
  struct PictureKey {
    int layoutVersion = -1;
    int visible = 0;
    uint32_t colour = 0;
    const Renderer2D* owner = nullptr;
    bool operator==(const PictureKey&) const = default;
  };
  void LayOut(float pixelsPerUnit);
  float CurrentPixelsPerUnit() const;
  float Advance(const TextElement& e) const;
  FontStyle StyleOf(const TextElement& e) const;
  Image Compose(int visible) const;
  void BlendCharacter(Image& into, const TextElement& e, const PlacedCharacter& at, int dx, int dy) const;
  // A destroyed label's picture, left for a label of the next scene that shows the same.
  struct LeftPicture;
  static std::vector<LeftPicture>& LeftPictures();
  bool TakeLeftPicture(int visible, const Renderer2D& target);

  std::string text_;
  float fontSize_ = 36.0f;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wordWrapping_ = true;
  bool richText_ = true;
  Ref<SpriteSet> spriteSet_;
  int maxVisibleCharacters_ = kNoLimit;

  LayoutKey laidOutFor_;
  std::string laidOutText_;
  int layoutVersion_ = 0;
  int pointSize_ = 0;
  int lineHeight_ = 0;
  std::vector<TextElement> elements_;
  TextLayoutResult layout_;
  PictureKey pictureFor_;
  Color pictureColour_;  // exactly, for a label that takes the picture over
  Texture picture_;
  // The sprites the layout shows, at the size it shows them.
  struct HeldSprite {
    int index;
    int width;
    Image picture;
  };
  mutable std::vector<HeldSprite> spritePictures_;
};

}  // namespace engine
