/*
 * Lets gtest print the math types by value when an assertion fails or a test calls PrintToString.
 * The overloads must stay in namespace engine, next to the types, for the lookup to find them, and
 * inline because several test files include this header. Numbers use the stream's precision, six
 * significant digits by default, so two values that compare unequal can print alike.
 */
#pragma once
// Readable gtest failure output for the math types (found by argument-dependent lookup).
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

// Rows are joined on one line; the identity prints as [1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1].
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
  for (int r = 0; r < 4; ++r)
    *os << (r ? " " : "[") << m(r, 0) << " " << m(r, 1) << " " << m(r, 2) << " " << m(r, 3) << (r < 3 ? ";" : "]");
}

}  // namespace engine
