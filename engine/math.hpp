// Small value types of the engine: vectors, colours and the 4x4 transform used for world placement.
#pragma once

#include <array>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

// Colour with components in 0..1; `a` is the opacity.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

// Column-major affine transform: m[col][row]. Only what placement and hit tests need.
struct Mat4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Mat4 translation(const Vec3& t);
  static Mat4 scaling(const Vec3& s);
  // Euler angles in degrees, applied z, then x, then y (the usual order of 3-D scene editors).
  static Mat4 rotation_deg(const Vec3& euler);
  static Mat4 trs(const Vec3& t, const Vec3& euler_deg, const Vec3& s);

  Mat4 operator*(const Mat4& o) const;
  Vec3 transform_point(const Vec3& p) const;
  Vec3 transform_vector(const Vec3& v) const;
  Vec3 origin() const { return {m[3][0], m[3][1], m[3][2]}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace engine
