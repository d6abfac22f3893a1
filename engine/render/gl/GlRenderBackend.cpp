#include "engine/render/gl/GlRenderBackend.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/detail/CoveredPixels.hpp"
#include "engine/render/detail/GpuResources.hpp"
#include "engine/render/detail/OverlayHistory.hpp"
#include "engine/render/detail/PassRecord.hpp"
#include "engine/render/gl/GlApi.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

namespace {

bool leaveObjects = false; // GlRenderBackend::LeaveObjectsAtEnd
bool holdUnchanged = true; // GlRenderBackend::HoldUnchanged

const char* const MeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    gl_Position = uViewProj * world;
}
)";

const char* const MeshFragmentShader = R"(
in vec3 vWorldPos;
in vec3 vNormal;
out vec4 fragColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec3 uFresnelColor;
uniform float uFresnelPower;
uniform float uFresnelIntensity;
uniform float uLighting;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform float uOrtho;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uOrtho > 0.5 ? -uCameraForward : normalize(uCameraPos - vWorldPos);
    // A key light from the upper left, on the viewer's side.
    vec3 lightDir = normalize(vec3(-0.45, 0.65, -0.6));
    float diffuse = max(dot(n, lightDir), 0.0);
    vec3 halfway = normalize(lightDir + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.35;
    vec3 lit = uBaseColor.rgb * (0.35 + 0.65 * diffuse) + vec3(specular);
    vec3 color = mix(uBaseColor.rgb, lit, uLighting) + uEmission;
    float rim = pow(1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0), uFresnelPower) * uFresnelIntensity;
    color += uFresnelColor * rim;
    // The rim of a see-through bubble is less see-through.
    float alpha = clamp(uBaseColor.a + rim * (1.0 - uBaseColor.a), 0.0, 1.0);
    fragColor = vec4(color, alpha);
}
)";

// The same family for a material with neither light nor rim (Lighting 0, no fresnel): its colour
// is the same at every pixel, so the per-pixel normal, light and rim terms, which a software
// rasteriser pays for at every covered pixel, are left out. Large see-through backdrops are such.
const char* const FlatFragmentShader = R"(
out vec4 fragColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
void main() {
    fragColor = vec4(uBaseColor.rgb + uEmission, clamp(uBaseColor.a, 0.0, 1.0));
}
)";

const char* const ParticleVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 viewPos = uView * vec4(aPositionSize.xyz, 1.0);
    viewPos.xy += aCorner * aPositionSize.w;
    gl_Position = uProjection * viewPos;
    vCorner = aCorner * 2.0;
    vColor = aColor;
}
)";

const char* const ParticleFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - length(vCorner), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * falloff * falloff);
}
)";

const char* const OverlayVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const OverlayFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint Compile(GLenum type, const std::string& header, const char* body) {
    const GLuint shader = glCreateShader(type);
    const std::string source = header + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        glDeleteShader(shader);
        throw Error(fmt::format("Render: a GL shader does not compile: {0}", log));
    }
    return shader;
}

GLuint Link(const std::string& header, const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        glDeleteProgram(program);
        throw Error(fmt::format("Render: a GL program does not link: {0}", log));
    }
    return program;
}

struct GlMesh {
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    GLsizei IndexCount = 0;
    std::uint64_t Version = 0;
};

struct GlTexture {
    GLuint Texture = 0;
    std::uint64_t Version = 0;
    int Width = 0, Height = 0; // of the GL storage: a resized texture gets new storage
};

// Bigger uploads than this leave no scratch behind: a large texture uploads once, the small
// updates that follow (glyphs) need little.
constexpr std::size_t ScratchKeepBytes = 256u * 1024u;

// A frame that takes longer than this is not waited for further (a hung driver must not hang us).
constexpr GLuint64 FrameFenceTimeoutNs = 1'000'000'000u;

struct GlTarget {
    GLuint Framebuffer = 0, Color = 0, Depth = 0;
    int Width = 0, Height = 0;
};

// The picture of what stayed the same since the last frame: the cameras' passes and the first
// `Batches` overlay batches, copied to the screen instead of drawn again while they stay so.
struct HeldLayer {
    GLuint Framebuffer = 0, Color = 0;
    int Width = 0, Height = 0;
    bool Valid = false;
    bool Copied = false, Shown = false; // copied from and to the screen once (so it is known whether that works)
    bool Broken = false; // it did not: nothing is held
    std::size_t Batches = 0;
    std::uint32_t IdleFrames = 0; // frames in a row it was not good (see ReleaseWhenIdle)
};

// A camera's backdrop picture: colour only, since its parts are painted with no depth test.
struct GlBackdrop {
    GLuint Framebuffer = 0, Color = 0;
    int Width = 0, Height = 0;
    bool Shown = false; // copied into a pass once (so it is known whether that works)
};

// Over a world that moves, the overlay's unchanged first `Batches` batches, drawn once into a
// transparent picture (colours times their cover, as blending onto nothing leaves them) and laid
// over the world each frame as one blended screen.
struct OverlayLayer {
    GLuint Framebuffer = 0, Color = 0;
    int Width = 0, Height = 0;
    bool Valid = false;
    std::size_t Batches = 0;
    std::uint32_t IdleFrames = 0;
};

// A held picture that no frame could use for this many frames in a row gives its storage back
// (a screen's worth: 2 MB at 540x960); it is made again when something holds still again. A
// level in play keeps neither the held screen nor the overlay layer of its load screen.
constexpr std::uint32_t IdleFramesBeforeRelease = 30;

template <typename Layer>
void ReleaseWhenIdle(Layer& layer) {
    if (layer.Framebuffer == 0) return;
    if (layer.Valid) {
        layer.IdleFrames = 0;
        return;
    }
    if (++layer.IdleFrames < IdleFramesBeforeRelease) return;
    glDeleteFramebuffers(1, &layer.Framebuffer);
    glDeleteTextures(1, &layer.Color);
    layer.Framebuffer = layer.Color = 0;
    layer.Width = layer.Height = 0;
    layer.IdleFrames = 0;
}

// The overlay's vertex layout (Vertex2D: position, uv, tint) on the bound vertex array and
// buffer: the overlay's batches and the held pictures' cover quad share it.
void BindVertex2DLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, Tint)));
}

// Gives a screen-sized picture (a colour texture, nearest-filtered, behind its own framebuffer)
// storage of width x height, making its objects the first time; false when the driver cannot
// draw into it. The held layer and the overlay layer are both such pictures.
bool SizeScreenPicture(GLuint& framebuffer, GLuint& color, int width, int height) {
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &color);
    }
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// An unchanged overlay prefix is drawn into an OverlayLayer only when it blends more than this
// many screens: laying the picture over the world costs one.
constexpr double OverlayLayerMinScreens = 1.5;

// The first picture of each kind is held only once it stayed the same this many frames: the
// first copies build the driver's copy code (some 50 ms and a few MB on a software rasteriser),
// which the boot's short still frames should not pay for. Later ones are held after
// HoldAgainAfterFrames (the death screen's countdown changes every second).
constexpr std::size_t HoldAfterFrames = 30;
constexpr std::size_t HoldAgainAfterFrames = 2;

// How many leading overlay batches stayed the same over each of the last frames.
class Steadiness {
public:
    static constexpr std::size_t NotSteady = std::numeric_limits<std::size_t>::max();
    // Adds this frame's count of unchanged batches (NotSteady: what lies under them changed);
    // returns the fewest of the last `frames` (at most HoldAfterFrames), or NotSteady while
    // fewer were added.
    std::size_t Add(std::size_t same, std::size_t frames) {
        _same[_next] = same;
        _next = (_next + 1) % _same.size();
        _count = std::min(_count + 1, _same.size());
        frames = std::min(frames, _same.size());
        if (_count < frames) return NotSteady;
        std::size_t fewest = NotSteady;
        for (std::size_t i = 1; i <= frames; ++i)
            fewest = std::min(fewest, _same[(_next + _same.size() - i) % _same.size()]);
        return fewest;
    }

private:
    std::array<std::size_t, HoldAfterFrames> _same{};
    std::size_t _next = 0, _count = 0;
};

struct MeshProgram {
    GLuint Id = 0;
    GLint ViewProj, Model, NormalMatrix, BaseColor, Emission, FresnelColor, FresnelPower, FresnelIntensity, Lighting,
        CameraPos, CameraForward, Ortho;
};

} // namespace

struct GlRenderBackend::State {
    MeshProgram Mesh, Flat;
    GLuint ParticleProgram = 0, OverlayProgram = 0;
    GLint ParticleView = -1, ParticleProjection = -1, OverlayScreen = -1, OverlayTexture = -1;
    GLuint ParticleVao = 0, ParticleCorners = 0, ParticleInstances = 0;
    GLsizeiptr ParticleCapacity = 0;
    GLuint OverlayVao = 0, OverlayVbo = 0, OverlayIbo = 0;
    GLuint CoverVao = 0, CoverVbo = 0; // one screen-sized quad, for laying a picture over the screen
    GLuint White = 0;
    std::unordered_map<std::uint64_t, GlMesh> Meshes;
    std::unordered_map<std::uint64_t, GlTexture> Textures;
    std::unordered_map<std::uint64_t, GlTarget> Targets;
    std::unordered_map<const void*, GlBackdrop> Backdrops;
    GLuint PassFramebuffer = 0; // the pass's target
    bool BackdropsPainted = false; // a target took no copy (a multisampled screen): paint them every frame
    std::vector<std::uint64_t> Released;
    std::vector<std::uint8_t> Scratch;
    GLsync FrameFence = nullptr; // the last frame's end
    RenderPass Pass;
    glm::mat4 ViewProj{1.0f};
    int ScreenWidth = 0, ScreenHeight = 0;
    BackendFrameStats Current, Last;
    // This frame's camera passes (recorded, drawn when the overlay comes) and the last frame's.
    detail::PassRecord Records[2];
    int Recording = 0;
    // A pass that came after the overlay was drawn at once; its frame is never held.
    bool DrewOutOfOrder[2] = {false, false};
    bool Composed = false;
    int LastWidth = 0, LastHeight = 0;
    detail::OverlayHistory History;
    HeldLayer Layer;
    OverlayLayer Over;
    Steadiness HeldSteady, OverSteady;
    bool HeldBefore = false, LaidBefore = false; // a held screen, an overlay layer was ever made
    bool OverlayReady = false; // the overlay's GL state is set
    const DrawList2D* Uploaded = nullptr; // the list whose geometry the overlay buffers hold this frame
    // Sums over every frame of the backend's life, for the log line at its end.
    std::uint64_t Frames = 0, DrawCalls = 0, PixelsBlended = 0, TextureUploads = 0, TextureUploadBytes = 0,
                  HeldFrames = 0;
    bool Gles = false;

    const GlMesh& Upload(const engine::render::Mesh& mesh);
    GLuint TextureFor(Texture& texture);
    GlTarget& TargetFor(RenderTexture& texture);
    void FreeReleased();
};

const GlMesh& GlRenderBackend::State::Upload(const engine::render::Mesh& mesh) {
    GlMesh& gl = Meshes[mesh.Id()];
    if (gl.Vao != 0 && gl.Version == mesh.Version()) return gl;
    if (gl.Vao == 0) {
        glGenVertexArrays(1, &gl.Vao);
        glGenBuffers(1, &gl.Vbo);
        glGenBuffers(1, &gl.Ibo);
    }
    glBindVertexArray(gl.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, Uv)));
    glBindVertexArray(0);
    gl.IndexCount = static_cast<GLsizei>(mesh.Indices().size());
    gl.Version = mesh.Version();
    return gl;
}

GlTarget& GlRenderBackend::State::TargetFor(RenderTexture& texture) {
    GlTarget& target = Targets[texture.Id()];
    if (target.Framebuffer != 0) return target;
    target.Width = texture.Width();
    target.Height = texture.Height();
    glGenTextures(1, &target.Color);
    glBindTexture(GL_TEXTURE_2D, target.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width, target.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.Width, target.Height);
    glGenFramebuffers(1, &target.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render: render texture {0}x{1} is not usable as a target", target.Width, target.Height);
    // Start transparent, so a picture of a target nobody drew into shows nothing.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

GLuint GlRenderBackend::State::TextureFor(Texture& texture) {
    if (texture.IsRenderTarget()) return TargetFor(static_cast<RenderTexture&>(texture)).Color;
    GlTexture& gl = Textures[texture.Id()];
    if (gl.Texture != 0 && gl.Version == texture.Version()) return gl.Texture;
    const int w = texture.Width(), h = texture.Height();
    const auto pixels = texture.Pixels();
    const auto bpp = static_cast<std::size_t>(texture.BytesPerPixel());
    const std::size_t rowBytes = static_cast<std::size_t>(w) * bpp;
    const bool alpha = texture.Format() == TextureFormat::Alpha8;
    // One byte of coverage: stored as red, read as white with that alpha (ES 3.0 / GL 3.3 swizzle).
    // Without swizzle (WebGL 2) each byte goes up as a white pixel with that alpha instead.
    const bool swizzled = alpha && gl::HasTextureSwizzle;
    const bool expanded = alpha && !gl::HasTextureSwizzle;
    const GLint internalFormat = swizzled ? GL_R8 : GL_RGBA8;
    const GLenum format = swizzled ? GL_RED : GL_RGBA;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's row 0 is the bottom of the picture: rows go up flipped, so that texture coordinate
    // (0, 0) is the bottom-left corner as it is for render targets.
    auto flippedRows = [&](int x, int y, int rw, int rh) {
        const std::size_t inRow = static_cast<std::size_t>(rw) * bpp;
        const std::size_t outRow = expanded ? inRow * 4 : inRow;
        Scratch.resize(outRow * static_cast<std::size_t>(rh));
        for (int row = 0; row < rh; ++row) {
            const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y + rh - 1 - row) * rowBytes +
                                         static_cast<std::size_t>(x) * bpp;
            std::uint8_t* target = Scratch.data() + static_cast<std::size_t>(row) * outRow;
            if (!expanded) {
                std::memcpy(target, source, outRow);
                continue;
            }
            for (std::size_t i = 0; i < inRow; ++i) {
                target[4 * i] = target[4 * i + 1] = target[4 * i + 2] = 255;
                target[4 * i + 3] = source[i];
            }
        }
        return Scratch.data();
    };
    const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    if (gl.Texture == 0 || gl.Width != w || gl.Height != h) {
        ++Current.TextureUploads;
        Current.TextureUploadBytes += rowBytes * static_cast<std::size_t>(h);
        if (gl.Texture == 0) glGenTextures(1, &gl.Texture);
        glBindTexture(GL_TEXTURE_2D, gl.Texture);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, flippedRows(0, 0, w, h));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (swizzled) {
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        }
        gl.Width = w;
        gl.Height = h;
    } else {
        glBindTexture(GL_TEXTURE_2D, gl.Texture);
        const Texture::Region& dirty = texture.DirtyRegion();
        if (dirty.Width > 0 && dirty.Height > 0) {
            ++Current.TextureUploads;
            Current.TextureUploadBytes +=
                static_cast<std::size_t>(dirty.Width) * static_cast<std::size_t>(dirty.Height) * bpp;
        }
        if (dirty.Width > 0 && dirty.Height > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.X, h - dirty.Y - dirty.Height, dirty.Width, dirty.Height, format,
                            GL_UNSIGNED_BYTE, flippedRows(dirty.X, dirty.Y, dirty.Width, dirty.Height));
    }
    if (Scratch.capacity() > ScratchKeepBytes) std::vector<std::uint8_t>().swap(Scratch);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    texture.MarkUploaded();
    // The GPU has it all now: a painted picture's CPU copy can go (it is painted again if asked for).
    texture.ReleasePaintedPixels();
    gl.Version = texture.Version();
    return gl.Texture;
}

void GlRenderBackend::State::FreeReleased() {
    Released.clear();
    detail::TakeReleasedResources(Released);
    for (const std::uint64_t id : Released) {
        if (auto it = Meshes.find(id); it != Meshes.end()) {
            glDeleteVertexArrays(1, &it->second.Vao);
            glDeleteBuffers(1, &it->second.Vbo);
            glDeleteBuffers(1, &it->second.Ibo);
            Meshes.erase(it);
        }
        if (auto it = Textures.find(id); it != Textures.end()) {
            glDeleteTextures(1, &it->second.Texture);
            Textures.erase(it);
        }
        if (auto it = Targets.find(id); it != Targets.end()) {
            glDeleteFramebuffers(1, &it->second.Framebuffer);
            glDeleteTextures(1, &it->second.Color);
            glDeleteRenderbuffers(1, &it->second.Depth);
            Targets.erase(it);
        }
    }
}

GlRenderBackend::GlRenderBackend() : _state(std::make_unique<State>()) {
    State& s = *_state;
    s.Gles = !gl::IsDesktopGl();
    const std::string header = s.Gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";

    auto uniform = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
    // Uniforms a program does not have read -1, which GL ignores when set.
    for (auto [program, fragment] : {std::pair{&s.Mesh, MeshFragmentShader}, std::pair{&s.Flat, FlatFragmentShader}}) {
        const GLuint m = program->Id = Link(header, MeshVertexShader, fragment);
        program->ViewProj = uniform(m, "uViewProj");
        program->Model = uniform(m, "uModel");
        program->NormalMatrix = uniform(m, "uNormalMatrix");
        program->BaseColor = uniform(m, "uBaseColor");
        program->Emission = uniform(m, "uEmission");
        program->FresnelColor = uniform(m, "uFresnelColor");
        program->FresnelPower = uniform(m, "uFresnelPower");
        program->FresnelIntensity = uniform(m, "uFresnelIntensity");
        program->Lighting = uniform(m, "uLighting");
        program->CameraPos = uniform(m, "uCameraPos");
        program->CameraForward = uniform(m, "uCameraForward");
        program->Ortho = uniform(m, "uOrtho");
    }

    s.ParticleProgram = Link(header, ParticleVertexShader, ParticleFragmentShader);
    s.ParticleView = uniform(s.ParticleProgram, "uView");
    s.ParticleProjection = uniform(s.ParticleProgram, "uProjection");
    s.OverlayProgram = Link(header, OverlayVertexShader, OverlayFragmentShader);
    s.OverlayScreen = uniform(s.OverlayProgram, "uScreen");
    s.OverlayTexture = uniform(s.OverlayProgram, "uTexture");

    // Particles: one corner quad shared by all, one instance record per particle.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &s.ParticleVao);
    glBindVertexArray(s.ParticleVao);
    glGenBuffers(1, &s.ParticleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, s.ParticleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &s.ParticleInstances);
    glBindBuffer(GL_ARRAY_BUFFER, s.ParticleInstances);
    const auto instanceStride = static_cast<GLsizei>(sizeof(ParticleInstance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, Position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, Tint)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &s.OverlayVao);
    glBindVertexArray(s.OverlayVao);
    glGenBuffers(1, &s.OverlayVbo);
    glGenBuffers(1, &s.OverlayIbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.OverlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.OverlayIbo);
    BindVertex2DLayout();
    glBindVertexArray(0);

    glGenVertexArrays(1, &s.CoverVao);
    glBindVertexArray(s.CoverVao);
    glGenBuffers(1, &s.CoverVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.CoverVbo);
    BindVertex2DLayout();
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.White);
    glBindTexture(GL_TEXTURE_2D, s.White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderBackend::~GlRenderBackend() {
    State& s = *_state;
    if (s.Frames > 0) {
        const auto frames = static_cast<double>(s.Frames);
        const double screen = std::max(1.0, static_cast<double>(s.ScreenWidth) * s.ScreenHeight);
        Log::Info(
            "Render: {0} frames; per frame {1:.1f} draw calls, {2:.2f} Mpx blended ({3:.1f} screens), {4:.2f} "
            "texture uploads ({5:.1f} KB); {6} frames showed a held picture of what had not changed",
            s.Frames, static_cast<double>(s.DrawCalls) / frames, static_cast<double>(s.PixelsBlended) / frames / 1e6,
            static_cast<double>(s.PixelsBlended) / frames / screen, static_cast<double>(s.TextureUploads) / frames,
            static_cast<double>(s.TextureUploadBytes) / frames / 1024.0, s.HeldFrames);
        // The sums, for benchmarks that take a short run from a long one.
        Log::Info("Render totals: frames={0} draw_calls={1} pixels_blended={2} texture_uploads={3} upload_bytes={4} "
                  "held_frames={5}",
                  s.Frames, s.DrawCalls, s.PixelsBlended, s.TextureUploads, s.TextureUploadBytes, s.HeldFrames);
    }
    if (leaveObjects) return;
    for (auto& [id, mesh] : s.Meshes) {
        glDeleteVertexArrays(1, &mesh.Vao);
        glDeleteBuffers(1, &mesh.Vbo);
        glDeleteBuffers(1, &mesh.Ibo);
    }
    for (auto& [id, texture] : s.Textures) glDeleteTextures(1, &texture.Texture);
    for (auto& [id, target] : s.Targets) {
        glDeleteFramebuffers(1, &target.Framebuffer);
        glDeleteTextures(1, &target.Color);
        glDeleteRenderbuffers(1, &target.Depth);
    }
    for (auto& [owner, backdrop] : s.Backdrops) {
        glDeleteFramebuffers(1, &backdrop.Framebuffer);
        glDeleteRenderbuffers(1, &backdrop.Color);
    }
    glDeleteTextures(1, &s.White);
    if (s.Layer.Framebuffer != 0) {
        glDeleteFramebuffers(1, &s.Layer.Framebuffer);
        glDeleteTextures(1, &s.Layer.Color);
    }
    if (s.Over.Framebuffer != 0) {
        glDeleteFramebuffers(1, &s.Over.Framebuffer);
        glDeleteTextures(1, &s.Over.Color);
    }
    const GLuint buffers[] = {s.ParticleCorners, s.ParticleInstances, s.OverlayVbo, s.OverlayIbo, s.CoverVbo};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {s.ParticleVao, s.OverlayVao, s.CoverVao};
    glDeleteVertexArrays(3, arrays);
    if (s.FrameFence != nullptr) glDeleteSync(s.FrameFence);
    glDeleteProgram(s.Mesh.Id);
    glDeleteProgram(s.Flat.Id);
    glDeleteProgram(s.ParticleProgram);
    glDeleteProgram(s.OverlayProgram);
}

void GlRenderBackend::LeaveObjectsAtEnd(bool leave) noexcept {
    leaveObjects = leave;
}

void GlRenderBackend::HoldUnchanged(bool hold) noexcept {
    holdUnchanged = hold;
}

std::string GlRenderBackend::Description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

const BackendFrameStats& GlRenderBackend::LastFrameStats() const noexcept {
    return _state->Last;
}

void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    State& s = *_state;
    s.FreeReleased();
    s.Recording = 1 - s.Recording;
    s.Records[s.Recording].Clear();
    s.DrewOutOfOrder[s.Recording] = false;
    s.Composed = false;
    s.ScreenWidth = screenWidth;
    s.ScreenHeight = screenHeight;
    s.Current = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_SCISSOR_TEST);
    // A frame with no camera still starts from black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The cameras' passes are recorded and drawn when the overlay comes (or the frame ends): only
// then is it known whether the held layer already shows them.
void GlRenderBackend::BeginPass(const RenderPass& pass) {
    State& s = *_state;
    if (!s.Composed) return s.Records[s.Recording].AddPass(pass);
    s.DrewOutOfOrder[s.Recording] = true;
    s.Layer.Valid = false;
    RunPass(pass);
}

void GlRenderBackend::DrawMeshes(std::span<const MeshDraw> draws) {
    State& s = *_state;
    if (!s.Composed) return s.Records[s.Recording].AddMeshes(draws);
    RunMeshes(draws);
}

void GlRenderBackend::DrawBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed) {
    State& s = *_state;
    if (!s.Composed) return s.Records[s.Recording].AddBackdrop(owner, draws, changed);
    RunBackdrop(owner, draws, changed);
}

void GlRenderBackend::ForgetBackdrop(const void* owner) {
    State& s = *_state;
    const auto at = s.Backdrops.find(owner);
    if (at == s.Backdrops.end()) return;
    glDeleteFramebuffers(1, &at->second.Framebuffer);
    glDeleteRenderbuffers(1, &at->second.Color);
    s.Backdrops.erase(at);
}

void GlRenderBackend::DrawParticles(std::span<const ParticleInstance> particles, ParticleBlend blend) {
    State& s = *_state;
    if (!s.Composed) return s.Records[s.Recording].AddParticles(particles, blend);
    RunParticles(particles, blend);
}

void GlRenderBackend::EndPass() {
    State& s = *_state;
    if (!s.Composed) return s.Records[s.Recording].AddEndPass();
    RunEndPass();
}

void GlRenderBackend::RunPass(const RenderPass& pass) {
    State& s = *_state;
    s.Pass = pass;
    s.ViewProj = pass.Projection * pass.View;
    ++s.Current.Passes;
    s.PassFramebuffer = pass.Target != nullptr ? s.TargetFor(*pass.Target).Framebuffer : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, s.PassFramebuffer);
    glViewport(pass.ViewportX, pass.ViewportY, pass.ViewportWidth, pass.ViewportHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.ViewportX, pass.ViewportY, pass.ViewportWidth, pass.ViewportHeight);
    GLbitfield clear = 0;
    if (pass.ClearColor) {
        glClearColor(pass.Background.r, pass.Background.g, pass.Background.b, pass.Background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.ClearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear != 0) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces wind counter-clockwise seen from outside in world space; the view's z flip makes
    // them clockwise on screen.
    glFrontFace(GL_CW);
}

void GlRenderBackend::RunMeshes(std::span<const MeshDraw> draws) {
    State& s = *_state;
    const MeshProgram* program = nullptr;
    // Each program keeps its uniforms: the pass's are set once per program and call.
    bool passSet[2] = {false, false};
    auto use = [&](const MeshProgram& next) {
        if (program == &next) return;
        program = &next;
        glUseProgram(next.Id);
        bool& set = passSet[&next == &s.Flat ? 1 : 0];
        if (set) return;
        set = true;
        glUniformMatrix4fv(next.ViewProj, 1, GL_FALSE, glm::value_ptr(s.ViewProj));
        glUniform3fv(next.CameraPos, 1, glm::value_ptr(s.Pass.CameraPosition));
        glUniform3fv(next.CameraForward, 1, glm::value_ptr(s.Pass.CameraForward));
        glUniform1f(next.Ortho, s.Pass.Orthographic ? 1.0f : 0.0f);
    };
    bool blending = false;
    bool mirrored = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshDraw& draw : draws) {
        if (draw.MeshData == nullptr || draw.MaterialData == nullptr || draw.MeshData->Indices().empty()) continue;
        const Material& m = *draw.MaterialData;
        if (m.Transparent != blending) {
            blending = m.Transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        const GlMesh& mesh = s.Upload(*draw.MeshData);
        // A mirroring placement (a negative scale) turns the winding around.
        const glm::mat3 linear(draw.Model);
        if ((glm::determinant(linear) < 0.0f) != mirrored) {
            mirrored = !mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        // No light and no rim (whose strength also lifts the alpha, whatever its colour).
        const bool flat = m.Lighting == 0.0f && m.FresnelIntensity == 0.0f;
        use(flat ? s.Flat : s.Mesh);
        const MeshProgram& p = *program;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(p.Model, 1, GL_FALSE, glm::value_ptr(draw.Model));
        glUniformMatrix3fv(p.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(p.BaseColor, m.BaseColor.r, m.BaseColor.g, m.BaseColor.b, m.BaseColor.a);
        glUniform3f(p.Emission, m.Emission.r, m.Emission.g, m.Emission.b);
        glUniform3f(p.FresnelColor, m.FresnelColor.r, m.FresnelColor.g, m.FresnelColor.b);
        glUniform1f(p.FresnelPower, m.FresnelPower);
        glUniform1f(p.FresnelIntensity, m.FresnelIntensity);
        glUniform1f(p.Lighting, m.Lighting);
        glBindVertexArray(mesh.Vao);
        glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
        if (blending) {
            const Bounds& bounds = draw.MeshData->LocalBounds();
            s.Current.PixelsBlended += detail::ProjectedBoxPixels(s.ViewProj, draw.Model, bounds.Center, bounds.Extents,
                                                                  s.Pass.ViewportWidth, s.Pass.ViewportHeight);
        }
        ++s.Current.DrawCalls;
        ++s.Current.MeshesDrawn;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
}

void GlRenderBackend::RunBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed) {
    State& s = *_state;
    const int width = s.Pass.ViewportWidth, height = s.Pass.ViewportHeight;
    if (width <= 0 || height <= 0) return;
    if (s.BackdropsPainted) return PaintBackdrop(draws);
    GlBackdrop& backdrop = s.Backdrops[owner];
    const bool fresh = backdrop.Framebuffer == 0 || backdrop.Width != width || backdrop.Height != height;
    if (fresh) {
        if (backdrop.Framebuffer == 0) {
            glGenFramebuffers(1, &backdrop.Framebuffer);
            glGenRenderbuffers(1, &backdrop.Color);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, backdrop.Color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, backdrop.Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backdrop.Color);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render: a backdrop picture of {0}x{1} cannot be drawn into", width, height);
        backdrop.Width = width;
        backdrop.Height = height;
    }
    if (fresh || changed) {
        // Painted as the pass would paint it: same projection, a viewport of the same size.
        glBindFramebuffer(GL_FRAMEBUFFER, backdrop.Framebuffer);
        glViewport(0, 0, width, height);
        const Color& background = s.Pass.Background;
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        RunMeshes(draws);
        glEnable(GL_DEPTH_TEST);
    }
    // A copy of the same size: the driver moves the rows (or draws one quad where the formats differ).
    const bool first = !backdrop.Shown;
    if (first)
        while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backdrop.Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.PassFramebuffer);
    glBlitFramebuffer(0, 0, width, height, s.Pass.ViewportX, s.Pass.ViewportY, s.Pass.ViewportX + width,
                      s.Pass.ViewportY + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.PassFramebuffer);
    glViewport(s.Pass.ViewportX, s.Pass.ViewportY, width, height);
    ++s.Current.DrawCalls;
    if (!first) return;
    backdrop.Shown = true;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Render: a backdrop picture cannot be copied into its pass (GL error {0:#x}); backdrops are "
                   "painted every frame",
                   error);
        s.BackdropsPainted = true;
        PaintBackdrop(draws);
    }
}

void GlRenderBackend::PaintBackdrop(std::span<const MeshDraw> draws) {
    State& s = *_state;
    const Color& background = s.Pass.Background;
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.Pass.ViewportX, s.Pass.ViewportY, s.Pass.ViewportWidth, s.Pass.ViewportHeight);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    RunMeshes(draws);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::RunParticles(std::span<const ParticleInstance> particles, ParticleBlend blend) {
    if (particles.empty()) return;
    State& s = *_state;
    glUseProgram(s.ParticleProgram);
    glUniformMatrix4fv(s.ParticleView, 1, GL_FALSE, glm::value_ptr(s.Pass.View));
    glUniformMatrix4fv(s.ParticleProjection, 1, GL_FALSE, glm::value_ptr(s.Pass.Projection));
    glBindVertexArray(s.ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.ParticleInstances);
    const auto bytes = static_cast<GLsizeiptr>(particles.size_bytes());
    if (bytes > s.ParticleCapacity) {
        s.ParticleCapacity = std::max<GLsizeiptr>(bytes, s.ParticleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, s.ParticleCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles.data());
    glEnable(GL_BLEND);
    if (blend == ParticleBlend::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(particles.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    ++s.Current.DrawCalls;
    s.Current.ParticlesDrawn += static_cast<std::uint32_t>(particles.size());
    s.Current.PixelsBlended +=
        detail::ParticlePixels(particles, s.Pass.View, s.Pass.Projection, s.Pass.ViewportWidth, s.Pass.ViewportHeight);
}

void GlRenderBackend::RunEndPass() {
    State& s = *_state;
    if (s.Pass.Target != nullptr) s.Pass.Target->MarkDrawn();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::DrawOverlay(const DrawList2D& list) {
    State& s = *_state;
    if (!s.Composed) return Compose(&list);
    // A second list in one frame: drawn whole, and the frame is never held.
    s.DrewOutOfOrder[s.Recording] = true;
    s.Layer.Valid = false;
    DrawOverlayBatches(list, 0, list.Batches().size());
    EndOverlay();
}

void GlRenderBackend::RunRecord(const detail::PassRecord& record) {
    for (const detail::PassRecord::Command& command : record.Commands()) {
        switch (command.What) {
        case detail::PassRecord::Kind::Pass: RunPass(record.Passes()[command.First]); break;
        case detail::PassRecord::Kind::Meshes: RunMeshes(record.Draws(command)); break;
        case detail::PassRecord::Kind::Particles: RunParticles(record.Particles(command), command.Blend); break;
        case detail::PassRecord::Kind::EndPass: RunEndPass(); break;
        case detail::PassRecord::Kind::Backdrop:
            RunBackdrop(command.Owner, record.Draws(command), command.Changed);
            break;
        }
    }
}

void GlRenderBackend::Compose(const DrawList2D* list) {
    State& s = *_state;
    s.Composed = true;
    const detail::PassRecord& now = s.Records[s.Recording];
    const int before = 1 - s.Recording;
    const bool sameScreen = s.ScreenWidth == s.LastWidth && s.ScreenHeight == s.LastHeight;
    s.LastWidth = s.ScreenWidth;
    s.LastHeight = s.ScreenHeight;
    const std::size_t batches = list != nullptr ? list->Batches().size() : 0;
    if (!holdUnchanged) {
        // Drawn whole, leaving what is held as it is (the same frame drawn again compares equal).
        RunRecord(now);
        if (list != nullptr) {
            DrawOverlayBatches(*list, 0, batches);
            s.Current.OverlayVertices += static_cast<std::uint32_t>(list->Vertices().size());
            s.History.Remember(*list);
        } else {
            s.History.Forget();
        }
        EndOverlay();
        return;
    }
    // The world leaves what it left last frame: same passes, same draws, nothing drawn out of
    // order in either frame, nothing in a render texture that adds up.
    const bool sameWorld = !s.Layer.Broken && sameScreen && !s.DrewOutOfOrder[before] && now.Repeatable() &&
                           s.Records[before].Repeatable() && now.SameAs(s.Records[before]);
    const std::size_t sameOverlay = list != nullptr ? s.History.SameLeadingBatches(*list) : 0;
    const std::size_t sameBatches = sameWorld ? sameOverlay : 0;
    const std::size_t steadyBatches = s.HeldSteady.Add(sameWorld ? sameBatches : Steadiness::NotSteady,
                                                       s.HeldBefore ? HoldAgainAfterFrames : HoldAfterFrames);
    const std::size_t steadyOverlay =
        s.OverSteady.Add(sameOverlay, s.LaidBefore ? HoldAgainAfterFrames : HoldAfterFrames);
    // The overlay layer stays good while the batches it shows stay the same, frame after frame.
    if (s.Over.Valid && sameOverlay < s.Over.Batches) s.Over.Valid = false;
    HeldLayer& layer = s.Layer;
    // The held picture stays good while everything it shows stayed the same.
    if (layer.Valid &&
        !(sameWorld && sameBatches >= layer.Batches && layer.Width == s.ScreenWidth && layer.Height == s.ScreenHeight))
        layer.Valid = false;
    std::size_t drawn = 0;
    if (layer.Valid && !ShowLayer()) layer.Valid = false;
    if (layer.Valid) {
        drawn = layer.Batches;
        s.Current.HeldBatches = static_cast<std::uint32_t>(drawn);
        // Render textures keep what the same passes drew into them last frame.
        for (const RenderPass& pass : now.Passes())
            if (pass.Target != nullptr) pass.Target->MarkDrawn();
        ++s.HeldFrames;
    } else {
        RunRecord(now);
        if (!sameWorld && list != nullptr)
            drawn = LayOverlayLayer(*list, sameOverlay, steadyOverlay == Steadiness::NotSteady ? 0 : steadyOverlay);
    }
    // What stayed the same for a while is likely to stay: hold it from here, when there is more
    // of it than the layer holds (a copy of the screen costs less than a blended screen).
    if (steadyBatches != Steadiness::NotSteady && (steadyBatches > drawn || (!layer.Valid && now.Draws()))) {
        if (list != nullptr) DrawOverlayBatches(*list, drawn, steadyBatches);
        HoldLayer(steadyBatches);
        s.HeldBefore = true;
        drawn = steadyBatches;
    }
    if (list != nullptr) {
        DrawOverlayBatches(*list, drawn, batches);
        s.Current.OverlayVertices += static_cast<std::uint32_t>(list->Vertices().size());
        s.History.Remember(*list);
    } else {
        s.History.Forget();
    }
    ReleaseWhenIdle(s.Layer);
    ReleaseWhenIdle(s.Over);
    EndOverlay();
}

std::size_t GlRenderBackend::HeldPictureBytes() const noexcept {
    const State& s = *_state;
    const auto bytes = [](GLuint framebuffer, int width, int height) {
        return framebuffer == 0 ? std::size_t{0}
                                : static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    };
    return bytes(s.Layer.Framebuffer, s.Layer.Width, s.Layer.Height) +
           bytes(s.Over.Framebuffer, s.Over.Width, s.Over.Height);
}

std::size_t GlRenderBackend::LayOverlayLayer(const DrawList2D& list, std::size_t same, std::size_t steady) {
    State& s = *_state;
    OverlayLayer& over = s.Over;
    if (over.Valid && (same < over.Batches || over.Width != s.ScreenWidth || over.Height != s.ScreenHeight))
        over.Valid = false;
    if (!over.Valid) {
        if (steady == 0) return 0;
        std::uint64_t pixels = 0;
        for (std::size_t i = 0; i < steady; ++i)
            pixels += detail::OverlayPixels(list, list.Batches()[i], s.ScreenWidth, s.ScreenHeight);
        const double screen = static_cast<double>(s.ScreenWidth) * static_cast<double>(s.ScreenHeight);
        if (static_cast<double>(pixels) < OverlayLayerMinScreens * screen) return 0;
        if (over.Framebuffer == 0 || over.Width != s.ScreenWidth || over.Height != s.ScreenHeight) {
            over.Width = s.ScreenWidth;
            over.Height = s.ScreenHeight;
            if (!SizeScreenPicture(over.Framebuffer, over.Color, over.Width, over.Height)) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glDeleteFramebuffers(1, &over.Framebuffer);
                glDeleteTextures(1, &over.Color);
                over = {};
                return 0;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, over.Framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Blended onto nothing with the overlay's own blending, the picture holds each colour
        // times its cover and, in alpha, the cover: laid over X with (1, 1 - alpha) it gives
        // what the batches give drawn over X one by one (up to a rounding step).
        DrawOverlayBatches(list, 0, steady, over.Framebuffer);
        s.LaidBefore = true;
        over.Valid = true;
        over.Batches = steady;
    }
    PrepareOverlay(nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto w = static_cast<float>(s.ScreenWidth), h = static_cast<float>(s.ScreenHeight);
    const Vertex2D cover[4] = {{{0.0f, 0.0f}, {0.0f, 0.0f}, Color::White()},
                               {{w, 0.0f}, {1.0f, 0.0f}, Color::White()},
                               {{w, h}, {1.0f, 1.0f}, Color::White()},
                               {{0.0f, h}, {0.0f, 1.0f}, Color::White()}};
    glBindVertexArray(s.CoverVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.CoverVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cover), cover, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, over.Color);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++s.Current.DrawCalls;
    s.Current.PixelsBlended += static_cast<std::uint64_t>(s.ScreenWidth) * static_cast<std::uint64_t>(s.ScreenHeight);
    s.Current.HeldBatches = static_cast<std::uint32_t>(over.Batches);
    return over.Batches;
}

void GlRenderBackend::EndOverlay() {
    State& s = *_state;
    s.Uploaded = nullptr;
    if (!s.OverlayReady) return;
    s.OverlayReady = false;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void GlRenderBackend::PrepareOverlay(const DrawList2D* list) {
    State& s = *_state;
    if (!s.OverlayReady) {
        s.OverlayReady = true;
        glViewport(0, 0, s.ScreenWidth, s.ScreenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(s.OverlayProgram);
        glUniform2f(s.OverlayScreen, static_cast<float>(s.ScreenWidth), static_cast<float>(s.ScreenHeight));
        glUniform1i(s.OverlayTexture, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    if (list == nullptr) return;
    glBindVertexArray(s.OverlayVao);
    if (s.Uploaded != list) {
        s.Uploaded = list;
        glBindBuffer(GL_ARRAY_BUFFER, s.OverlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->Vertices().size_bytes()), list->Vertices().data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.OverlayIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->Indices().size_bytes()),
                     list->Indices().data(), GL_STREAM_DRAW);
    }
}

void GlRenderBackend::DrawOverlayBatches(const DrawList2D& list, std::size_t from, std::size_t to, GLuint target) {
    State& s = *_state;
    if (from >= to) return;
    PrepareOverlay(&list);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const auto batches = list.Batches();
    for (std::size_t i = from; i < to && i < batches.size(); ++i) {
        const DrawBatch2D& batch = batches[i];
        if (batch.IndexCount == 0) continue;
        if (batch.Clipped) {
            if (batch.Clip.Width <= 0.0f || batch.Clip.Height <= 0.0f) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(batch.Clip.X), static_cast<GLint>(batch.Clip.Y),
                      static_cast<GLsizei>(batch.Clip.Width + 0.5f), static_cast<GLsizei>(batch.Clip.Height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.Texture ? s.TextureFor(*batch.Texture) : s.White);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
        ++s.Current.DrawCalls;
        ++s.Current.OverlayBatches;
        s.Current.PixelsBlended += detail::OverlayPixels(list, batch, s.ScreenWidth, s.ScreenHeight);
    }
}

void GlRenderBackend::HoldLayer(std::size_t batches) {
    State& s = *_state;
    HeldLayer& layer = s.Layer;
    if (layer.Framebuffer == 0 || layer.Width != s.ScreenWidth || layer.Height != s.ScreenHeight) {
        layer.Width = s.ScreenWidth;
        layer.Height = s.ScreenHeight;
        if (!SizeScreenPicture(layer.Framebuffer, layer.Color, layer.Width, layer.Height)) {
            Log::Error("Render: the held layer ({0}x{1}) is not usable as a target; every frame is drawn whole",
                       layer.Width, layer.Height);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            layer.Valid = false;
            return;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    const bool first = !layer.Copied;
    if (first)
        while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.Framebuffer);
    glBlitFramebuffer(0, 0, layer.Width, layer.Height, 0, 0, layer.Width, layer.Height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (first) {
        layer.Copied = true;
        // A screen that cannot be copied (a multisampled one, say) is drawn whole every frame.
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            Log::Error("Render: the screen cannot be copied into the held layer (GL error {0:#x}); every frame is "
                       "drawn whole",
                       error);
            layer.Broken = true;
            layer.Valid = false;
            return;
        }
    }
    layer.Valid = true;
    layer.Batches = batches;
}

bool GlRenderBackend::ShowLayer() {
    State& s = *_state;
    HeldLayer& layer = s.Layer;
    glDisable(GL_SCISSOR_TEST);
    const bool first = !layer.Shown;
    if (first)
        while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, layer.Width, layer.Height, 0, 0, layer.Width, layer.Height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++s.Current.DrawCalls;
    if (first) {
        layer.Shown = true;
        // A screen that takes no copy (a multisampled one) is drawn whole every frame.
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            Log::Error("Render: the held layer cannot be copied to the screen (GL error {0:#x}); every frame is "
                       "drawn whole",
                       error);
            layer.Broken = true;
            return false;
        }
    }
    return true;
}

void GlRenderBackend::EndFrame() {
    State& s = *_state;
    if (!s.Composed) Compose(nullptr);
    s.Last = s.Current;
    ++s.Frames;
    s.DrawCalls += s.Current.DrawCalls;
    s.PixelsBlended += s.Current.PixelsBlended;
    s.TextureUploads += s.Current.TextureUploads;
    s.TextureUploadBytes += s.Current.TextureUploadBytes;
    // At most one frame in flight: before this frame's commands go, the previous frame must be
    // done. Without a display that paces the swap (the offscreen driver), the program would
    // otherwise run ahead of a software renderer, which keeps every queued frame's work (on
    // llvmpipe some 100 MB for the main hub) until it catches up.
    if constexpr (gl::PacesFramesWithFence) {
        if (s.FrameFence != nullptr) {
            glClientWaitSync(s.FrameFence, GL_SYNC_FLUSH_COMMANDS_BIT, FrameFenceTimeoutNs);
            glDeleteSync(s.FrameFence);
        }
        s.FrameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    glFlush();
}

bool GlRenderBackend::ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    State& s = *_state;
    width = s.ScreenWidth;
    height = s.ScreenHeight;
    if (width <= 0 || height <= 0) {
        Log::Error("Render: no frame was drawn yet, nothing to read");
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    s.Scratch.resize(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.Scratch.data());
    rgba.resize(s.Scratch.size());
    // GL reads bottom row first; pictures are stored top row first.
    for (int row = 0; row < height; ++row)
        std::memcpy(rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                    s.Scratch.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    return true;
}

} // namespace engine::render
