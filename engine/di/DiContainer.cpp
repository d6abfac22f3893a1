/*
 * Stores bindings by type and turns a requested type into an object, building it on demand.
 * ResolveRaw finds the nearest entry through FindEntry, Produce returns the slot's stored object
 * or runs its Create function, and the entry's cast fits the result to the requested type. Several
 * entries may point to one slot and then share its single object. Produce records each type it
 * builds on a chain, which the missing-binding and circular-dependency errors print.
 */
#include "engine/di/DiContainer.hpp"

#include "engine/base/ScopeExit.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/DiError.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::di {

namespace {

// The chain of types under construction (main thread only), for error messages.
std::vector<const std::type_info*>& BuildChain() {
    // One chain serves all containers, so an error raised in a parent container still names the
    // types a child was building.
    static std::vector<const std::type_info*> chain;
    return chain;
}

std::string Quoted(const std::type_info& type) {
    return fmt::format("'{0}'", engine::TypeName(type));
}

std::string ChainText(std::size_t from) {
    const auto& chain = BuildChain();
    std::string text;
    for (std::size_t i = from; i < chain.size(); ++i) {
        if (!text.empty()) {
            text += " -> ";
        }
        text += Quoted(*chain[i]);
    }
    return text;
}

} // namespace

namespace detail {

void ThrowNullObject(const std::type_info& type, const char* where) {
    throw DiError(fmt::format("{0} was given a null object for {1}", where, Quoted(type)));
}

void ThrowEmptyExtra(const std::type_info& wanted) {
    throw DiError(fmt::format("An empty smart pointer was given as the extra argument for {0}", Quoted(wanted)));
}

void ThrowToOnInterfaceBinding(const std::type_info& contract) {
    throw DiError(fmt::format("To<>() is not allowed on an interface binding of {0}", Quoted(contract)));
}

// Skips the push when the type is already on top, so two nested scopes for one type show it once.
// _pushed lets the destructor undo only its own push.
BuildScope::BuildScope(const std::type_info& type) {
    auto& chain = BuildChain();
    _pushed = chain.empty() || *chain.back() != type;
    if (_pushed) {
        chain.push_back(&type);
    }
}

BuildScope::~BuildScope() {
    if (_pushed) {
        BuildChain().pop_back();
    }
}

} // namespace detail

struct DiContainer::Tables {
    struct OwnedObject {
        void* Object;
        void (*Delete)(void*);
    };

    std::unordered_map<std::type_index, detail::BindingEntry> Bindings;
    std::vector<std::shared_ptr<detail::BindingSlot>> EagerSlots;
    std::vector<OwnedObject> Owned;
};

DiContainer::DiContainer(DiContainer* parent) : _parent(parent), _tables(std::make_unique<Tables>()) {}

DiContainer::~DiContainer() {
    // Reverse order of creation: later objects may depend on earlier ones.
    auto& owned = _tables->Owned;
    while (!owned.empty()) {
        // The entry leaves the list before its deleter runs, so the loop stays correct even if a
        // destructor gives the container another object to keep.
        Tables::OwnedObject last = owned.back();
        owned.pop_back();
        last.Delete(last.Object);
    }
}

const std::vector<std::shared_ptr<detail::BindingSlot>>& DiContainer::EagerSlots() const noexcept {
    return _tables->EagerSlots;
}

bool DiContainer::HasLocalEntry(const std::type_info& type) const {
    return _tables->Bindings.contains(std::type_index(type));
}

// The flag is read up the chain on each call, not copied into children, so changing it on a parent
// takes effect for existing children at once.
bool DiContainer::IsValidating() const noexcept {
    for (const DiContainer* c = this; c != nullptr; c = c->_parent) {
        if (c->_validating) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<detail::BindingSlot> DiContainer::NewSlot(const std::type_info& concrete) {
    auto slot = std::make_shared<detail::BindingSlot>();
    slot->Container = this;
    slot->Concrete = &concrete;
    return slot;
}

detail::BindingEntry& DiContainer::AddEntry(const std::type_info& type, std::shared_ptr<detail::BindingSlot> slot,
                                            void* (*cast)(void*)) {
    // Only this container's table is checked, so a child may bind a type its parent also binds,
    // and FindEntry then meets the child's entry first. On a duplicate the earlier entry stays as
    // it was.
    auto [it, added] =
        _tables->Bindings.try_emplace(std::type_index(type), detail::BindingEntry{std::move(slot), cast});
    if (!added) {
        throw DiError(fmt::format("{0} is already bound in this container", Quoted(type)));
    }
    return it->second;
}

const detail::BindingEntry* DiContainer::FindEntry(const std::type_info& type) const {
    const std::type_index key(type);
    for (const DiContainer* c = this; c != nullptr; c = c->_parent) {
        auto it = c->_tables->Bindings.find(key);
        if (it != c->_tables->Bindings.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

void* DiContainer::ResolveRaw(const std::type_info& type, bool required) {
    const detail::BindingEntry* entry = FindEntry(type);
    if (entry == nullptr) {
        if (!required) {
            return nullptr;
        }
        const std::string chain = ChainText(0);
        throw DiError(chain.empty() ? fmt::format("No binding for {0}", Quoted(type))
                                    : fmt::format("No binding for {0} (while building {1})", Quoted(type), chain));
    }
    // Keep the slot alive even if the object's construction rebinds something.
    std::shared_ptr<detail::BindingSlot> slot = entry->Slot;
    void* (*cast)(void*) = entry->Cast;
    // Produce yields a pointer to the concrete object. Each entry has its own cast because an
    // interface base can lie at a different address inside that object.
    return cast(Produce(*slot, *this));
}

void* DiContainer::Produce(detail::BindingSlot& slot, DiContainer& requesting) {
    if (slot.Kind == detail::Scope::Instance) {
        return slot.Instance;
    }
    // A null Instance means the single is not built yet. A transient never stores its object here,
    // so it reaches Create each time.
    if (slot.Kind == detail::Scope::Single && slot.Instance != nullptr) {
        return slot.Instance;
    }
    if (!slot.Create) {
        throw DiError(fmt::format("{0} cannot be built by the container (abstract, or no usable constructor): "
                                  "bind it To<> a concrete class, FromInstance or FromMethod",
                                  Quoted(*slot.Concrete)));
    }
    if (slot.Creating) {
        const auto& chain = BuildChain();
        // The message starts at the latest build of this type. With the chain X, A, B and A
        // requested again, from is 1 and the text reads 'A' -> 'B' -> 'A', leaving X out.
        std::size_t from = 0;
        for (std::size_t i = chain.size(); i-- > 0;) {
            if (*chain[i] == *slot.Concrete) {
                from = i;
                break;
            }
        }
        throw DiError(fmt::format("Circular dependency: {0} -> {1}", ChainText(from), Quoted(*slot.Concrete)));
    }
    slot.Creating = true;
    // Runs on an exception too; otherwise one failed build would make the next attempt report a
    // circular dependency.
    const ScopeExit created([&slot] { slot.Creating = false; });
    detail::BuildScope scope(*slot.Concrete);
    if (slot.Kind == detail::Scope::Single) {
        // Both arguments are the binding's container, so a single first requested by a child still
        // does not depend on that child. Instance is set only after Create returns, so a build
        // that throws can be tried again.
        void* made = slot.Create(*slot.Container, *slot.Container);
        slot.Instance = made;
        return made;
    }
    return slot.Create(*slot.Container, requesting);
}

void DiContainer::MarkEager(const std::shared_ptr<detail::BindingSlot>& slot) {
    auto& eager = _tables->EagerSlots;
    // Marking a slot again changes nothing: it keeps its first position, which fixes its place in
    // the life cycle.
    if (std::find(eager.begin(), eager.end(), slot) == eager.end()) {
        eager.push_back(slot);
    }
}

void DiContainer::KeepOwned(void* object, void (*deleter)(void*)) {
    _tables->Owned.push_back(Tables::OwnedObject{object, deleter});
}

} // namespace engine::di
