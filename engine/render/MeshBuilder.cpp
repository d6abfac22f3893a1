/*
 * Generates vertices and indices for procedural solids and turns them into a Mesh. The shape
 * functions fill a new builder, whose points can then be mapped, centred, turned or appended to
 * another builder before Finish hands the arrays over and computes normals. Neighbouring faces
 * share vertices, which is what lets those normals come out smooth. The order of a triangle's
 * corners carries its outward direction.
 */
#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace engine::render {

namespace {
constexpr float Pi = glm::pi<float>();
} // namespace

std::uint32_t MeshBuilder::Add(const glm::vec3& p, const glm::vec2& uv) {
    // The zero normal is a placeholder until Finish; a zero `uv` marks the coordinates as not
    // given.
    Vertices.push_back({p, glm::vec3(0.0f), uv});
    return static_cast<std::uint32_t>(Vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Indices.insert(Indices.end(), {a, b, c});
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Append(const MeshBuilder& other, const glm::mat4& placement) {
    // Taken before the loop adds vertices: with 8 already here, index 2 of `other` becomes 10.
    // Corner order is copied as it is, so a mirroring `placement` would turn the faces inside out.
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    for (const MeshVertex& v : other.Vertices)
        Vertices.push_back({glm::vec3(placement * glm::vec4(v.Position, 1.0f)), glm::vec3(0.0f), v.Uv});
    for (const std::uint32_t i : other.Indices) Indices.push_back(base + i);
}

void MeshBuilder::Transform(const PointMap& f) {
    for (MeshVertex& v : Vertices) v.Position = f(v.Position);
}

void MeshBuilder::CenterOnBounds() {
    // The limits start inverted so that the first vertex replaces both; coordinates are expected
    // to stay within 1e9.
    glm::vec3 min(1e9f), max(-1e9f);
    for (const MeshVertex& v : Vertices) {
        min = glm::min(min, v.Position);
        max = glm::max(max, v.Position);
    }
    const glm::vec3 offset = (min + max) * 0.5f;
    Transform([offset](const glm::vec3& p) { return p - offset; });
}

void MeshBuilder::StandUp() {
    // The front (-z) ends up on top (+y), and the old top faces +z.
    Transform([](const glm::vec3& p) { return glm::vec3(p.x, -p.z, p.y); });
}

MeshPtr MeshBuilder::Finish(std::string name) {
    // Planar coordinates map x and y from [-0.5, 0.5] to [0, 1]. A vertex deliberately given (0,
    // 0) is remapped too.
    for (MeshVertex& v : Vertices)
        if (v.Uv == glm::vec2(0.0f)) v.Uv = glm::vec2(v.Position.x + 0.5f, v.Position.y + 0.5f);
    // The arrays are moved out, so the builder no longer holds the solid after this call.
    auto mesh = Mesh::Create(std::move(name), std::move(Vertices), std::move(Indices));
    mesh->RecalculateNormals();
    return mesh;
}

MeshBuilder MeshBuilder::Icosphere(float radius, int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                     {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<std::uint32_t, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (glm::vec3& p : points) p = glm::normalize(p);
    for (int s = 0; s < subdivisions; ++s) {
        // Two faces share each edge but walk it in opposite directions; the ordered key makes both
        // find the same midpoint. One step turns 12 points and 20 faces into 42 points and 80
        // faces.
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
            // Three corner triangles and the middle one, all wound like the face they replace.
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    MeshBuilder b;
    for (const glm::vec3& p : points) b.Add(p * radius);
    for (const auto& f : faces) b.Triangle(f[0], f[1], f[2]);
    return b;
}

MeshBuilder MeshBuilder::CubeGrid(int n, const PointMap& map) {
    MeshBuilder b;
    std::map<std::tuple<int, int, int>, std::uint32_t> welded;
    auto coordinate = [n](int i) {
        // Equal steps of angle rather than of length: for n = 4 the lines lie at -1, -0.707, 0,
        // 0.707 and 1.
        return std::sin((static_cast<float>(i) / static_cast<float>(n) * 2.0f - 1.0f) * Pi * 0.5f);
    };
    auto vertex = [&](int x, int y, int z) {
        // The key is the integer grid position, so faces meeting at an edge or corner reuse one
        // vertex without comparing floats. With n = 2 that makes 26 vertices instead of 54.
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

glm::vec3 MeshBuilder::RoundedBoxPoint(const glm::vec3& p, const glm::vec3& half, float radius) {
    const glm::vec3 point = p * half;
    // The nearest point of a box smaller by `radius` on each side; the result lies `radius` away
    // from it. With half size 1 and radius 0.2, the corner (1, 1, 1) lands at about 0.915 on each
    // axis, while (1, 0, 0) stays put. `p` must be on the cube's surface and `radius` above zero
    // and no larger than the smallest half size, or the direction or the clamp range breaks down.
    const glm::vec3 inner = glm::clamp(point, -(half - radius), half - radius);
    return inner + glm::normalize(point - inner) * radius;
}

MeshBuilder MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, const std::vector<Ring>& rings,
                                 float frontApexZ, float backApexZ, const glm::vec2& center) {
    MeshBuilder b;
    const auto count = static_cast<std::uint32_t>(outline.size());
    for (const Ring& ring : rings)
        for (const glm::vec2& p : outline) {
            const glm::vec2 q = center + (p - center) * ring.Scale;
            b.Add({q.x, q.y, ring.Z});
        }
    // Relies on the rings being the first vertices added, `count` per ring. The remainder closes
    // the loop: with 5 outline points, at(1, 5) is vertex 5, the same as at(1, 0).
    auto at = [count](std::size_t ring, std::uint32_t k) {
        return static_cast<std::uint32_t>(ring) * count + k % count;
    };
    // These quads face outward only if the rings run from front to back.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t k = 0; k < count; ++k) b.Quad(at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r + 1, k));
    // Outline counter-clockwise in x-y: o_k x o_k+1 points to +z, so the front fan reverses it.
    const std::uint32_t front = b.Add({center.x, center.y, frontApexZ});
    for (std::uint32_t k = 0; k < count; ++k) b.Triangle(front, at(0, k + 1), at(0, k));
    const std::uint32_t back = b.Add({center.x, center.y, backApexZ});
    // Needs at least one ring, since the size is unsigned.
    const std::size_t last = rings.size() - 1;
    for (std::uint32_t k = 0; k < count; ++k) b.Triangle(back, at(last, k), at(last, k + 1));
    return b;
}

std::vector<MeshBuilder::Ring> MeshBuilder::BevelledSlab(float depth, float bevel, float inset, int steps) {
    std::vector<Ring> rings;
    const float half = depth * 0.5f;
    for (int i = 0; i <= steps; ++i) { // front bevel: from the face to the side
        const float a = static_cast<float>(i) / static_cast<float>(steps) * Pi * 0.5f;
        // A quarter turn: depth 1, bevel 0.1 and inset 0.2 go from scale 0.8 at z -0.5 to scale 1
        // at z -0.4.
        rings.push_back({1.0f - inset * (1.0f - std::sin(a)), -half + bevel * (1.0f - std::cos(a))});
    }
    // Counting down keeps Z rising, as Extrude expects. The flat side spans the two full-size
    // rings where the bevels meet it.
    for (int i = steps; i >= 0; --i) { // back bevel: from the side to the face
        const float a = static_cast<float>(i) / static_cast<float>(steps) * Pi * 0.5f;
        rings.push_back({1.0f - inset * (1.0f - std::sin(a)), half - bevel * (1.0f - std::cos(a))});
    }
    return rings;
}

MeshBuilder MeshBuilder::Slab(const std::vector<glm::vec2>& outline, float depth, float bevel, float inset,
                              const glm::vec2& center) {
    const float half = depth * 0.5f;
    // Each apex has the depth of its end ring, which makes the caps flat.
    return Extrude(outline, BevelledSlab(depth, bevel, inset), -half, half, center);
}

std::vector<glm::vec2> MeshBuilder::PolygonOutline(int corners, float radius, float innerRadius, int split, int bumps,
                                                   float bumpHeight, float startAngle) {
    std::vector<glm::vec2> points;
    // A star alternates outer and inner corners: 5 corners give 10 vertices, 36 degrees apart.
    const int vertexCount = innerRadius > 0.0f ? corners * 2 : corners;
    for (int c = 0; c < vertexCount; ++c) {
        auto corner = [&](int index) {
            const float angle = startAngle + 2.0f * Pi * static_cast<float>(index) / static_cast<float>(vertexCount);
            const float r = (innerRadius > 0.0f && index % 2 == 1) ? innerRadius : radius;
            return glm::vec2(std::cos(angle), std::sin(angle)) * r;
        };
        const glm::vec2 a = corner(c), b = corner(c + 1);
        const glm::vec2 edge = b - a;
        // The outline runs counter-clockwise, so the edge turned clockwise by 90 degrees points
        // away from the centre.
        const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x));
        // Stops short of the end corner, which the next edge adds as its own start; otherwise
        // corners would be doubled.
        for (int s = 0; s < split; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(split);
            // The squared sine is zero at the corners, so they stay put. `split` must be fine
            // enough to catch the peaks: 2 bumps with 4 pieces sample 0, 1, 0, 1, but with 2
            // pieces only zeros.
            const float bump =
                bumps > 0 ? bumpHeight * std::pow(std::sin(Pi * t * static_cast<float>(bumps)), 2.0f) : 0.0f;
            points.push_back(a + edge * t + outward * bump);
        }
    }
    return points;
}

} // namespace engine::render
