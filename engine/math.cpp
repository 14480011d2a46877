// Transform arithmetic for object placement.
#include "engine/math.hpp"

namespace engine {

// Builds and combines affine matrices whose fourth row stays 0, 0, 0, 1. Each builder starts from
// the default identity and writes only the entries it needs. trs joins them with operator*, where
// the right operand acts first, and the transform functions apply the result to a point or a
// direction.
Mat4 Mat4::translation(const Vec3& t) {
  Mat4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Mat4 Mat4::scaling(const Vec3& s) {
  Mat4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

namespace {
Mat4 rot_x(float deg) {
  Mat4 r;
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}
Mat4 rot_y(float deg) {
  Mat4 r;
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}
// Turns x towards y: 90 degrees takes (1, 0, 0) to (0, 1, 0).
Mat4 rot_z(float deg) {
  Mat4 r;
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}
}  // namespace

Mat4 Mat4::rotation_deg(const Vec3& e) {
  if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f) return Mat4{};
  return rot_y(e.y) * rot_x(e.x) * rot_z(e.z);
}

Mat4 Mat4::trs(const Vec3& t, const Vec3& euler_deg, const Vec3& s) {
  // With t (5, 0, 0), 90 degrees about z and scale 2, (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0),
  // then (5, 2, 0).
  return translation(t) * rotation_deg(euler_deg) * scaling(s);
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float v = 0.0f;
      for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
      r.m[c][row] = v;
    }
  }
  return r;
}

Vec3 Mat4::transform_point(const Vec3& p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out column 3, so translation does not affect a direction.
Vec3 Mat4::transform_vector(const Vec3& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

}  // namespace engine
