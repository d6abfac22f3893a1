#pragma once
// Date and time helpers.
#include <chrono>
#include <cstdint>

namespace zem::core::util {

class DateTimeUtil {
public:
    // `utcTime` (milliseconds since 1970-01-01 00:00 UTC) minus the current UTC time: negative
    // once that moment has passed.
    static std::chrono::milliseconds GetTimeSpanToUtcTime(std::int64_t utcTime);
};

} // namespace zem::core::util
