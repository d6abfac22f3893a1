/*
 * Drives a tree of contexts, each with its own container and signal bus chained to its parent's. A
 * context moves one way through created, installed, initialised and disposed: installers add
 * bindings, then the life-cycle objects are made, sorted into lists by interface and initialised.
 * Tick, LateTick and DeliverSignals handle the context itself before its children, while Dispose
 * takes the children first. The parent holds plain pointers to its children, so these passes must
 * tolerate contexts that are added, destroyed or disposed while they run.
 */
#include "engine/di/Context.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/di/ILateTickable.hpp"
#include "engine/di/ITickable.hpp"
#include "engine/di/Installer.hpp"
#include "engine/rx/IDisposable.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace engine::di {

namespace {

// Calls `call` on `object`; an exception is logged naming the object's type and the operation.
template <typename T, typename F>
void Guarded(T* object, const char* operation, F&& call) noexcept {
    try {
        call(*object);
    } catch (...) {
        // Building the text or logging it can throw too, and an exception leaving this noexcept
        // function would end the program.
        try {
            const engine::ErrorPtr error = engine::MakeError(std::current_exception());
            engine::Log::Exception(
                fmt::format("Exception in {0}.{1}: {2}", engine::TypeNameOf(*object), operation, error->FullText()));
        } catch (...) {}
    }
}

} // namespace

Context::Context(ContextKind kind, std::string name, Context* parent)
    : _kind(kind),
      _name(std::move(name)),
      _parent(parent),
      _container(parent != nullptr ? &parent->_container : nullptr),
      _bus(_container, parent != nullptr ? &parent->_bus : nullptr) {
    // Checked before AddChild, so a constructor that throws leaves no dangling pointer in the
    // parent.
    if (_parent != nullptr && _parent->IsDisposed()) {
        throw DiError(
            fmt::format("Context '{0}' cannot be made under the disposed context '{1}'", _name, _parent->_name));
    }
    _container.Bind<Context>().FromInstance(*this);
    _container.Bind<SignalBus>().FromInstance(_bus);
    if (_parent != nullptr) {
        _parent->AddChild(this);
    }
}

Context::~Context() {
    Dispose();
    for (Context* child : _children) {
        if (child != nullptr) {
            // A child outliving its parent keeps working on its own, cut from the hierarchy.
            child->_parent = nullptr;
            // The child's container and bus were built with pointers to this context's members,
            // which are about to be destroyed.
            child->_container.DetachParent();
            child->_bus.DetachParent();
        }
    }
    if (_parent != nullptr) {
        _parent->RemoveChild(this);
    }
}

std::unique_ptr<Context> Context::CreateProject(std::string name) {
    return std::make_unique<Context>(ContextKind::Project, std::move(name), nullptr);
}

// The caller owns the returned context; the parent only lists it until its destructor removes it.
std::unique_ptr<Context> Context::CreateScene(std::string sceneName) {
    return std::make_unique<Context>(ContextKind::Scene, std::move(sceneName), this);
}

std::unique_ptr<Context> Context::CreateSubContext(std::string name) {
    return std::make_unique<Context>(ContextKind::SubContext, std::move(name), this);
}

std::vector<Context*> Context::Children() const {
    std::vector<Context*> live;
    for (Context* child : _children) {
        if (child != nullptr) {
            live.push_back(child);
        }
    }
    return live;
}

void Context::AddInstallerEntry(Installer& installer, InjectFn inject, void* object) {
    if (_state != ContextState::Created) {
        throw DiError(fmt::format("Context '{0}': installers can only be added before Install()", _name));
    }
    _installers.push_back(InstallerEntry{&installer, inject, object});
}

// AddInstallerEntry stores only a pointer; this keeps the installer itself alive as long as the
// context.
void Context::KeepInstaller(std::unique_ptr<Installer> installer) {
    _ownedInstallers.push_back(std::move(installer));
}

void Context::Install() {
    if (_state != ContextState::Created) {
        throw DiError(fmt::format("Context '{0}' is already installed or disposed", _name));
    }
    // Set before the installers run, so one that calls Install or AddInstallerEntry on this
    // context gets a DiError instead of changing the list being walked.
    _state = ContextState::Installed;
    // By index: an installer may add bindings but not installers.
    for (const InstallerEntry& entry : _installers) {
        // An installer's own injection comes just before its run, so it can use what earlier
        // installers have bound.
        if (entry.Inject != nullptr) {
            entry.Inject(_container, entry.Object);
        }
        entry.Target->RunInstall(_container);
    }
}

void Context::Initialize() {
    if (_state == ContextState::Created) {
        Install();
    }
    if (_state != ContextState::Installed) {
        throw DiError(fmt::format("Context '{0}' is already initialised or disposed", _name));
    }
    // Set first, so a nested Initialize call throws instead of making the objects twice.
    _state = ContextState::Initialized;
    // Make every life-cycle object first, so that all of them exist before any initialises.
    // By index, holding the slot: building an object may add bindings.
    for (std::size_t i = 0; i < _container.EagerSlots().size(); ++i) {
        const std::shared_ptr<detail::BindingSlot> slot = _container.EagerSlots()[i];
        void* object = _container.Produce(*slot, _container);
        // One object may implement several of these interfaces and then joins several lists, each
        // in the order the slots were made.
        if (slot->AsInitializable != nullptr) {
            _initializables.push_back(slot->AsInitializable(object));
        }
        if (slot->AsTickable != nullptr) {
            _tickables.push_back(slot->AsTickable(object));
        }
        if (slot->AsLateTickable != nullptr) {
            _lateTickables.push_back(slot->AsLateTickable(object));
        }
        if (slot->AsDisposable != nullptr) {
            _disposables.push_back(slot->AsDisposable(object));
        }
    }
    // An Initialize that disposes this context ends the loop. One that throws is logged, and the
    // rest still run.
    for (std::size_t i = 0; i < _initializables.size() && _state == ContextState::Initialized; ++i) {
        Guarded(_initializables[i], "Initialize", [](IInitializable& o) { o.Initialize(); });
    }
}

void Context::Start() {
    Install();
    Initialize();
}

void Context::Tick() {
    if (_state == ContextState::Disposed) {
        return;
    }
    // A counter rather than a flag, since passes can nest, as when a Tick calls DeliverSignals.
    // While it is above zero, RemoveChild must not shift the list.
    ++_iterating;
    for (std::size_t i = 0; i < _tickables.size() && _state != ContextState::Disposed; ++i) {
        Guarded(_tickables[i], "Tick", [](ITickable& o) { o.Tick(); });
    }
    // Children created during this pass wait for the next frame.
    const std::size_t childCount = _children.size();
    // With 3 children at the start, one added during the pass lands at index 3 and is left out.
    // Removed ones are null but keep their place, so no sibling is skipped.
    for (std::size_t i = 0; i < childCount && _state != ContextState::Disposed; ++i) {
        if (Context* child = _children[i]) {
            child->Tick();
        }
    }
    --_iterating;
    CompactChildren();
}

void Context::LateTick() {
    if (_state == ContextState::Disposed) {
        return;
    }
    ++_iterating;
    // Signals go out before the late tickables run, so those see the effects of what was
    // delivered.
    _bus.Tick();
    for (std::size_t i = 0; i < _lateTickables.size() && _state != ContextState::Disposed; ++i) {
        Guarded(_lateTickables[i], "LateTick", [](ILateTickable& o) { o.LateTick(); });
    }
    const std::size_t childCount = _children.size();
    for (std::size_t i = 0; i < childCount && _state != ContextState::Disposed; ++i) {
        if (Context* child = _children[i]) {
            child->LateTick();
        }
    }
    --_iterating;
    CompactChildren();
}

// Delivers signals down the tree without running any LateTick.
void Context::DeliverSignals() {
    if (_state == ContextState::Disposed) {
        return;
    }
    ++_iterating;
    _bus.Tick();
    const std::size_t childCount = _children.size();
    for (std::size_t i = 0; i < childCount && _state != ContextState::Disposed; ++i) {
        if (Context* child = _children[i]) {
            child->DeliverSignals();
        }
    }
    --_iterating;
    CompactChildren();
}

std::size_t Context::PendingSignals() const noexcept {
    if (_state == ContextState::Disposed) {
        return 0;
    }
    // Sums this bus and those of the whole subtree; a disposed context counts as 0, its children
    // included.
    std::size_t count = _bus.PendingCount();
    for (const Context* child : _children) {
        if (child != nullptr) {
            count += child->PendingSignals();
        }
    }
    return count;
}

void Context::Dispose() {
    if (_state == ContextState::Disposed) {
        return;
    }
    // Marked first, so a Dispose call from inside an object's own Dispose returns at once, and any
    // pass still running on this context stops at its next check.
    _state = ContextState::Disposed;
    ++_iterating;
    for (std::size_t i = _children.size(); i-- > 0;) {
        if (Context* child = _children[i]) {
            child->Dispose();
        }
    }
    // Reverse order: an object goes before those made ahead of it, on which it may depend. The bus
    // goes last, so it is still there while they clean up.
    for (std::size_t i = _disposables.size(); i-- > 0;) {
        Guarded(_disposables[i], "Dispose", [](engine::IDisposable& o) { o.Dispose(); });
    }
    _bus.Dispose();
    _initializables.clear();
    _tickables.clear();
    _lateTickables.clear();
    _disposables.clear();
    --_iterating;
    CompactChildren();
}

void Context::AddChild(Context* child) {
    _children.push_back(child);
}

void Context::RemoveChild(Context* child) noexcept {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        return;
    }
    // During a pass the entry is only blanked: erasing index 1 of 4 would move index 2 into its
    // place, and the loop would step over it.
    if (_iterating > 0) {
        *it = nullptr;
        _childrenDirty = true;
    } else {
        _children.erase(it);
    }
}

void Context::CompactChildren() noexcept {
    // Only the outermost pass compacts; an inner one still sees a count above zero and leaves the
    // nulls alone.
    if (_iterating == 0 && _childrenDirty) {
        std::erase(_children, nullptr);
        _childrenDirty = false;
    }
}

} // namespace engine::di
