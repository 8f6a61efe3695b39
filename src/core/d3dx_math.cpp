/*
 * Builds and combines 4x4 matrices and transforms vectors with them, without any shared state.
 * Vectors are rows multiplied from the left, so in a product the left matrix acts first and a
 * translation sits in row 3. The builders fill in only some elements and rely on a new Matrix
 * being all zeros. Angles are in radians.
 */
#include "core/d3dx_math.h"

#include <cmath>
#include <utility>

namespace pelmora {

Matrix MatrixIdentity() {
  Matrix r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix r = MatrixIdentity();
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix MatrixScaling(float x, float y, float z) {
  Matrix r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  r.m[3][3] = 1.0f;
  return r;
}

// A positive angle turns +y towards +z: at a quarter turn (0, 1, 0) becomes (0, 0, 1).
Matrix MatrixRotationX(float angle) {
  Matrix r = MatrixIdentity();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

// A positive angle turns +z towards +x, which is why the minus sign sits in row 0 here.
Matrix MatrixRotationY(float angle) {
  Matrix r = MatrixIdentity();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

// A positive angle turns +x towards +y.
Matrix MatrixRotationZ(float angle) {
  Matrix r = MatrixIdentity();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// The camera's axes go into the columns, which undoes its rotation, and the dot products in row 3
// move the eye to the origin. If up is parallel to the view direction, or eye equals at, the cross
// product is zero and so is the x axis, which leaves the matrix singular.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  const Vector3 zAxis = Vec3Normalize(Vec3Subtract(at, eye));
  const Vector3 xAxis = Vec3Normalize(Vec3Cross(up, zAxis));
  // Needs no normalising: it is the cross product of two perpendicular unit vectors.
  const Vector3 yAxis = Vec3Cross(zAxis, xAxis);
  Matrix r;
  r.m[0][0] = xAxis.x;
  r.m[1][0] = xAxis.y;
  r.m[2][0] = xAxis.z;
  r.m[0][1] = yAxis.x;
  r.m[1][1] = yAxis.y;
  r.m[2][1] = yAxis.z;
  r.m[0][2] = zAxis.x;
  r.m[1][2] = zAxis.y;
  r.m[2][2] = zAxis.z;
  r.m[3][0] = -Vec3Dot(xAxis, eye);
  r.m[3][1] = -Vec3Dot(yAxis, eye);
  r.m[3][2] = -Vec3Dot(zAxis, eye);
  r.m[3][3] = 1.0f;
  return r;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  Matrix r;
  r.m[0][0] = yScale / aspect;
  r.m[1][1] = yScale;
  // Depth runs from 0 at zNear to 1 at zFar after the division by w, which m[2][3] sets to the
  // view z. With 1 and 101 the terms are 1.01 and -1.01: z = 1 gives 0 / 1, and z = 101 gives 101
  // / 101. The two distances must differ.
  r.m[2][2] = zFar / (zFar - zNear);
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  return r;
}

Matrix MatrixPerspectiveLH(float width, float height, float zNear, float zFar) {
  Matrix r;
  // Width and height are measured at the near plane: x = width / 2 at z = zNear lands on 1.
  r.m[0][0] = 2.0f * zNear / width;
  r.m[1][1] = 2.0f * zNear / height;
  r.m[2][2] = zFar / (zFar - zNear);
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  return r;
}

Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  return MatrixMultiply(MatrixMultiply(MatrixRotationZ(roll), MatrixRotationX(pitch)),
                        MatrixRotationY(yaw));
}

bool MatrixInverse(const Matrix& m, Matrix& out) {
  // Gauss-Jordan elimination with partial pivoting, in double precision.
  double a[4][8];
  // The left half holds the matrix and the right half the identity. The row steps that turn the
  // left into the identity turn the right into the inverse.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m.m[i][j];
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest remaining entry avoids dividing by a zero on the diagonal and limits
    // rounding errors.
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    // Only an exact zero counts as singular; a nearly singular matrix still returns true, with
    // very large elements.
    if (a[pivot][col] == 0.0) {
      out = MatrixIdentity();
      return false;
    }
    if (pivot != col) std::swap(a[pivot], a[col]);
    const double inv = 1.0 / a[col][col];
    for (double& value : a[col]) value *= inv;
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      // Copied first, because the loop below changes a[row][col] itself.
      const double factor = a[row][col];
      for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[col][k];
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
  }
  return true;
}

Vector3 Vec3Subtract(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Vec3Add(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Vec3Scale(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float Vec3Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Vec3Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Vec3Normalize(const Vector3& v) {
  const float length = std::sqrt(Vec3Dot(v, v));
  if (length == 0.0f) return {};
  return Vec3Scale(v, 1.0f / length);
}

Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m) {
  const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
  const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  // With no w to divide by, the undivided coordinates are returned.
  if (w == 0.0f) return {x, y, z};
  return {x / w, y / w, z / w};
}

// Row 3 is left out, so translation has no effect. The result is not normalised, so a scaling
// matrix changes its length.
Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

Vector4 Vec4Transform(const Vector4& v, const Matrix& m) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int j = 0; j < 4; ++j) {
    out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
  }
  return {out[0], out[1], out[2], out[3]};
}

}  // namespace pelmora
