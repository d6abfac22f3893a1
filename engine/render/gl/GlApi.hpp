#pragma once
// The GL functions and what the context offers. Natively they come through epoxy (desktop GL 3.3
// core or OpenGL ES 3.x, whichever the window got); in a browser they are WebGL 2 (OpenGL ES 3.0
// through emscripten), which has no texture swizzle and needs no fence to pace frames: the
// browser presents a frame after its animation-frame callback returns, and WebGL refuses a
// client-side wait longer than zero.
#if __has_include(<epoxy/gl.h>)
#include <epoxy/gl.h>
namespace engine::render::gl {
inline bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}
inline constexpr bool HasTextureSwizzle = true;
inline constexpr bool PacesFramesWithFence = true;
} // namespace engine::render::gl
#else
#include <GLES3/gl3.h>
namespace engine::render::gl {
inline bool IsDesktopGl() {
    return false;
}
inline constexpr bool HasTextureSwizzle = false;
inline constexpr bool PacesFramesWithFence = false;
} // namespace engine::render::gl
#endif
