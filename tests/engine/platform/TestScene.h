#pragma once
// One frame drawn the same way by the headless golden test and the window test.
#include "engine/platform/Image.h"
#include "engine/platform/Renderer2D.h"

namespace engine::test {

constexpr int kSceneWidth = 160;
constexpr int kSceneHeight = 240;

// A 16x16 texture: four coloured quadrants with a soft alpha edge, so tint, flip and rotation show.
Image QuadrantImage();
void DrawScene(Renderer2D& renderer, const Texture& quadrants);

}  // namespace engine::test
