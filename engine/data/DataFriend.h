#pragma once
// Lets the type's registration (Registration.h) reach its private members; in the class body:
//   ENGINE_DATA_FRIEND(ClassName)
#define ENGINE_DATA_FRIEND(T) friend void EngineRegisterType_##T();
