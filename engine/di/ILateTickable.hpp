#pragma once
// The container's late-tickable role: called once per frame by the context, after the context's
// signal bus has delivered its queued signals.

namespace engine::di {

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

} // namespace engine::di
