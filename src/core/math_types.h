#pragma once

namespace pelmora {

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// Row-vector 4x4 matrix as D3DX lays it out: m[row][column], translation in row 3.
struct Matrix {
  float m[4][4] = {};
};

struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace pelmora
