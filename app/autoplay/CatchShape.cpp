/*
 * Reduces a physics collider to a flat shape and answers distance questions about it. Of picks the
 * collider's kind and goes through Circle, Box or Outline, which fill in a fresh shape that the
 * queries then only read. Coordinates are relative to the object's position, so a caller subtracts
 * that position from the bubble's before asking. Outline leaves its corners counterclockwise, and
 * Overlaps relies on that order to tell inside from outside.
 */
#include "app/autoplay/CatchShape.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/runtime/Transform.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

// Positive when o, a, b turn left, negative when they turn right, near zero when they lie in line:
// (0,0), (1,0), (1,1) gives 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) noexcept {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) noexcept {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: from (0,0) to (4,0), the point (6,0) gives
    // 1.5, clamped to 1, so the distance is 2. Two equal ends would divide by zero, hence the 0.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace

CatchShape CatchShape::Circle(glm::vec2 centre, float radius) {
    CatchShape shape;
    shape._kind = Kind::Circle;
    shape._centre = centre;
    // The radius goes into both halves because OverlapsBand reads the y half for circles and boxes
    // alike.
    shape._half = {radius, radius};
    return shape;
}

CatchShape CatchShape::Box(glm::vec2 centre, glm::vec2 halfSize) {
    CatchShape shape;
    shape._kind = Kind::Box;
    shape._centre = centre;
    shape._half = halfSize;
    return shape;
}

CatchShape CatchShape::Outline(const std::vector<glm::vec2>& points) {
    // Andrew's monotone chain over a sorted copy kept in the shape's own corner array: the hull
    // of a mesh outline has few corners, the rest of its points are dropped as they are passed.
    std::vector<glm::vec2> sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Each pass adds a point at most once, so twice the count is room enough.
    std::vector<glm::vec2> hull(sorted.size() * 2 + 1);
    std::size_t k = 0;
    for (const glm::vec2 p : sorted) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 1e-6f) --k;
        hull[k++] = p;
    }
    // The way back starts at the last point but one, as the last already ends the lower chain. The
    // limit `lower` stops this pass from popping corners of that chain.
    for (std::size_t i = sorted.size() >= 2 ? sorted.size() - 1 : 0, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 1e-6f) --k;
        hull[k++] = sorted[i];
    }
    if (k > 1) --k; // the last point repeats the first
    CatchShape shape;
    shape._kind = Kind::Outline;
    // Too many corners (a rounded outline): every n-th keeps the outline within a hair of the hull.
    const std::size_t stride = (k + MaxCorners - 1) / MaxCorners;
    for (std::size_t i = 0; i < k && shape._cornerCount < MaxCorners; i += std::max<std::size_t>(1, stride))
        shape._corners[static_cast<std::size_t>(shape._cornerCount++)] = hull[i];
    return shape;
}

CatchShape CatchShape::Of(const engine::physics::Collider& collider, std::vector<glm::vec2>& scratch) {
    const glm::vec3 scale = collider.Transform().LossyScale();
    const glm::vec2 centre = glm::vec2(collider.Center()) * glm::vec2(scale);
    // A sphere takes its largest axis scale, depth included: radius 0.5 at scale (2, 1, 3) becomes
    // 1.5.
    if (const auto* sphere = dynamic_cast<const engine::physics::SphereCollider*>(&collider))
        return Circle(centre, sphere->Radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}));
    // A mirrored object has a negative scale, and abs keeps the half size positive.
    if (const auto* box = dynamic_cast<const engine::physics::BoxCollider*>(&collider))
        return Box(centre, glm::abs(glm::vec2(box->Size()) * glm::vec2(scale)) * 0.5f);
    if (const auto* mesh = dynamic_cast<const engine::physics::MeshCollider*>(&collider)) {
        scratch.clear();
        for (const glm::vec3& vertex : mesh->Vertices())
            scratch.push_back(centre + glm::vec2(vertex) * glm::vec2(scale));
        if (scratch.size() >= 3) return Outline(scratch);
    }
    // Other colliders, and meshes under three vertices, become a bare point.
    return Circle(centre, 0.0f);
}

bool CatchShape::Overlaps(glm::vec2 point, float radius) const noexcept {
    // Outline corners already contain the collider's centre, so only the other kinds are shifted.
    const glm::vec2 p = point - (_kind == Kind::Outline ? glm::vec2(0.0f) : _centre);
    switch (_kind) {
    case Kind::Circle: return glm::length(p) < _half.x + radius;
    case Kind::Box: {
        // How far the point lies beyond the box on each axis, 0 within it. With half size (2, 1),
        // the point (3, 2) gives (1, 1), so a ball of radius 1 misses the corner.
        const glm::vec2 outside = glm::max(glm::abs(p) - _half, glm::vec2(0.0f));
        return glm::dot(outside, outside) < radius * radius;
    }
    case Kind::Outline: {
        if (_cornerCount < 3) return false;
        bool inside = true;
        float nearest = 1e30f;
        for (int i = 0; i < _cornerCount; ++i) {
            const glm::vec2 a = _corners[static_cast<std::size_t>(i)];
            const glm::vec2 b = _corners[static_cast<std::size_t>((i + 1) % _cornerCount)];
            if (Cross(a, b, p) < 0.0f) inside = false;
            nearest = std::min(nearest, DistanceToSegment(p, a, b));
        }
        return inside || nearest < radius;
    }
    }
    return false;
}

bool CatchShape::OverlapsBand(glm::vec2 point, float radius) const noexcept {
    switch (_kind) {
    case Kind::Circle:
    case Kind::Box: return std::abs(point.y - _centre.y) < _half.y + radius;
    case Kind::Outline: {
        // With no corners these extremes stay crossed and the test below is false.
        float low = 1e30f, high = -1e30f;
        for (int i = 0; i < _cornerCount; ++i) {
            low = std::min(low, _corners[static_cast<std::size_t>(i)].y);
            high = std::max(high, _corners[static_cast<std::size_t>(i)].y);
        }
        return point.y > low - radius && point.y < high + radius;
    }
    }
    return false;
}

// Measured from the object's position, not the shape's own centre: a circle at (3, 4) with radius
// 1 reaches 6. FlightModel::Prepare builds its height bands from this, so too small a value would
// make flights skip real overlaps.
float CatchShape::Reach() const noexcept {
    switch (_kind) {
    case Kind::Circle: return glm::length(_centre) + _half.x;
    case Kind::Box: return glm::length(glm::abs(_centre) + _half);
    case Kind::Outline: {
        float reach = 0.0f;
        for (int i = 0; i < _cornerCount; ++i)
            reach = std::max(reach, glm::length(_corners[static_cast<std::size_t>(i)]));
        return reach;
    }
    }
    return 0.0f;
}

} // namespace app::autoplay
