/*
 * Applies a spawn record to a pooled ally and keeps its look, collider and health in step
 * afterwards. Reinitialize runs the setters in turn; each one looks its value up in the settings,
 * and a missing entry is logged and leaves the earlier look in place. SetHealth is also the
 * per-frame entry for the player bubble and hands a spent ally over to the shared gameplay model.
 * Construct must come before the first spawn, because without settings and model the setters skip
 * most of their work.
 */
#include "game/view/gameplay/world/AllyBubbleView.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/world/AllyBubbleFactoryParams.hpp"

#include <vector>

namespace zem::quellar::view {

void AllyBubbleView::Construct(model::data::ProjectSettingsRecord& settings,
                               model::scene::GamePlayModel& gamePlayModel) {
    Settings = &settings;
    GamePlayModel = &gamePlayModel;
}

void AllyBubbleView::Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                                  const ReadyPromise& assetReadyPromise) {
    // A null pointer and parameters of another type both end up in the error branch, since the
    // cast gives null for each.
    const auto* params = dynamic_cast<const AllyBubbleFactoryParams*>(assetParams.get());
    if (params == nullptr) {
        engine::Log::Error("{0}: spawned without AllyBubbleFactoryParams; it keeps its last record",
                           engine::TypeName(typeid(*this)));
        // The promise is resolved on this path too, so whoever waits for the spawn is not left
        // hanging.
        assetReadyPromise.Resolve(this);
        return;
    }
    Transform().SetPosition(params->Data.Position);
    // The record has to be kept before SetHealth runs: a negative starting health makes SetHealth
    // queue the record it gets from Data().
    KeepRecord(assetParams, params->Data);
    SetElementalType(params->Data.ElementalType);
    SetShapeType(params->Data.ShapeType);
    SetHealth(params->Health);
    assetReadyPromise.Resolve(this);
}

const model::data::AllyObjectData* AllyBubbleView::Data() const noexcept {
    const auto* params = dynamic_cast<const AllyBubbleFactoryParams*>(_params.get());
    return params != nullptr ? &params->Data : nullptr;
}

// Zero still counts as alive; only a value below it queues the despawn. With 0.01 left and a step
// of 0.016 the value becomes -0.006, the record is queued, and AllyBubbleHealth keeps the last
// value that was not negative.
void AllyBubbleView::SetHealth(float value) {
    health = value;
    if (GamePlayModel == nullptr) return;
    if (value < 0.0f) {
        const model::data::AllyObjectData* data = Data();
        if (data == nullptr) return;
        if (!GamePlayModel->AllyObjectsToDespawn.Contains(*data)) GamePlayModel->AllyObjectsToDespawn.Add(*data);
        return;
    }
    GamePlayModel->AllyBubbleHealth.SetValue(value);
}

void AllyBubbleView::SetElementalType(model::data::EElementalType elementalType) {
    _elementalType = elementalType;
    // The glyph comes first so that it follows the element even when the settings or the renderer
    // are absent.
    ShowGlyph(elementalType);
    if (Settings == nullptr || BubbleRenderer == nullptr) return;
    auto materials = Settings->ElementsMaterials.find(elementalType);
    if (materials == Settings->ElementsMaterials.end()) {
        engine::Log::Error("{0}: the settings have no materials for element {1}", engine::TypeName(typeid(*this)),
                           static_cast<int>(elementalType));
        return;
    }
    BubbleRenderer->SetSharedMaterials(materials->second);
}

void AllyBubbleView::ShowGlyph(model::data::EElementalType elementalType) {
    if (GlyphBadge == nullptr) return;
    // The index is checked against the array below, so an element outside the table turns the
    // badge off instead of reading past the end.
    const auto index = static_cast<std::size_t>(elementalType);
    const engine::render::MeshPtr* mesh = index < GlyphMeshes.size() ? &GlyphMeshes[index] : nullptr;
    const bool shown = mesh != nullptr && *mesh != nullptr && GlyphMesh != nullptr;
    if (shown && GlyphMesh->SharedMesh() != *mesh) GlyphMesh->SetSharedMesh(*mesh);
    GlyphBadge->SetActive(shown);
}

void AllyBubbleView::SetShapeType(model::data::EAllyShapeType shapeType) {
    if (Settings == nullptr) return;
    auto shape = Settings->AllyShapes.find(shapeType);
    if (shape == Settings->AllyShapes.end()) {
        engine::Log::Error("{0}: the settings have no ally shape {1}", engine::TypeName(typeid(*this)),
                           static_cast<int>(shapeType));
        return;
    }
    if (BubbleMesh != nullptr) BubbleMesh->SetSharedMesh(shape->second.Mesh);
    // The shape's collider is the first of its type; the others are switched off, so a reused
    // ally does not keep catching the bubble with the volume of its previous shape.
    ColliderReference* chosen = nullptr;
    // With entries Sphere, Mesh, Sphere and a shape that uses Sphere, the first is chosen and the
    // other two are switched off. Enabling waits until the loop is over, so a later entry that
    // names the same collider cannot switch it off again.
    for (ColliderReference& reference : Colliders) {
        if (reference.Collider == nullptr) continue;
        if (chosen == nullptr && reference.Type == shape->second.ColliderType) {
            chosen = &reference;
            continue;
        }
        reference.Collider->SetEnabled(false);
    }
    if (chosen != nullptr) {
        ColliderReference& reference = *chosen;
        reference.Collider->SetEnabled(true);
        // A mesh collider takes its volume from the shape's own vertices, positions only, so what
        // catches the bubble matches what is drawn. A shape without a mesh leaves the collider's
        // vertices as they were.
        if (auto* meshCollider = dynamic_cast<engine::physics::MeshCollider*>(reference.Collider);
            meshCollider != nullptr && shape->second.Mesh != nullptr) {
            std::vector<glm::vec3> vertices;
            vertices.reserve(shape->second.Mesh->Vertices().size());
            for (const auto& vertex : shape->second.Mesh->Vertices()) vertices.push_back(vertex.Position);
            meshCollider->SetVertices(std::move(vertices));
        }
        return;
    }
    engine::Log::Error("{0}: the template lists no collider of type {1} for shape {2}", engine::TypeName(typeid(*this)),
                       static_cast<int>(shape->second.ColliderType), static_cast<int>(shapeType));
}

engine::Transform& AllyBubbleView::GetBubbleTransform() {
    return Transform();
}

} // namespace zem::quellar::view
