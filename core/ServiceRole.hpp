#pragma once
// ServiceRole<Role>: base of the small core-side interfaces through which the framework hands
// project services (the settings record and the managers) to its state machines without
// naming game types. Core never includes game: the game's classes derive from these roles and
// are bound under them in the project context; game code that holds a role and needs the
// concrete class asks for it with As<T>(), a checked cast.
//
//     class AudioManager : public engine::Component, public zem::core::IAudioManager { ... };
//     Container().Bind<zem::core::IAudioManager>().FromInstance(audioManager);
//     AudioManager.As<manager::AudioManager>().PlaySound(ESoundName::ButtonClick);
#include "engine/base/Error.hpp"
#include "engine/base/TypeName.hpp"

#include <fmt/format.h>

namespace zem::core {

template <typename Role>
class ServiceRole {
public:
    virtual ~ServiceRole() = default;

    // The object as its concrete class; engine::Error naming both types when it is not one.
    template <typename T>
    T& As() {
        if (auto* concrete = dynamic_cast<T*>(this)) return *concrete;
        throw engine::Error(fmt::format("{0} is not a {1} ({2})", engine::TypeNameOf(*this), engine::TypeName<T>(),
                                        engine::TypeName<Role>()));
    }
    template <typename T>
    const T& As() const {
        return const_cast<ServiceRole*>(this)->template As<T>();
    }

protected:
    ServiceRole() = default;
    ServiceRole(const ServiceRole&) = default;
    ServiceRole& operator=(const ServiceRole&) = default;
};

} // namespace zem::core
