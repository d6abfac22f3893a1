/*
 * Checks the procedural meshes as geometry alone, with no runtime or backend. Solid parts go
 * through the shared surface check, other shapes are tested by extent or normals, and malformed
 * index lists must be refused on creation.
 */
#include "engine/render/Meshes.hpp"
#include "tests/engine/render/MeshSurfaceCheck.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

using namespace engine::render;
using engine::render::testing::Check;
using engine::render::testing::SurfaceCheck;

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
        // The volume is signed, so a closed mesh whose triangles all wind inwards would pass the
        // edge check but come out negative here.
        EXPECT_GT(check.Volume, 0.0);
    }
    EXPECT_NEAR(Meshes::CreateBox({1.0f, 10.0f, 1.0f})->LocalBounds().Size().y, 10.0f, 1e-4f);
    // The zig-zag is made of overlapping bars, each closed on its own: only its extent is checked.
    EXPECT_NEAR(Meshes::CreateZigZag(4, 4.0f, 0.8f)->LocalBounds().Size().x, 4.0f, 0.3f);
}

TEST(MeshesTest, PlaneFacesTheDefaultCamera) {
    const MeshPtr plane = Meshes::CreatePlane(2.0f, 3.0f);
    ASSERT_EQ(plane->TriangleCount(), 2u);
    // The default camera looks along +z, so a plane facing it has normals towards -z.
    for (const MeshVertex& v : plane->Vertices()) EXPECT_NEAR(v.Normal.z, -1.0f, 1e-5f);
}

TEST(MeshesTest, GeometryWithAnIndexOutOfRangeIsRefused) {
    std::vector<MeshVertex> vertices(3);
    // Three vertices allow indices 0 to 2, so 3 is just past the end. The next case has valid
    // indices but no whole triangle.
    EXPECT_THROW(Mesh::Create("bad", vertices, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh::Create("bad", vertices, {0, 1}), std::invalid_argument);
}
