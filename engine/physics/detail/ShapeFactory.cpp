/*
 * Turns a collider's description and its object's scale into Bullet shapes and world bounds.
 * MakeShape builds one convex shape, while MakePieces splits a long box into a compound of smaller
 * ones or returns null when one piece is enough. The shapes are centred on their own origin
 * without Center, which the caller adds to the transform through ScaledCenter; ShapeBounds adds it
 * in the same way, so the two must stay in step.
 */
#include "engine/physics/detail/ShapeFactory.hpp"

#include "engine/physics/detail/BulletMath.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::physics::detail {

namespace {
// Floor for sphere radii and box half extents, so that a zero size or scale still yields a shape
// with some thickness.
constexpr float kMinExtent = 1.0e-4f;
// A box this large (more pieces than this) keeps its pieces longer.
constexpr int kMaxPieces = 4096;

std::unique_ptr<btBoxShape> MakeBox(const glm::vec3& half) {
    // With a smallest half extent of 0.1 the margin below is 0.025; from 0.16 upwards it stays at
    // 0.04.
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The default margin sits inside the extents but rounds corners by 0.04; small boxes
    // need a smaller one to keep their shape.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
    return box;
}

glm::vec3 BoxHalf(const ColliderShape& shape, const glm::vec3& scale) {
    return glm::max(glm::abs(shape.Size) * glm::abs(scale) * 0.5f, glm::vec3(kMinExtent));
}

glm::vec3 AbsScale(const glm::vec3& s) {
    return glm::abs(s);
}
float MaxAbs(const glm::vec3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
} // namespace

glm::vec3 ScaledCenter(const ColliderShape& shape, const glm::vec3& scale) {
    // The sign of the scale is kept, so a mirrored object mirrors the offset too, although box
    // sizes and radii use magnitudes.
    return shape.Center * scale;
}

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale) {
    switch (shape.Kind) {
    case ShapeKind::Sphere: {
        // A sphere stays round under uneven scale: radius 0.5 with scale (1, -3, 2) gives 1.5.
        const float r = std::max(kMinExtent, std::fabs(shape.Radius) * MaxAbs(scale));
        return std::make_unique<btSphereShape>(r);
    }
    case ShapeKind::Box: return MakeBox(BoxHalf(shape, scale));
    case ShapeKind::ConvexHull: {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb does it once
        // after the loop.
        for (const glm::vec3& v : shape.Vertices) hull->addPoint(ToBt(v * scale), false);
        if (shape.Vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.0f); // the hull is the given points, not a rounded copy of them
        return hull;
    }
    }
    // Reached only for a Kind that the switch does not handle.
    return std::make_unique<btSphereShape>(kMinExtent);
}

std::unique_ptr<btCompoundShape> MakePieces(const ColliderShape& shape, const glm::vec3& scale,
                                            std::vector<std::unique_ptr<btConvexShape>>& pieces) {
    // The compound refers to its children by raw pointer, so the caller must keep this vector as
    // long as the returned shape.
    pieces.clear();
    if (shape.Kind != ShapeKind::Box) return nullptr;
    const glm::vec3 half = BoxHalf(shape, scale);
    // The counts are worked out in double: a box as large as the darkness of a far endless level
    // (1.4e6 by 2e6) asks for some 1e10 pieces of the first length, more than an int holds.
    double length = kMaxPieceLength;
    glm::dvec3 wanted{1.0};
    for (;;) {
        for (int i = 0; i < 3; ++i) wanted[i] = std::max(1.0, std::ceil(static_cast<double>(half[i]) * 2.0 / length));
        if (wanted.x * wanted.y * wanted.z <= kMaxPieces) break;
        // Doubling the length roughly halves each count above 1: a box of 40 by 40 by 5 lengths
        // wants 8000 pieces, then 20 by 20 by 3, which is 1200 and fits.
        length *= 2.0;
    }
    const glm::ivec3 count(wanted);
    // A single piece would equal the plain box, so null tells the caller to use the shape from
    // MakeShape.
    if (count == glm::ivec3(1)) return nullptr;
    const glm::vec3 piece = half / glm::vec3(count);
    auto compound = std::make_unique<btCompoundShape>(true, count.x * count.y * count.z);
    for (int x = 0; x < count.x; ++x)
        for (int y = 0; y < count.y; ++y)
            for (int z = 0; z < count.z; ++z) {
                // piece holds half extents, so neighbours lie two of them apart. For a half length
                // of 6 and a count of 3, piece is 2 and the centres are -4, 0 and 4.
                const glm::vec3 at = -half + piece * (2.0f * glm::vec3(x, y, z) + 1.0f);
                pieces.push_back(MakeBox(piece));
                btTransform local = btTransform::getIdentity();
                local.setOrigin(ToBt(at));
                compound->addChildShape(local, pieces.back().get());
            }
    return compound;
}

Aabb ShapeBounds(const ColliderShape& shape, const Pose& pose) {
    const glm::vec3 centre = pose.Position + pose.Rotation * ScaledCenter(shape, pose.Scale);
    glm::vec3 half{0.0f};
    switch (shape.Kind) {
    case ShapeKind::Sphere: half = glm::vec3(std::fabs(shape.Radius) * MaxAbs(pose.Scale)); break;
    case ShapeKind::Box: {
        const glm::vec3 local = glm::abs(shape.Size) * AbsScale(pose.Scale) * 0.5f;
        // glm matrices are indexed by column first, so r[0][i] to r[2][i] are row i. Its absolute
        // values weigh the local half extents: (2, 1, 1) turned by 90 degrees about z becomes (1,
        // 2, 1).
        const glm::mat3 r = glm::mat3_cast(pose.Rotation);
        for (int i = 0; i < 3; ++i)
            half[i] = std::fabs(r[0][i]) * local.x + std::fabs(r[1][i]) * local.y + std::fabs(r[2][i]) * local.z;
        break;
    }
    case ShapeKind::ConvexHull: {
        // Without vertices the bounds shrink to the centre point, instead of the inverted infinite
        // box the loop would leave.
        if (shape.Vertices.empty()) break;
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        for (const glm::vec3& v : shape.Vertices) {
            const glm::vec3 w = pose.Rotation * (v * pose.Scale);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        return {centre + lo, centre + hi};
    }
    }
    return {centre - half, centre + half};
}

} // namespace engine::physics::detail
