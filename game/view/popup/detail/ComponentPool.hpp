#pragma once
// The pool behind the popup dialogs and buttons: scene components whose objects are hidden while
// pooled, shown when taken and hidden again when returned; it makes a new item whenever it runs
// dry, and makes its initial items when its context initialises. Items stay where the maker put
// them (under their container) for the life of the scene, which owns their objects.
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/di/IMemoryPool.hpp"
#include "engine/runtime/GameObject.hpp"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <vector>

namespace zem::quellar::view::popup::detail {

template <typename TItem>
class ComponentPool : public engine::di::IMemoryPool, public engine::di::IInitializable {
public:
    // Makes one new item (its object may be active; the pool hides it).
    using Maker = std::function<TItem&()>;

    ComponentPool(int initialSize, Maker maker) : _initialSize(initialSize), _maker(std::move(maker)) {}

    void Initialize() override {
        if (NumTotal() < _initialSize) ExpandBy(_initialSize - NumTotal());
    }

    int NumTotal() const override { return static_cast<int>(_all.size()); }
    int NumActive() const override { return NumTotal() - NumInactive(); }
    int NumInactive() const override { return static_cast<int>(_idle.size()); }
    const std::type_info& ItemType() const override { return typeid(TItem); }

    void Resize(int desiredPoolSize) override {
        if (NumInactive() < desiredPoolSize)
            ExpandBy(desiredPoolSize - NumInactive());
        else
            ShrinkBy(NumInactive() - desiredPoolSize);
    }
    // Forgets the idle items (their objects stay with the scene, hidden).
    void Clear() override { ShrinkBy(NumInactive()); }
    void ExpandBy(int numToAdd) override {
        for (int i = 0; i < numToAdd; ++i) _idle.push_back(&Make());
    }
    void ShrinkBy(int numToRemove) override {
        for (int i = 0; i < numToRemove && !_idle.empty(); ++i) {
            TItem* item = _idle.back();
            _idle.pop_back();
            std::erase(_all, item);
        }
    }
    void Despawn(void* item) override { Return(*static_cast<TItem*>(item)); }

protected:
    // An idle item (a new one when none is left), shown.
    TItem& Take() {
        if (_idle.empty()) ExpandBy(1);
        TItem* item = _idle.back();
        _idle.pop_back();
        item->GameObject().SetActive(true);
        return *item;
    }
    // Tells the item it is returned, hides it and keeps it for the next Take. An item that is
    // not out of this pool is logged and left alone.
    void Return(TItem& item) {
        if (std::find(_all.begin(), _all.end(), &item) == _all.end() ||
            std::find(_idle.begin(), _idle.end(), &item) != _idle.end()) {
            engine::Log::Error("{0}: Despawn of an item that is not out of this pool", engine::TypeName(typeid(*this)));
            return;
        }
        _idle.push_back(&item);
        item.OnDespawned();
        item.GameObject().SetActive(false);
    }

private:
    TItem& Make() {
        TItem& item = _maker();
        item.GameObject().SetActive(false);
        _all.push_back(&item);
        return item;
    }

    int _initialSize;
    Maker _maker;
    std::vector<TItem*> _all;
    std::vector<TItem*> _idle;
};

} // namespace zem::quellar::view::popup::detail
