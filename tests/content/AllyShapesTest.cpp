/*
 * Walks through the ally shapes by number and puts each mesh through the same surface and size
 * checks, then checks how meshes are shared and what a number past the last shape gives. The loop
 * relies on the shape values running from 0 to EAllyShapeTypeCount - 1 without gaps.
 */
#include "content/scenes/AllyShapes.hpp"
#include "tests/engine/render/MeshSurfaceCheck.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <string>

namespace zem::quellar::content {
namespace {

using model::data::EAllyShapeType;

TEST(AllyShapesTest, EveryShapeIsAClosedOutwardSolidAboutOneUnitAcrossNamedAfterItsValue) {
    for (int32_t i = 0; i < model::data::EAllyShapeTypeCount; ++i) {
        const auto shape = static_cast<EAllyShapeType>(i);
        SCOPED_TRACE(std::string(AllyShapes::Name(shape)));
        const engine::render::MeshPtr mesh = AllyShapes::Mesh(shape);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Name(), AllyShapes::Name(shape));
        EXPECT_GT(mesh->TriangleCount(), 20u);
        const engine::render::testing::SurfaceCheck check = engine::render::testing::Check(*mesh);
        EXPECT_EQ(check.OpenOrInconsistentEdges, 0);
        EXPECT_EQ(check.DegenerateTriangles, 0);
        EXPECT_EQ(check.BadNormals, 0);
        EXPECT_GT(check.Volume, 0.02); // positive: the faces wind outwards
        const glm::vec3 size = mesh->LocalBounds().Size();
        // Only the larger of width and height has a lower limit, so a shape may be thin in z; the
        // upper limit below holds for all three axes.
        EXPECT_GT(std::max(size.x, size.y), 0.7f);
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.3f);
        EXPECT_LT(glm::length(mesh->LocalBounds().Center), 0.1f);
    }
    EXPECT_EQ(AllyShapes::Name(EAllyShapeType::HexagonCrystal), "HexagonCrystal");
}

TEST(AllyShapesTest, AMeshIsSharedPerShapeAndAValueOutsideTheEnumerationHasNone) {
    EXPECT_EQ(AllyShapes::Mesh(EAllyShapeType::Star), AllyShapes::Mesh(EAllyShapeType::Star));
    // Compares pointers: Create makes a mesh of its own, while Mesh gives the same one again.
    EXPECT_NE(AllyShapes::Create(EAllyShapeType::Star), AllyShapes::Mesh(EAllyShapeType::Star));
    const auto outside = static_cast<EAllyShapeType>(model::data::EAllyShapeTypeCount);
    EXPECT_EQ(AllyShapes::Mesh(outside), nullptr);
    EXPECT_EQ(AllyShapes::Name(outside), "Unknown");
}

} // namespace
} // namespace zem::quellar::content
