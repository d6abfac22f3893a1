#pragma once
// The container's disposable role: an object torn down with its context gets Dispose() called.

namespace engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine
