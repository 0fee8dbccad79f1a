#include "game/board/DiagramSystem.h"

#include "game/board/Diagram.h"

Diagram* DiagramSystem::CurrentDiagram() { return _currentDiagram.get(); }

void DiagramSystem::SetDiagram(Diagram* diagram) { _currentDiagram = diagram; }

void DiagramSystem::ResetForTests() { _currentDiagram.reset(); }
