#pragma once
#include "engine/device/IReachability.hpp"

#include <atomic>

namespace engine::device {

// Reachability set by hand: for tests and runs that simulate losing the connection.
class FixedReachability final : public IReachability {
public:
    explicit FixedReachability(bool reachable = true) : _reachable(reachable) {}
    bool IsReachable() const override { return _reachable.load(); }
    void SetReachable(bool reachable) { _reachable.store(reachable); }

private:
    std::atomic<bool> _reachable;
};

} // namespace engine::device
