/*
 * Reports zero frames and an empty description, leaving the frame buffer untouched.
 */
#include "engine/base/detail/StackFrames.hpp"

namespace engine::detail {

int CaptureStackFrames(void**, int) noexcept {
    return 0;
}

std::string DescribeStackFrames(void* const*, int) {
    return {};
}

} // namespace engine::detail
