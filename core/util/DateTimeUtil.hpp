#pragma once
// Date and time helpers.
//
// Not used by the game yet: the reminders count with engine::services::LocalTime and the rating
// tracker keeps its own stored dates. Kept as one of the framework's helpers game code may call;
// tests/core/util/UtilitiesTest.cpp pins its sign.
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
