#pragma once
// BubbleView: the base of the pooled world views of a level (allies, hurdles, the dark and white
// marker views). It keeps the record it was spawned from; the parameter record that carries it
// is kept alive with it, since a spawn may finish after its caller's scope ended.
#include "core/assets/FactoryObject.hpp"
#include "core/assets/FactoryObjectParams.hpp"
#include "game/model/data/SceneObjectData.hpp"

namespace zem::quellar::view {

class BubbleView : public zem::core::assets::FactoryObject {
public:
    // The record the view was last spawned from; null before its first spawn.
    const model::data::SceneObjectData* SceneData() const noexcept { return _data; }

protected:
    // Keeps `params` and points _data at the record inside it.
    void KeepRecord(const zem::core::assets::FactoryObjectParamsPtr& params, const model::data::SceneObjectData& data) {
        _params = params;
        _data = &data;
    }

    // The record, inside _params (records are plain data: a view tells its kind from the
    // parameter record, which is polymorphic).
    const model::data::SceneObjectData* _data = nullptr;
    zem::core::assets::FactoryObjectParamsPtr _params;
};

} // namespace zem::quellar::view
