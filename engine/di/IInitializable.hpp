#pragma once
// The container's initialisable role: called once, in binding order, after the context has run
// its installers and built the objects bound to their interfaces.

namespace engine::di {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace engine::di
