/*
 * Keeps one static handle, which Diagram::Awake overwrites and which does not keep the board
 * alive.
 */
#include "game/board/DiagramSystem.h"

#include "engine/core/StaticState.h"
#include "game/board/Diagram.h"

Diagram* DiagramSystem::CurrentDiagram() { return _currentDiagram.get(); }

void DiagramSystem::SetDiagram(Diagram* diagram) { _currentDiagram = diagram; }

void DiagramSystem::ResetForTests() { _currentDiagram.reset(); }

ENGINE_STATIC_RESET(DiagramSystem, &DiagramSystem::ResetForTests)
