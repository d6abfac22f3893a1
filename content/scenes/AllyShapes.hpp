#pragma once
// The twelve ally shapes: bevelled, smooth-shaded solids about one unit across, centred at the
// origin, facing the camera along -z, each closed with outward normals. One recipe per value of
// EAllyShapeType, in the enumeration's order (checked at compile time against its count).
#include "engine/render/Mesh.hpp"
#include "game/model/data/EAllyShapeType.hpp"

#include <string_view>

namespace zem::quellar::content {

class AllyShapes {
public:
    // The shared mesh of a shape, made on first use; nullptr (after an error line) for a value
    // outside the enumeration.
    static engine::render::MeshPtr Mesh(model::data::EAllyShapeType shape);
    // A fresh mesh of a shape; nullptr (after an error line) for a value outside the enumeration.
    static engine::render::MeshPtr Create(model::data::EAllyShapeType shape);
    // The enumeration's name of a shape ("Unknown" outside it); also the mesh's name.
    static std::string_view Name(model::data::EAllyShapeType shape);
};

} // namespace zem::quellar::content
