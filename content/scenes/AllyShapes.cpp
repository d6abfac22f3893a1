/*
 * Builds the ally meshes from formulas instead of loaded assets. Each function in the unnamed
 * namespace returns a MeshBuilder for one solid, and the Recipes table ties it to an enumeration
 * value by position. Create runs a recipe, centres the solid and finishes a new mesh, while Mesh
 * calls Create on the first request for a shape and hands out the kept result afterwards. Name
 * reads the same table, so the names and the meshes follow one order.
 */
#include "content/scenes/AllyShapes.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/MeshBuilder.hpp"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <string>

namespace zem::quellar::content {

namespace {

using engine::render::MeshBuilder;
using model::data::EAllyShapeType;

constexpr float Pi = glm::pi<float>();

MeshBuilder Sphere() {
    return MeshBuilder::Icosphere(0.5f, 3);
}

MeshBuilder Cube() {
    return MeshBuilder::CubeGrid(
        10, [](const glm::vec3& p) { return MeshBuilder::RoundedBoxPoint(p, glm::vec3(0.42f), 0.06f); });
}

MeshBuilder RoundedCube() {
    return MeshBuilder::CubeGrid(
        12, [](const glm::vec3& p) { return MeshBuilder::RoundedBoxPoint(p, glm::vec3(0.42f), 0.16f); });
}

MeshBuilder BumpedCube() {
    return MeshBuilder::CubeGrid(16, [](const glm::vec3& p) {
        const glm::vec3 base = MeshBuilder::RoundedBoxPoint(p, glm::vec3(0.38f), 0.1f);
        // Two by two round bumps on every face, vanishing at the face's edges.
        const glm::vec3 a = glm::abs(p);
        // The largest component tells which face the point is on, and u and v are the other two.
        // For (1, 0.5, -0.5) the axis is 0 and both waves are 1, so the point moves the full 0.07
        // along +x. Where two components tie at 1, on a cube's edge, one wave is 0, so
        // neighbouring faces meet without a gap whichever axis is picked.
        const int axis = (a.x >= a.y && a.x >= a.z) ? 0 : (a.y >= a.z ? 1 : 2);
        const float u = p[(axis + 1) % 3], v = p[(axis + 2) % 3];
        auto wave = [](float x) { return 0.5f - 0.5f * std::cos(2.0f * Pi * x); };
        const float bump = 0.07f * wave(u) * wave(v);
        glm::vec3 out(0.0f);
        out[axis] = p[axis] > 0.0f ? 1.0f : -1.0f;
        return base + out * bump;
    });
}

MeshBuilder Triangle() {
    return MeshBuilder::Slab(MeshBuilder::PolygonOutline(3, 0.55f, 0.0f, 8, 0, 0.0f), 0.4f, 0.1f, 0.12f);
}

MeshBuilder BumpedTriangle() {
    return MeshBuilder::Slab(MeshBuilder::PolygonOutline(3, 0.5f, 0.0f, 24, 2, 0.07f), 0.4f, 0.1f, 0.12f);
}

MeshBuilder Star() {
    return MeshBuilder::Slab(MeshBuilder::PolygonOutline(5, 0.55f, 0.24f, 4, 0, 0.0f), 0.4f, 0.1f, 0.14f);
}

MeshBuilder Pentagon() {
    return MeshBuilder::Slab(MeshBuilder::PolygonOutline(5, 0.5f, 0.0f, 6, 0, 0.0f), 0.4f, 0.1f, 0.1f);
}

MeshBuilder PentagonBumped() {
    return MeshBuilder::Slab(MeshBuilder::PolygonOutline(5, 0.46f, 0.0f, 18, 2, 0.06f), 0.4f, 0.1f, 0.1f);
}

MeshBuilder HexagonCrystal() {
    // A hexagonal column with pointed ends, standing up.
    MeshBuilder b = MeshBuilder::Extrude(MeshBuilder::PolygonOutline(6, 0.3f, 0.0f, 2, 0, 0.0f, 0.0f),
                                         {{1.0f, -0.3f}, {1.0f, 0.3f}}, -0.55f, 0.55f);
    b.StandUp();
    return b;
}

MeshBuilder CubeCorned() {
    return MeshBuilder::CubeGrid(12, [](const glm::vec3& p) {
        glm::vec3 q = MeshBuilder::RoundedBoxPoint(p, glm::vec3(0.4f), 0.04f);
        // Cut every corner: points past the plane |x| + |y| + |z| = limit move back onto it
        // along the corner's diagonal.
        const float limit = 0.95f;
        const glm::vec3 s = glm::sign(q);
        // The corner (0.4, 0.4, 0.4) sums to 1.2, an excess of 0.25, so each component gives up
        // about 0.083 and the sum becomes 0.95. A point such as (0.4, 0.4, 0.1) sums to 0.9 and
        // stays where it is.
        const float excess = glm::dot(glm::abs(q), glm::vec3(1.0f)) - limit;
        if (excess > 0.0f) q -= s * (excess / 3.0f);
        return q;
    });
}

MeshBuilder Cylinder() {
    MeshBuilder b = MeshBuilder::Slab(MeshBuilder::PolygonOutline(32, 0.42f, 0.0f, 1, 0, 0.0f), 0.9f, 0.1f, 0.2f);
    b.StandUp();
    return b;
}

// Build is a plain function pointer, which lets the table be constexpr, and Name views a string
// literal, so it stays valid for the whole program.
struct Recipe {
    std::string_view Name;
    MeshBuilder (*Build)();
};

// Indexed by EAllyShapeType's value.
constexpr Recipe Recipes[] = {
    {"Sphere", Sphere},
    {"Cube", Cube},
    {"RoundedCube", RoundedCube},
    {"BumpedCube", BumpedCube},
    {"Triangle", Triangle},
    {"BumpedTriangle", BumpedTriangle},
    {"Star", Star},
    {"Pentagon", Pentagon},
    {"PentagonBumped", PentagonBumped},
    {"HexagonCrystal", HexagonCrystal},
    {"CubeCorned", CubeCorned},
    {"Cylinder", Cylinder},
};
constexpr std::size_t RecipeCount = std::size(Recipes);
static_assert(RecipeCount == static_cast<std::size_t>(model::data::EAllyShapeTypeCount),
              "one ally shape recipe per EAllyShapeType value");
// The two checks compare the table's length and the last value only. Rows swapped in the middle
// would still compile, so a new shape's row must be placed at its enumerator's position by hand.
static_assert(static_cast<std::size_t>(EAllyShapeType::Cylinder) + 1 == RecipeCount,
              "EAllyShapeType's last value closes the recipe table");

const Recipe* RecipeOf(EAllyShapeType shape) {
    // A negative value turns into a very large index here, so the single comparison below rejects
    // values off either end.
    const auto index = static_cast<std::size_t>(shape);
    if (index < RecipeCount) return &Recipes[index];
    engine::Log::Error("AllyShapes: no shape with value {0}", static_cast<int>(shape));
    return nullptr;
}

} // namespace

// An unknown value is answered without an error line, unlike in Create and Mesh, which go through
// RecipeOf.
std::string_view AllyShapes::Name(EAllyShapeType shape) {
    const auto index = static_cast<std::size_t>(shape);
    return index < RecipeCount ? Recipes[index].Name : std::string_view("Unknown");
}

engine::render::MeshPtr AllyShapes::Create(EAllyShapeType shape) {
    const Recipe* recipe = RecipeOf(shape);
    if (recipe == nullptr) return nullptr;
    MeshBuilder b = recipe->Build();
    // The middle of an outline need not be the middle of its bounding box: a triangle reaches
    // further towards its tip than towards its base. This step must come before Finish makes the
    // mesh.
    b.CenterOnBounds();
    return b.Finish(std::string(recipe->Name));
}

engine::render::MeshPtr AllyShapes::Mesh(EAllyShapeType shape) {
    // The entries start out null and are filled without a lock, so calls must not overlap between
    // threads. The array keeps its pointers until the program ends.
    static std::array<engine::render::MeshPtr, RecipeCount> shapes;
    // The value is checked before it is used as an index. Create checks again because it can also
    // be called directly.
    if (RecipeOf(shape) == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(shape);
    if (!shapes[index]) shapes[index] = Create(shape);
    return shapes[index];
}

} // namespace zem::quellar::content
