#pragma once
// Settings of the container's memory pools: how many items a pool (or a pool key) creates when
// first used, how many idle items it keeps, and how it grows when it runs dry.
#include <cstdint>

namespace engine::di {

enum class PoolExpandMethods {
    OneAtATime = 0, // grow by one item
    Double = 1, // grow by the current total (by one when empty)
    Disabled = 2, // never grow: running dry is an error
};

struct MemoryPoolSettings {
    int32_t InitialSize = 0;
    int32_t MaxSize = INT32_MAX;
    PoolExpandMethods ExpandMethod = PoolExpandMethods::OneAtATime;

    // The settings a pool built without any uses.
    static const MemoryPoolSettings Default;

    friend bool operator==(const MemoryPoolSettings&, const MemoryPoolSettings&) = default;
};

inline const MemoryPoolSettings MemoryPoolSettings::Default{};

} // namespace engine::di
