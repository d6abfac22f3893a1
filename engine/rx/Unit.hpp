#pragma once
// Unit: the value of an event that carries nothing (Subject<Unit>, ReactiveCollection's reset).

namespace engine {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
};

} // namespace engine
