// The page's read-only view of the board, for the browser test and for anyone automating the
// page: Module.boardProbe() gives JSON with the level and step on the screen, the coins, whether
// the board can be played, the screen's size in device pixels, and where each slot and piece is, in CSS pixels from the canvas's
// top-left, with what each slot accepts and holds.
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/core/Application.h"
#include "framework/core/Wallet.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/board/Diagram.h"
#include "game/board/DiagramSystem.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiFactory.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"

namespace {

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;

struct CssMapping {
  const engine::Camera* camera = nullptr;
  double scale = 1.0;  // device pixels per CSS pixel
  int height = 0;      // device pixels
};

nlohmann::json Point(const CssMapping& map, const engine::Vector3& world) {
  const engine::Vector3 s = map.camera->WorldToScreenPoint(world);
  return {{"x", s.x / map.scale}, {"y", (map.height - s.y) / map.scale}};
}

bool Settled(const engine::Transform* t) { return t && t->localScale().x > 0.999f; }

std::string Describe() {
  nlohmann::json out;
  const GameState state = GameManager::CurrentState();
  out["level"] = LevelManager::LevelVisual();
  out["step"] = LevelManager::SubLevelVisual();
  out["coins"] = Solvane::Wallet::GetBalance("coin");
  out["playing"] = state == GameState::Playing;
  out["screen"] = {engine::Screen::width(), engine::Screen::height()};
  Diagram* board = DiagramSystem::CurrentDiagram();
  const engine::Camera* camera = engine::Camera::main();
  out["ready"] = false;
  out["solved"] = false;
  out["slots"] = nlohmann::json::array();
  out["pieces"] = nlohmann::json::array();
  if (!board || !camera) return out.dump();

  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const CssMapping map{camera, cssWidth > 0 ? engine::Screen::width() / cssWidth : 1.0, engine::Screen::height()};

  bool allAccepted = !board->Slots().empty();
  for (const auto& slot : board->Slots()) {
    if (slot == nullptr) continue;
    nlohmann::json entry = Point(map, slot->GetAnchor()->position());
    entry["name"] = slot->gameObject()->name();
    entry["accepts"] = nlohmann::json::array();
    for (const auto& expected : slot->ExpectedEmojis())
      if (expected != nullptr) entry["accepts"].push_back(expected->Name());
    const Emoji* held = slot->CurrentEmoji();
    entry["holds"] = held && held->Data() ? nlohmann::json(held->Data()->Name()) : nlohmann::json();
    allAccepted = allAccepted && held && slot->AcceptsEmoji(held);
    out["slots"].push_back(std::move(entry));
  }
  bool piecesSettled = true;
  for (const auto& piece : EmojiFactory::GetAll()) {
    if (piece == nullptr || !piece->Data()) continue;
    nlohmann::json entry = Point(map, piece->transform()->position());
    entry["emoji"] = piece->Data()->Name();
    piecesSettled = piecesSettled && !piece->IsReturning() && Settled(piece->transform());
    out["pieces"].push_back(std::move(entry));
  }
  // Playable as the player sees it: the board and the tray have finished popping in.
  out["ready"] = state == GameState::Playing && EmojiDragManager::DragEnabled() && !board->IsChecking() &&
                 Settled(board->transform()->Find("Root")) && !out["pieces"].empty() && piecesSettled;
  // Judged and found right: the celebration is under way.
  out["solved"] = allAccepted && !board->IsChecking();
  return out.dump();
}

}  // namespace

// Module.boardProbe (app/web/storage.js) reads it as text; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* emoji_puzzle_board_probe() {
  static std::string text;
  text = Describe();
  return text.c_str();
}
#endif
