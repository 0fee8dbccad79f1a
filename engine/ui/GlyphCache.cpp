/*
 * Measures and draws characters on first request and answers repeats from two maps keyed by text,
 * point size and style. The rasterizer is also made on first use, and Clear drops it with both
 * maps, after which the next request starts afresh.
 */
#include "engine/ui/GlyphCache.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"

namespace engine {

GlyphCache::State& GlyphCache::S() {
  static State state;
  return state;
}

TextRasterizer& GlyphCache::Text() {
  State& s = S();
  if (!s.text) s.text = std::make_unique<TextRasterizer>();
  // The flag outlives Clear, so a rasterizer made again later does not register the hook twice.
  if (!s.shutdownHook) {
    s.shutdownHook = true;
    Engine::AddShutdownHook(&GlyphCache::Clear);
  }
  return *s.text;
}

int GlyphCache::Advance(const std::string& character, int pointSize, FontStyle style) {
  Key key{character, pointSize, style};
  auto& advances = S().advances;
  if (auto it = advances.find(key); it != advances.end()) return it->second;
  const int width = Text().MeasureText(character, pointSize, style).width;
  advances.emplace(std::move(key), width);
  return width;
}

int GlyphCache::EmojiAdvance(const std::string& emoji, int pointSize, FontStyle style) {
  return Render(emoji, pointSize, style).Width();
}

const Image& GlyphCache::Render(const std::string& character, int pointSize, FontStyle style) {
  Key key{character, pointSize, style};
  auto& images = S().images;
  if (auto it = images.find(key); it != images.end()) return it->second;
  Image image = Text().RenderText(character, pointSize, Color::white, style);
  // Map entries stay in place as others are added, so the returned reference holds until Clear.
  return images.emplace(std::move(key), std::move(image)).first->second;
}

int GlyphCache::LineHeight(int pointSize) { return Text().LineHeight(pointSize); }

void GlyphCache::Clear() {
  State& s = S();
  s.advances.clear();
  s.images.clear();
  s.text.reset();
}

ENGINE_STATIC_RESET(GlyphCache, &GlyphCache::Clear)

}  // namespace engine
