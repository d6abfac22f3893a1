#include "engine/render/Meshes.hpp"

#include "engine/base/Log.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::render {

namespace {

constexpr float Pi = glm::pi<float>();

struct Builder {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    std::uint32_t Add(const glm::vec3& p, const glm::vec2& uv = glm::vec2(0.0f)) {
        Vertices.push_back({p, glm::vec3(0.0f), uv});
        return static_cast<std::uint32_t>(Vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { Indices.insert(Indices.end(), {a, b, c}); }
    // Quad a-b-c-d, counter-clockwise seen from outside.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Append(const Builder& other, const glm::mat4& placement) {
        const auto base = static_cast<std::uint32_t>(Vertices.size());
        for (const MeshVertex& v : other.Vertices)
            Vertices.push_back({glm::vec3(placement * glm::vec4(v.Position, 1.0f)), glm::vec3(0.0f), v.Uv});
        for (const std::uint32_t i : other.Indices) Indices.push_back(base + i);
    }
    void Transform(const std::function<glm::vec3(const glm::vec3&)>& f) {
        for (MeshVertex& v : Vertices) v.Position = f(v.Position);
    }
    MeshPtr Finish(std::string name) {
        // Planar texture coordinates from the front view, for materials that sample a texture.
        for (MeshVertex& v : Vertices)
            if (v.Uv == glm::vec2(0.0f)) v.Uv = glm::vec2(v.Position.x + 0.5f, v.Position.y + 0.5f);
        auto mesh = Mesh::Create(std::move(name), std::move(Vertices), std::move(Indices));
        mesh->RecalculateNormals();
        return mesh;
    }
};

// ---------------------------------------------------------------- icosphere

Builder Icosphere(float radius, int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                     {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
        {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (glm::vec3& p : points) p = glm::normalize(p);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            const auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            const auto index = static_cast<std::uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            const std::uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    Builder b;
    for (const glm::vec3& p : points) b.Add(p * radius);
    for (const auto& f : faces) b.Triangle(f[0], f[1], f[2]);
    return b;
}

// ---------------------------------------------------------------- cube grids

// The surface of the cube [-1, 1]^3 as a welded grid of n x n cells per face, with grid lines
// crowded towards the edges (where bevels bend), then mapped point by point.
Builder CubeGrid(int n, const std::function<glm::vec3(const glm::vec3&)>& map) {
    Builder b;
    std::map<std::tuple<int, int, int>, std::uint32_t> welded;
    auto coordinate = [n](int i) { return std::sin((static_cast<float>(i) / static_cast<float>(n) * 2.0f - 1.0f) * Pi * 0.5f); };
    auto vertex = [&](int x, int y, int z) {
        const auto key = std::make_tuple(x, y, z);
        auto it = welded.find(key);
        if (it != welded.end()) return it->second;
        const std::uint32_t index = b.Add(map({coordinate(x), coordinate(y), coordinate(z)}));
        welded.emplace(key, index);
        return index;
    };
    // Each face: the fixed axis and its side, and two in-plane axes u, v with u x v = outward.
    struct Face {
        int Axis, Side, U, V;
    };
    const Face faces[6] = {{0, n, 1, 2}, {0, 0, 2, 1}, {1, n, 2, 0}, {1, 0, 0, 2}, {2, n, 0, 1}, {2, 0, 1, 0}};
    for (const Face& f : faces) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                auto at = [&](int du, int dv) {
                    int c[3];
                    c[f.Axis] = f.Side;
                    c[f.U] = i + du;
                    c[f.V] = j + dv;
                    return vertex(c[0], c[1], c[2]);
                };
                b.Quad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
            }
        }
    }
    return b;
}

glm::vec3 RoundedBoxPoint(const glm::vec3& p, const glm::vec3& half, float radius) {
    const glm::vec3 point = p * half;
    const glm::vec3 inner = glm::clamp(point, -(half - radius), half - radius);
    return inner + glm::normalize(point - inner) * radius;
}

// ---------------------------------------------------------------- extruded outlines

struct Ring {
    float Scale;  // of the outline, towards `center`
    float Z;
};

// A closed solid from a counter-clockwise outline (seen from -z, x right, y up): one copy of the
// outline per ring (rings from front, -z, to back), sides between them, and fans to an apex
// before the first and after the last ring. The outline must be star-shaped around `center`.
Builder Extrude(const std::vector<glm::vec2>& outline, const std::vector<Ring>& rings, float frontApexZ, float backApexZ,
                const glm::vec2& center = glm::vec2(0.0f)) {
    Builder b;
    const auto count = static_cast<std::uint32_t>(outline.size());
    for (const Ring& ring : rings)
        for (const glm::vec2& p : outline) {
            const glm::vec2 q = center + (p - center) * ring.Scale;
            b.Add({q.x, q.y, ring.Z});
        }
    auto at = [count](std::size_t ring, std::uint32_t k) { return static_cast<std::uint32_t>(ring) * count + k % count; };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t k = 0; k < count; ++k) b.Quad(at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r + 1, k));
    // Outline counter-clockwise in x-y: o_k x o_k+1 points to +z, so the front fan reverses it.
    const std::uint32_t front = b.Add({center.x, center.y, frontApexZ});
    for (std::uint32_t k = 0; k < count; ++k) b.Triangle(front, at(0, k + 1), at(0, k));
    const std::uint32_t back = b.Add({center.x, center.y, backApexZ});
    const std::size_t last = rings.size() - 1;
    for (std::uint32_t k = 0; k < count; ++k) b.Triangle(back, at(last, k), at(last, k + 1));
    return b;
}

// Rings of a slab `depth` thick whose front and back edges are rounded over `bevel`, shrinking
// the outline by `inset` at the faces.
std::vector<Ring> BevelledSlab(float depth, float bevel, float inset, int steps = 3) {
    std::vector<Ring> rings;
    const float half = depth * 0.5f;
    for (int i = 0; i <= steps; ++i) {  // front bevel: from the face to the side
        const float a = static_cast<float>(i) / static_cast<float>(steps) * Pi * 0.5f;
        rings.push_back({1.0f - inset * (1.0f - std::sin(a)), -half + bevel * (1.0f - std::cos(a))});
    }
    for (int i = steps; i >= 0; --i) {  // back bevel: from the side to the face
        const float a = static_cast<float>(i) / static_cast<float>(steps) * Pi * 0.5f;
        rings.push_back({1.0f - inset * (1.0f - std::sin(a)), half - bevel * (1.0f - std::cos(a))});
    }
    return rings;
}

// A regular polygon (or star, with `innerRadius`) outline, each edge split in `split` pieces,
// pushed out by `bumps` round bumps per edge of height `bumpHeight`.
std::vector<glm::vec2> PolygonOutline(int corners, float radius, float innerRadius, int split, int bumps, float bumpHeight,
                                      float startAngle = Pi * 0.5f) {
    std::vector<glm::vec2> points;
    const int vertexCount = innerRadius > 0.0f ? corners * 2 : corners;
    for (int c = 0; c < vertexCount; ++c) {
        auto corner = [&](int index) {
            const float angle = startAngle + 2.0f * Pi * static_cast<float>(index) / static_cast<float>(vertexCount);
            const float r = (innerRadius > 0.0f && index % 2 == 1) ? innerRadius : radius;
            return glm::vec2(std::cos(angle), std::sin(angle)) * r;
        };
        const glm::vec2 a = corner(c), b = corner(c + 1);
        const glm::vec2 edge = b - a;
        const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x));
        for (int s = 0; s < split; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(split);
            const float bump = bumps > 0 ? bumpHeight * std::pow(std::sin(Pi * t * static_cast<float>(bumps)), 2.0f) : 0.0f;
            points.push_back(a + edge * t + outward * bump);
        }
    }
    return points;
}

Builder Slab(const std::vector<glm::vec2>& outline, float depth, float bevel, float inset,
             const glm::vec2& center = glm::vec2(0.0f)) {
    const float half = depth * 0.5f;
    return Extrude(outline, BevelledSlab(depth, bevel, inset), -half, half, center);
}

// Turns a solid built along z so that its axis runs along y (a proper rotation: orientation kept).
void StandUp(Builder& b) {
    b.Transform([](const glm::vec3& p) { return glm::vec3(p.x, -p.z, p.y); });
}

Builder BuildShape(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Sphere: return Icosphere(0.5f, 3);
    case ShapeKind::Cube:
        return CubeGrid(10, [](const glm::vec3& p) { return RoundedBoxPoint(p, glm::vec3(0.42f), 0.06f); });
    case ShapeKind::RoundedCube:
        return CubeGrid(12, [](const glm::vec3& p) { return RoundedBoxPoint(p, glm::vec3(0.42f), 0.16f); });
    case ShapeKind::BumpedCube:
        return CubeGrid(16, [](const glm::vec3& p) {
            const glm::vec3 base = RoundedBoxPoint(p, glm::vec3(0.38f), 0.1f);
            // Two by two round bumps on every face, vanishing at the face's edges.
            const glm::vec3 a = glm::abs(p);
            const int axis = (a.x >= a.y && a.x >= a.z) ? 0 : (a.y >= a.z ? 1 : 2);
            const float u = p[(axis + 1) % 3], v = p[(axis + 2) % 3];
            auto wave = [](float x) { return 0.5f - 0.5f * std::cos(2.0f * Pi * x); };
            const float bump = 0.07f * wave(u) * wave(v);
            glm::vec3 out(0.0f);
            out[axis] = p[axis] > 0.0f ? 1.0f : -1.0f;
            return base + out * bump;
        });
    case ShapeKind::Triangle: return Slab(PolygonOutline(3, 0.55f, 0.0f, 8, 0, 0.0f), 0.4f, 0.1f, 0.12f);
    case ShapeKind::BumpedTriangle: return Slab(PolygonOutline(3, 0.5f, 0.0f, 24, 2, 0.07f), 0.4f, 0.1f, 0.12f);
    case ShapeKind::Star: return Slab(PolygonOutline(5, 0.55f, 0.24f, 4, 0, 0.0f), 0.4f, 0.1f, 0.14f);
    case ShapeKind::Pentagon: return Slab(PolygonOutline(5, 0.5f, 0.0f, 6, 0, 0.0f), 0.4f, 0.1f, 0.1f);
    case ShapeKind::PentagonBumped: return Slab(PolygonOutline(5, 0.46f, 0.0f, 18, 2, 0.06f), 0.4f, 0.1f, 0.1f);
    case ShapeKind::HexagonCrystal: {
        // A hexagonal column with pointed ends, standing up.
        Builder b = Extrude(PolygonOutline(6, 0.3f, 0.0f, 2, 0, 0.0f, 0.0f), {{1.0f, -0.3f}, {1.0f, 0.3f}}, -0.55f, 0.55f);
        StandUp(b);
        return b;
    }
    case ShapeKind::CubeCorned:
        return CubeGrid(12, [](const glm::vec3& p) {
            glm::vec3 q = RoundedBoxPoint(p, glm::vec3(0.4f), 0.04f);
            // Cut every corner: points past the plane |x| + |y| + |z| = limit move back onto it
            // along the corner's diagonal.
            const float limit = 0.95f;
            const glm::vec3 s = glm::sign(q);
            const float excess = glm::dot(glm::abs(q), glm::vec3(1.0f)) - limit;
            if (excess > 0.0f) q -= s * (excess / 3.0f);
            return q;
        });
    case ShapeKind::Cylinder: {
        Builder b = Slab(PolygonOutline(32, 0.42f, 0.0f, 1, 0, 0.0f), 0.9f, 0.1f, 0.2f);
        StandUp(b);
        return b;
    }
    }
    return {};
}

} // namespace

std::string_view Meshes::ShapeName(ShapeKind kind) {
    static constexpr std::string_view names[ShapeKindCount] = {
        "Sphere", "Cube", "RoundedCube", "BumpedCube", "Triangle", "BumpedTriangle",
        "Star", "Pentagon", "PentagonBumped", "HexagonCrystal", "CubeCorned", "Cylinder"};
    const auto index = static_cast<std::size_t>(kind);
    return index < static_cast<std::size_t>(ShapeKindCount) ? names[index] : std::string_view("Unknown");
}

MeshPtr Meshes::CreateShape(ShapeKind kind) {
    if (static_cast<int>(kind) >= ShapeKindCount) {
        Log::Error("Meshes: no shape with value {0}", static_cast<int>(kind));
        return nullptr;
    }
    Builder b = BuildShape(kind);
    // Centre the shape's box on the origin (a triangle's centroid is not its box's centre).
    glm::vec3 min(1e9f), max(-1e9f);
    for (const MeshVertex& v : b.Vertices) {
        min = glm::min(min, v.Position);
        max = glm::max(max, v.Position);
    }
    const glm::vec3 offset = (min + max) * 0.5f;
    b.Transform([offset](const glm::vec3& p) { return p - offset; });
    return b.Finish(std::string(ShapeName(kind)));
}

MeshPtr Meshes::Shape(ShapeKind kind) {
    static std::array<MeshPtr, ShapeKindCount> shapes;
    const auto index = static_cast<std::size_t>(kind);
    if (index >= shapes.size()) {
        Log::Error("Meshes: no shape with value {0}", static_cast<int>(kind));
        return nullptr;
    }
    if (!shapes[index]) shapes[index] = CreateShape(kind);
    return shapes[index];
}

MeshPtr Meshes::CreateSphere(float radius, int subdivisions) {
    return Icosphere(radius, std::clamp(subdivisions, 0, 5)).Finish("Sphere");
}

MeshPtr Meshes::CreateBox(const glm::vec3& size, float edgeRadius) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const float radius = std::clamp(edgeRadius, 1e-4f, std::max(1e-4f, std::min({half.x, half.y, half.z}) * 0.99f));
    return CubeGrid(4, [half, radius](const glm::vec3& p) { return RoundedBoxPoint(p, half, radius); }).Finish("Box");
}

MeshPtr Meshes::CreatePlane(float width, float height) {
    Builder b;
    const float w = width * 0.5f, h = height * 0.5f;
    const std::uint32_t a = b.Add({-w, -h, 0.0f}, {0, 0}), c = b.Add({-w, h, 0.0f}, {0, 1});
    const std::uint32_t d = b.Add({w, h, 0.0f}, {1, 1}), e = b.Add({w, -h, 0.0f}, {1, 0});
    // Facing -z: clockwise in x-y.
    b.Quad(a, c, d, e);
    auto mesh = Mesh::Create("Plane", std::move(b.Vertices), std::move(b.Indices));
    mesh->RecalculateNormals();
    return mesh;
}

MeshPtr Meshes::CreateArrow(float length, float width, float depth) {
    const float l = length * 0.5f, head = length * 0.4f, w = width * 0.5f, shaft = width * 0.2f;
    const std::vector<glm::vec2> outline = {{-l, -shaft}, {l - head, -shaft}, {l - head, -w}, {l, 0.0f},
                                            {l - head, w}, {l - head, shaft}, {-l, shaft}};
    // The fan centre sits on the axis just behind the head, where it sees every corner.
    const glm::vec2 center(l - head - length * 0.05f, 0.0f);
    return Slab(outline, depth, depth * 0.25f, 0.08f, center).Finish("Arrow");
}

MeshPtr Meshes::CreateZigZag(int teeth, float length, float height, float thickness, float depth) {
    teeth = std::max(1, teeth);
    Builder all;
    const int segments = teeth * 2;
    const float step = length / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 a(-length * 0.5f + step * static_cast<float>(i), (i % 2 == 0) ? -height * 0.5f : height * 0.5f);
        const glm::vec2 b(a.x + step, -a.y);
        const glm::vec2 d = b - a;
        const float segmentLength = glm::length(d) + thickness;  // overlap at the joints
        Builder bar = CubeGrid(2, [&](const glm::vec3& p) {
            return RoundedBoxPoint(p, glm::vec3(segmentLength * 0.5f, thickness * 0.5f, depth * 0.5f), thickness * 0.2f);
        });
        const float angle = std::atan2(d.y, d.x);
        glm::mat4 placement(1.0f);
        placement[0] = glm::vec4(std::cos(angle), std::sin(angle), 0, 0);
        placement[1] = glm::vec4(-std::sin(angle), std::cos(angle), 0, 0);
        placement[3] = glm::vec4((a + b) * 0.5f, 0, 1);
        all.Append(bar, placement);
    }
    return all.Finish("ZigZag");
}

} // namespace engine::render
