// Dirty rectangles: the quads of two frames matched by the component that drew them, the changed ones'
// old and new places gathered into a few disjoint rectangles.
#include "engine/render/dirty_rects.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

}  // namespace

SDL_Rect DirtyTracker::hidden_part_removed(SDL_Rect b, const SDL_Rect& clip, const std::vector<Quad>& now,
                                           std::uint32_t index, bool in_now) const {
  // What lies outside the canvas is never drawn; a picture reaching far past it (a scrolling strip)
  // is cut to the canvas first so that covers across the canvas can cut it further.
  SDL_Rect inside;
  if (SDL_IntersectRect(&b, &clip, &inside) != SDL_TRUE) return {0, 0, 0, 0};
  b = inside;
  // Only a cover spanning the whole width or height of what is left cuts it, so it stays one rectangle.
  for (int pass = 0; pass < 3; ++pass) {
    bool cut = false;
    for (const Occluder& o : occluders_) {
      if ((in_now ? o.now_index : o.before_index) <= index) continue;  // behind the changed quad
      for (const SDL_Rect& c : now[o.now_index].cover) {
        if (c.w <= 0 || c.h <= 0 || b.w <= 0 || b.h <= 0 || !overlaps(c, b)) continue;
        if (c.x <= b.x && c.x + c.w >= b.x + b.w) {
          if (c.y <= b.y) {
            const int bottom = b.y + b.h;
            b.y = std::min(bottom, c.y + c.h);
            b.h = bottom - b.y;
            cut = true;
          } else if (c.y + c.h >= b.y + b.h) {
            b.h = c.y - b.y;
            cut = true;
          }
        } else if (c.y <= b.y && c.y + c.h >= b.y + b.h) {
          if (c.x <= b.x) {
            const int right = b.x + b.w;
            b.x = std::min(right, c.x + c.w);
            b.w = right - b.x;
            cut = true;
          } else if (c.x + c.w >= b.x + b.w) {
            b.w = c.x - b.x;
            cut = true;
          }
        }
      }
    }
    if (!cut) break;
  }
  return b;
}

SDL_Rect quad_bounds(const SDL_Vertex (&v)[4]) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const SDL_Vertex& p : v) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
  }
  // Two pixels of margin: SDL truncates float rectangles toward zero and rounds triangle corners.
  const int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
  const int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

void DirtyTracker::add(const SDL_Rect& r, const SDL_Rect& clip) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Rect c;
  if (SDL_IntersectRect(&r, &clip, &c) == SDL_TRUE) rects_.push_back(c);
}

void DirtyTracker::merge() {
  // Overlapping rectangles become one (a pixel must be drawn once a frame, not once per rectangle,
  // or blended quads over it would blend twice), then the cheapest pairs until few are left.
  bool again = true;
  while (again) {
    again = false;
    for (std::size_t i = 0; i < rects_.size() && !again; ++i) {
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        if (overlaps(rects_[i], rects_[j])) {
          rects_[i] = unite(rects_[i], rects_[j]);
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
          break;
        }
      }
    }
    if (!again && rects_.size() > kMaxRects) {
      std::size_t bi = 0, bj = 1;
      long long best = -1;
      for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
          const long long grow = area(unite(rects_[i], rects_[j])) - area(rects_[i]) - area(rects_[j]);
          if (best < 0 || grow < best) {
            best = grow;
            bi = i;
            bj = j;
          }
        }
      }
      rects_[bi] = unite(rects_[bi], rects_[bj]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
      again = true;
    }
  }
}

bool DirtyTracker::compute(const std::vector<Quad>& before, const std::vector<Quad>& now,
                           const std::unordered_set<SDL_Texture*>& retired, const SDL_Rect& clip,
                           std::vector<SDL_Rect>& out) {
  rects_.clear();
  index_.clear();
  used_.assign(before.size(), 0);
  for (std::uint32_t j = 0; j < before.size(); ++j) index_.emplace(before[j].key, j);
  // A quad stays when the same component drew the same pixels and it is still in the same order
  // among the quads that stay (a pair swapped in depth changes the pixels where they overlap).
  long long last_kept = -1;
  kept_.assign(now.size(), -1);
  for (std::uint32_t i = 0; i < now.size(); ++i) {
    const Quad& q = now[i];
    auto it = index_.find(q.key);
    if (it == index_.end()) continue;
    const std::uint32_t j = it->second;
    const Quad& old = before[j];
    if (used_[j] == 0 && static_cast<long long>(j) > last_kept && same_pixels(old, q) &&
        (old.tex == nullptr || retired.count(old.tex) == 0)) {
      used_[j] = 1;
      last_kept = j;
      kept_[i] = static_cast<int>(j);
    }
  }
  // Quads that stay and paint large opaque areas hide changes behind them.
  occluders_.clear();
  for (std::uint32_t i = 0; i < now.size(); ++i) {
    if (kept_[i] < 0) continue;
    long long covered = 0;
    for (const SDL_Rect& c : now[i].cover) covered += area(c);
    if (covered >= 4096) occluders_.push_back({i, static_cast<std::uint32_t>(kept_[i])});
  }
  for (std::uint32_t i = 0; i < now.size(); ++i) {
    if (kept_[i] < 0) add(hidden_part_removed(now[i].bounds, clip, now, i, true), clip);
  }
  for (std::uint32_t j = 0; j < before.size(); ++j) {
    if (used_[j] == 0) add(hidden_part_removed(before[j].bounds, clip, now, j, false), clip);
  }
  if (rects_.empty()) {
    out.clear();
    return true;
  }
  merge();
  // A quad that is not exact under a clip and reaches into a redrawn rectangle is redrawn whole.
  bool grew = true;
  while (grew) {
    grew = false;
    for (const Quad& q : now) {
      if (q.clip_exact) continue;
      SDL_Rect b;
      if (SDL_IntersectRect(&q.bounds, &clip, &b) != SDL_TRUE) continue;
      for (SDL_Rect& r : rects_) {
        if (overlaps(r, b) && !contains(r, b)) {
          r = unite(r, b);
          grew = true;
        }
      }
    }
    if (grew) merge();
  }
  long long total = 0;
  for (const SDL_Rect& r : rects_) total += area(r);
  if (static_cast<double>(total) > kFullShare * static_cast<double>(area(clip))) return false;
  out = rects_;
  return true;
}

}  // namespace engine
