#pragma once
// The group objects of a component pool: one empty, inactive scene object per key, named by the
// key's text form, under the pool's transform group (or at the root of the active scene when the
// pool has none). Idle items wait under their key's group object. A group object destroyed with
// its scene reads as absent and is made again when needed.
#include "core/assets/PoolItemTraits.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/runtime/Transform.hpp"

#include <optional>
#include <unordered_map>

namespace zem::core::assets::detail {

template <typename TKey>
class PoolGroupObjects {
public:
    // Group objects go under `parent` from now on; the map of group objects starts empty.
    void SetParent(engine::Transform* parent) {
        _parent = parent;
        _groups.clear();
        _lastKey.reset();
        _last = nullptr;
    }
    engine::Transform* Parent() const noexcept { return _parent.Get(); }

    // The key's group object, or null when it has none (or it was destroyed).
    // The entry of the key asked for last is remembered (map entries never move): a despawn of
    // the template just spawned looks nothing up.
    engine::Transform* Find(const TKey& key) const {
        if (_last == nullptr || !(*_lastKey == key)) {
            auto found = _groups.find(key);
            if (found == _groups.end()) return nullptr;
            _lastKey = key;
            _last = &found->second;
        }
        engine::GameObject* group = _last->Get();
        return group == nullptr ? nullptr : &group->Transform();
    }

    // Makes the key's group object (replacing a destroyed one).
    engine::Transform& Make(const TKey& key) {
        engine::Transform* parent = _parent.Get();
        engine::GameObject& group = parent != nullptr ? engine::GameObject::Create(PoolKeyText(key), *parent)
                                                      : engine::GameObject::Create(PoolKeyText(key));
        group.SetActive(false);
        _groups.insert_or_assign(key, engine::Ref<engine::GameObject>(group));
        return group.Transform();
    }

    engine::Transform& FindOrMake(const TKey& key) {
        engine::Transform* group = Find(key);
        return group != nullptr ? *group : Make(key);
    }

private:
    engine::Ref<engine::Transform> _parent;
    std::unordered_map<TKey, engine::Ref<engine::GameObject>> _groups;
    mutable std::optional<TKey> _lastKey;
    mutable const engine::Ref<engine::GameObject>* _last = nullptr;
};

} // namespace zem::core::assets::detail
