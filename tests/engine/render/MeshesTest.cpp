#include "engine/render/Meshes.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

using namespace engine::render;

namespace {

// Vertices that share a position (split for texture seams or separate parts) count as one
// point of the surface.
std::vector<std::uint32_t> WeldByPosition(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, std::uint32_t> ids;
    std::vector<std::uint32_t> weld;
    for (const MeshVertex& v : mesh.Vertices()) {
        const auto key = std::make_tuple(std::lround(v.Position.x * 1e5), std::lround(v.Position.y * 1e5),
                                         std::lround(v.Position.z * 1e5));
        weld.push_back(ids.emplace(key, static_cast<std::uint32_t>(ids.size())).first->second);
    }
    return weld;
}

struct SurfaceCheck {
    int OpenOrInconsistentEdges = 0;
    int DegenerateTriangles = 0;
    int BadNormals = 0;
    double Volume = 0.0;
};

SurfaceCheck Check(const Mesh& mesh) {
    SurfaceCheck check;
    const auto weld = WeldByPosition(mesh);
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = v[idx[t]].Position, b = v[idx[t + 1]].Position, c = v[idx[t + 2]].Position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) ++check.DegenerateTriangles;
        check.Volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3 n = v[idx[t + k]].Normal;
            if (std::abs(glm::length(n) - 1.0f) > 1e-3f || glm::dot(n, face) <= 0.0f) ++check.BadNormals;
            ++directed[{weld[idx[t + k]], weld[idx[t + (k + 1) % 3]]}];
        }
    }
    // Closed and consistently wound: every directed edge once, and its reverse once.
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++check.OpenOrInconsistentEdges;
    }
    return check;
}

} // namespace

TEST(MeshesTest, EveryAllyShapeIsAClosedOutwardSolidAboutOneUnitAcross) {
    for (int i = 0; i < ShapeKindCount; ++i) {
        const auto kind = static_cast<ShapeKind>(i);
        SCOPED_TRACE(std::string(Meshes::ShapeName(kind)));
        const MeshPtr mesh = Meshes::Shape(kind);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->TriangleCount(), 20u);
        const SurfaceCheck check = Check(*mesh);
        EXPECT_EQ(check.OpenOrInconsistentEdges, 0);
        EXPECT_EQ(check.DegenerateTriangles, 0);
        EXPECT_EQ(check.BadNormals, 0);
        EXPECT_GT(check.Volume, 0.02);  // positive: the faces wind outwards
        const glm::vec3 size = mesh->LocalBounds().Size();
        EXPECT_GT(std::max(size.x, size.y), 0.7f);
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.3f);
        EXPECT_LT(glm::length(mesh->LocalBounds().Center), 0.1f);
    }
}

TEST(MeshesTest, ShapeIsSharedPerKindAndRefusesUnknownValues) {
    EXPECT_EQ(Meshes::Shape(ShapeKind::Star), Meshes::Shape(ShapeKind::Star));
    EXPECT_NE(Meshes::CreateShape(ShapeKind::Star), Meshes::Shape(ShapeKind::Star));
    EXPECT_EQ(Meshes::Shape(static_cast<ShapeKind>(12)), nullptr);
}

TEST(MeshesTest, LevelPartsAreClosedSolids) {
    const std::vector<std::pair<const char*, MeshPtr>> parts = {
        {"sphere", Meshes::CreateSphere(2.0f, 2)},
        {"box", Meshes::CreateBox({1.0f, 10.0f, 1.0f})},
        {"arrow", Meshes::CreateArrow(2.0f, 1.0f, 0.3f)},
    };
    for (const auto& [name, mesh] : parts) {
        SCOPED_TRACE(name);
        const SurfaceCheck check = Check(*mesh);
        EXPECT_EQ(check.OpenOrInconsistentEdges, 0);
        EXPECT_EQ(check.DegenerateTriangles, 0);
        EXPECT_GT(check.Volume, 0.0);
    }
    EXPECT_NEAR(Meshes::CreateBox({1.0f, 10.0f, 1.0f})->LocalBounds().Size().y, 10.0f, 1e-4f);
    // The zig-zag is made of overlapping bars, each closed on its own: only its extent is checked.
    EXPECT_NEAR(Meshes::CreateZigZag(4, 4.0f, 0.8f)->LocalBounds().Size().x, 4.0f, 0.3f);
}

TEST(MeshesTest, PlaneFacesTheDefaultCamera) {
    const MeshPtr plane = Meshes::CreatePlane(2.0f, 3.0f);
    ASSERT_EQ(plane->TriangleCount(), 2u);
    for (const MeshVertex& v : plane->Vertices()) EXPECT_NEAR(v.Normal.z, -1.0f, 1e-5f);
}

TEST(MeshesTest, GeometryWithAnIndexOutOfRangeIsRefused) {
    std::vector<MeshVertex> vertices(3);
    EXPECT_THROW(Mesh::Create("bad", vertices, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh::Create("bad", vertices, {0, 1}), std::invalid_argument);
}
