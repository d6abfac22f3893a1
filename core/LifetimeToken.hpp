#pragma once
// LifetimeToken<T>: what an object's deferred work (promise continuations, observers, routines)
// holds instead of the object. The owner keeps the token as a member; a Watch taken from it finds
// the owner while the owner lives and nothing once it is destroyed, so work that outlives its
// object stops instead of touching freed memory. Not copyable: a copied owner must not pass for
// the original. Main thread only (no locking beyond the reference counts).
#include <memory>

namespace zem::core {

template <typename T>
class LifetimeToken {
public:
    class Watch {
    public:
        Watch() = default;
        // The owner, or null once it is gone.
        T* Get() const {
            const std::shared_ptr<T*> owner = _owner.lock();
            return owner ? *owner : nullptr;
        }
        bool Expired() const noexcept { return _owner.expired(); }

    private:
        friend class LifetimeToken;
        explicit Watch(std::weak_ptr<T*> owner) : _owner(std::move(owner)) {}
        std::weak_ptr<T*> _owner;
    };

    explicit LifetimeToken(T* owner) : _owner(std::make_shared<T*>(owner)) {}
    LifetimeToken(const LifetimeToken&) = delete;
    LifetimeToken& operator=(const LifetimeToken&) = delete;

    Watch Watched() const { return Watch(_owner); }

private:
    std::shared_ptr<T*> _owner;
};

} // namespace zem::core
