#pragma once
// engine::Ref<T>: a non-owning reference to a scene object (GameObject or Component) that reads
// as null once the object has been destroyed, for code that may outlive what it points at.
#include "engine/base/Error.hpp"
#include "engine/runtime/Object.hpp"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object != nullptr) _life = AsObject(object)->LifeToken();
    }
    Ref(T& object) : Ref(&object) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _ptr(other.Get()) {
        if (_ptr != nullptr) _life = AsObject(_ptr)->LifeToken();
    }

    // The object, or nullptr when none was set or it has been destroyed.
    T* Get() const noexcept { return (_life && _life->Alive) ? _ptr : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // Access to a destroyed object throws instead of touching freed memory.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() noexcept {
        _ptr = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    static const Object* AsObject(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object);
        } else {
            const auto* base = dynamic_cast<const Object*>(object);
            if (base == nullptr) throw Error("Ref: needs an object derived from engine::Object");
            return base;
        }
    }

    T& Checked() const {
        T* object = Get();
        if (object == nullptr) throw Error("Ref: the object is null or has been destroyed");
        return *object;
    }

    T* _ptr = nullptr;
    std::shared_ptr<detail::LifeToken> _life;
};

} // namespace engine
