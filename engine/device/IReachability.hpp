#pragma once

namespace engine::device {

// Whether the device currently has a network connection that could reach the internet.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() const = 0;
};

} // namespace engine::device
