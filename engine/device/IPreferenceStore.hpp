#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// A persistent key -> value store of integers and texts with an explicit save, the way the game
// keeps its player record and small bookkeeping values. Writes change what the store reads at
// once but become durable only at Save(). Main thread only.
//
// A key holds one kind of value at a time: setting an integer over a text (or the reverse)
// replaces it. Reading a key as the other kind returns the default given, as does reading a
// key that is absent; HasKey is true for a key of either kind.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // Every key of either kind that starts with `prefix`, in ascending order.
    virtual std::vector<std::string> Keys(std::string_view prefix = {}) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write since the last successful save durable, all together or not at all.
    // Returns false (after an error log line) when that failed; the writes then stay in memory
    // and the next Save tries them again.
    virtual bool Save() = 0;

    // Why the last open or save failed (for the caller's own error text); empty after a
    // successful save.
    virtual const std::string& LastError() const = 0;
};

} // namespace engine::device
