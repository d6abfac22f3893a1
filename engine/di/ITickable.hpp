#pragma once
// The container's tickable role: called once per frame by the context, in binding order.

namespace engine::di {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace engine::di
