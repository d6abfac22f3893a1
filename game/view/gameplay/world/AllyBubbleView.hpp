#pragma once
// AllyBubbleView: a pooled ally bubble. Spawned with AllyBubbleFactoryParams, it stands at its
// record's position, shows its element (the element's materials) and shape (the shape's mesh and
// collider), and holds its health: the player bubble lowers it while sitting inside; below zero
// the ally queues its record in GamePlayModel.AllyObjectsToDespawn (once) and the mediator
// removes it; otherwise GamePlayModel.AllyBubbleHealth mirrors it. Beside its colour it shows its
// element's glyph (ElementGlyph) on a badge, so an ally is told by shape as well; a reused ally
// takes the glyph of its new element (one mesh swap, nothing made).
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/EAllyShapeType.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/scene/Fwd.hpp"
#include "game/view/gameplay/world/BubbleView.hpp"
#include "game/view/gameplay/world/ColliderReference.hpp"

#include "engine/render/Mesh.hpp"

#include <array>
#include <vector>

namespace zem::quellar::view {

class AllyBubbleView : public BubbleView {
public:
    void Construct(model::data::ProjectSettingsRecord& settings, model::scene::GamePlayModel& gamePlayModel);

    // Authored in the template.
    engine::render::MeshFilter* BubbleMesh = nullptr;
    engine::render::MeshRenderer* BubbleRenderer = nullptr;
    std::vector<ColliderReference> Colliders;
    engine::ui::Text* HealthLabel = nullptr; // not written by the code
    // The badge that carries the element's glyph, the filter that draws the glyph, and the glyph
    // mesh of each element (indexed by EElementalType; null for an element without a glyph, whose
    // badge is then off). Authored in the template.
    engine::GameObject* GlyphBadge = nullptr;
    engine::render::MeshFilter* GlyphMesh = nullptr;
    std::array<engine::render::MeshPtr, model::data::EElementalTypeCount> GlyphMeshes{};

    // Position, record, element, shape, then health from AllyBubbleFactoryParams; resolves
    // `assetReadyPromise` with the view. Other parameters are logged and the view is delivered.
    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;

    // The record as an ally's, or null.
    const model::data::AllyObjectData* Data() const noexcept;
    float Health() const noexcept { return health; }
    void SetHealth(float value);
    model::data::EElementalType ElementalType() const noexcept { return _elementalType; }
    void SetElementalType(model::data::EElementalType elementalType);
    void SetShapeType(model::data::EAllyShapeType shapeType);
    // The transform that stands for the ally's place: the view's own, a moving ally's moving part.
    virtual engine::Transform& GetBubbleTransform();

protected:
    void ShowGlyph(model::data::EElementalType elementalType);

    model::data::ProjectSettingsRecord* Settings = nullptr;
    model::scene::GamePlayModel* GamePlayModel = nullptr;
    float health = 0.0f;
    model::data::EElementalType _elementalType = model::data::EElementalType::None;
};

} // namespace zem::quellar::view
