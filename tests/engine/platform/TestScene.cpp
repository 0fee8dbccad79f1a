/*
 * Builds the picture and draws the frame that a renderer is compared on: opaque and half-clear
 * fills, an outline, and one texture drawn plain, tinted and flipped, turned, and clipped.
 */
#include "TestScene.h"

namespace engine::test {

Image QuadrantImage() {
  Image image(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool right = x >= 8;
      const bool bottom = y >= 8;
      Rgba8 c = !right && !bottom ? Rgba8{230, 40, 40, 255}
                : right && !bottom ? Rgba8{40, 200, 60, 255}
                : !right           ? Rgba8{40, 80, 230, 255}
                                   : Rgba8{250, 250, 250, 255};
      // The soft edge is one pixel wide and keeps its quadrant's colour, so (0, 0) is red at alpha
      // 128 while (1, 1) is red at 255.
      if (x == 0 || y == 0 || x == 15 || y == 15) c.a = 128;
      image.SetPixel(x, y, c);
    }
  }
  return image;
}

void DrawScene(Renderer2D& renderer, const Texture& quadrants) {
  renderer.Clear(Color{0.15f, 0.15f, 0.2f, 1.0f});
  renderer.FillRect({10.0f, 10.0f, 60.0f, 40.0f}, Color{1.0f, 0.8f, 0.0f, 1.0f});
  // Overlaps the opaque rectangle from x 40 to 70 and y 30 to 50, so half alpha blends over both
  // yellow and the background.
  renderer.FillRect({40.0f, 30.0f, 60.0f, 40.0f}, Color{0.0f, 0.6f, 1.0f, 0.5f});
  renderer.DrawRectOutline({110.0f, 10.0f, 40.0f, 40.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f});
  renderer.DrawTexture(quadrants, {}, {10.0f, 90.0f, 64.0f, 64.0f});
  TextureDrawOptions tinted;
  tinted.tint = Color{1.0f, 0.5f, 0.5f, 0.6f};
  tinted.flip = Flip::Horizontal;
  renderer.DrawTexture(quadrants, {}, {86.0f, 90.0f, 64.0f, 64.0f}, tinted);
  TextureDrawOptions turned;
  turned.rotation = 30.0f;
  renderer.DrawTexture(quadrants, {0, 0, 8, 8}, {20.0f, 170.0f, 48.0f, 48.0f}, turned);
  TextureDrawOptions aboutCorner;
  aboutCorner.rotation = -45.0f;
  aboutCorner.pivotX = 0.0f;
  aboutCorner.pivotY = 0.0f;
  renderer.SetClipRect({80, 160, 70, 70});
  renderer.DrawTexture(quadrants, {}, {110.0f, 170.0f, 40.0f, 40.0f}, aboutCorner);
  // The clip is the renderer's state, not an option of one draw, so it would cut later draws too.
  renderer.ClearClipRect();
}

}  // namespace engine::test
