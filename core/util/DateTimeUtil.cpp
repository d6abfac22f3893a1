#include "core/util/DateTimeUtil.hpp"

namespace zem::core::util {

std::chrono::milliseconds DateTimeUtil::GetTimeSpanToUtcTime(std::int64_t utcTime) {
    // The system clock counts from the Unix epoch in UTC (guaranteed since C++20).
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return std::chrono::milliseconds(utcTime) - now.time_since_epoch();
}

} // namespace zem::core::util
