/*
 * Implements 4x4 float matrices indexed as m[row][column] and applied to column vectors, so
 * translation sits in the last column and A * B applies B first. The three point and vector
 * products differ in how much of the matrix they use: all of it with a divide by w, the top three
 * rows, or only the upper 3x3 part. The inverse and the determinant are worked out in double and
 * narrowed to float at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
  // Each column is a scaled axis after rotation. With no rotation, s = (2, 3, 4) and t = (5, 6,
  // 7), the point (1, 1, 1) maps to (7, 9, 11).
  Vector3 cx = r * Vector3(s.x, 0, 0);
  Vector3 cy = r * Vector3(0, s.y, 0);
  Vector3 cz = r * Vector3(0, 0, s.z);
  Matrix4x4 out;
  out.m = {{{cx.x, cy.x, cz.x, t.x}, {cx.y, cy.y, cz.y, t.y}, {cx.z, cy.z, cz.z, t.z}, {0, 0, 0, 1}}};
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[r][k] * o.m[k][c];
      out.m[r][c] = sum;
    }
  return out;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  float in[4] = {v.x, v.y, v.z, v.w};
  float o[4];
  for (int r = 0; r < 4; ++r) o[r] = m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2] + m[r][3] * in[3];
  return {o[0], o[1], o[2], o[3]};
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
  // The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so there the
  // test demands equal values.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(m[r][c] - o.m[r][c]) > 1e-5f) return false;
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 v = *this * Vector4(p.x, p.y, p.z, 1);
  // A w of 0 would divide by zero, so the point is then returned undivided.
  float w = v.w == 0 ? 1 : v.w;
  return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out column 3, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = m[c][r];
  return out;
}

// Gauss-Jordan in double precision with partial pivoting.
Matrix4x4 Matrix4x4::inverse() const {
  // The left half starts as this matrix and the right half as the identity; the row steps that
  // turn the left into the identity turn the right into the inverse.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    // Taking the largest entry left in the column copes with a zero on the diagonal and limits
    // rounding error.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // No usable pivot means the matrix is singular, for instance with a scale of 0 on one axis;
    // callers get the zero matrix.
    if (std::fabs(a[pivot][col]) < 1e-12) return zero;
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    double inv = 1.0 / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Kept in a variable because the loop below overwrites a[r][col] at c == col.
      double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = static_cast<float>(a[r][c + 4]);
  return out;
}

// Laplace expansion along the first row, over 3x3 minors.
float Matrix4x4::determinant() const {
  auto minor = [this](int skipCol) {
    // Lists the columns that remain: skipCol 1 gives 0, 2, 3.
    int c[3], n = 0;
    for (int i = 0; i < 4; ++i)
      if (i != skipCol) c[n++] = i;
    auto e = [&](int r, int k) { return static_cast<double>(m[r][c[k]]); };
    return e(1, 0) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1)) - e(1, 1) * (e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0)) +
           e(1, 2) * (e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0));
  };
  double det = 0;
  // Signs alternate along the row: +, -, +, -.
  for (int col = 0; col < 4; ++col) det += (col % 2 ? -1.0 : 1.0) * m[0][col] * minor(col);
  return static_cast<float>(det);
}

}  // namespace engine
