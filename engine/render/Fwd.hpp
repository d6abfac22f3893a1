#pragma once
// Forward declarations of the classes of engine/render/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine::render {

class Animator;
class Camera;
class DrawList2D;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Texture;

} // namespace engine::render
