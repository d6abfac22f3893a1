#include "engine/physics/PhysicsWorld.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/detail/BulletAllocator.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/ColliderSlot.hpp"
#include "engine/physics/detail/ShapeFactory.hpp"
#include "engine/physics/detail/StaticResidency.hpp"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::physics {

using detail::ColliderSlot;
using detail::ColliderState;
using detail::SamePose;
using detail::ShapeTransform;
using detail::ToBt;
using detail::ToGlm;

namespace {

constexpr int kObjectCollider = 1;
constexpr int kObjectBody = 2;
// Solid contacts count while their points are this close; Bullet keeps resting points hovering
// around zero, and a strict "≤ 0" would make a resting body flicker between begun and ended.
constexpr float kSolidTouchDistance = 0.01f;
constexpr float kMinMass = 1.0e-7f;

// A body's object read back after we wrote it may differ by rounding (world ↔ local
// conversions); only a real move counts as a teleport.
bool MovedAway(const Pose& read, const Pose& written) {
    constexpr float kPositionTolerance = 1.0e-5f;
    constexpr float kRotationTolerance = 1.0e-6f;
    const glm::vec3 d = read.Position - written.Position;
    const float dot = std::fabs(glm::dot(read.Rotation, written.Rotation));
    return glm::dot(d, d) > kPositionTolerance * kPositionTolerance || 1.0f - dot > kRotationTolerance;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Numbers that are not finite would poison Bullet's trees: they become 0, with an error line.
ColliderShape Sanitized(ColliderShape shape) {
    bool bad = false;
    auto clean = [&bad](float& f) {
        if (!std::isfinite(f)) {
            f = 0.0f;
            bad = true;
        }
    };
    auto cleanVec = [&clean](glm::vec3& v) {
        clean(v.x);
        clean(v.y);
        clean(v.z);
    };
    clean(shape.Radius);
    cleanVec(shape.Size);
    cleanVec(shape.Center);
    for (glm::vec3& v : shape.Vertices) cleanVec(v);
    if (bad) Log::Error("Collider shape has values that are not finite numbers; they are taken as 0");
    return shape;
}

btTransform ObjectTransform(const Pose& pose) {
    return ToBt(pose.Position, pose.Rotation);
}

// A collider going onto a body or off it (an invalid id) reads its object anew.
void PlaceOnBody(ColliderSlot& c, BodyId body) {
    c.Desc.Body = body;
    c.LastPose = c.Desc.Source->ReadPose();
    if (c.LastPose.Scale != c.ShapeScale) c.BuildShape();
}

// Kinematic bodies are moved through their motion state: Bullet reads the target at the start
// of a step and derives the body's velocity from the move.
class KinematicMotionState final : public btMotionState {
public:
    btTransform Target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = Target; }
    void setWorldTransform(const btTransform&) override {}
};

} // namespace

struct BodySlot {
    std::uint32_t Generation = 0;
    bool Alive = false;
    IBodyPose* Owner = nullptr;
    BodySettings Settings;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btEmptyShape> Empty;
    std::unique_ptr<KinematicMotionState> Motion;
    std::unique_ptr<btRigidBody> Rigid;
    std::vector<std::uint32_t> Colliders;
    std::vector<std::uint32_t> ChildToCollider;
    glm::vec3 Force{0.0f}, Acceleration{0.0f}, Impulse{0.0f}, VelocityChange{0.0f};
    Pose Written;
    bool InWorld = false;
};

// Bullet's own pools of contact manifolds and pair algorithms, made whole up front: 4096 of each
// by default, 3.6 MB, where a level has a few dozen pairs at a time (only the statics near a
// moving body are in Bullet). Pairs beyond the pools come from the heap through
// detail::BulletAllocator, whose free lists keep a steady step from allocating.
namespace {
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
} // namespace

struct PhysicsWorld::Impl {
    struct PairFilter final : btOverlapFilterCallback {
        const Impl* Owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return Owner->ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                     static_cast<const btCollisionObject*>(b->m_clientObject));
        }
    };

    Settings Config;
    std::array<std::uint32_t, kLayerCount> LayerMasks{};

    // Bullet: the world is declared last so that it goes first (see ~Impl).
    btDefaultCollisionConfiguration CollisionConfig{PoolSizes()};
    btCollisionDispatcher Dispatcher{&CollisionConfig};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    PairFilter Filter;
    std::unique_ptr<btDiscreteDynamicsWorld> World =
        std::make_unique<btDiscreteDynamicsWorld>(&Dispatcher, &Broadphase, &Solver, &CollisionConfig);

    std::vector<ColliderSlot> Colliders;
    std::vector<std::uint32_t> FreeColliders;
    std::vector<BodySlot> Bodies;
    std::vector<std::uint32_t> FreeBodies;

    detail::StaticResidency Residency{Config, Colliders, *World};
    ContactTracker Tracker;
    std::vector<ContactTracker::Change> Changes;
    std::vector<ContactEvent> Events;
    std::vector<Aabb> MoverBounds;
    std::vector<btVector3> StepStarts; // each body's position as the step began

    explicit Impl(const Settings& settings) : Config(settings) {
        LayerMasks.fill(0xffffffffu);
        Filter.Owner = this;
        // Gravity, drag and forces are folded into the velocities by Step itself.
        World->setGravity(btVector3(0, 0, 0));
        World->setForceUpdateAllAabbs(false);
        World->getPairCache()->setOverlapFilterCallback(&Filter);
        World->setInternalTickCallback(&Impl::AfterInternalTick, this, false);
    }

    ~Impl() {
        // Bullet's world must go before its parts, and its objects must still exist while it
        // releases their broadphase proxies.
        for (int i = World->getNumCollisionObjects() - 1; i >= 0; --i)
            World->removeCollisionObject(World->getCollisionObjectArray()[i]);
        World.reset();
    }

    // ---- lookups ----------------------------------------------------------------------------

    ColliderSlot* Find(ColliderId id) {
        if (id.Index >= Colliders.size()) return nullptr;
        ColliderSlot& c = Colliders[id.Index];
        return c.Alive() && c.Generation == id.Generation ? &c : nullptr;
    }
    const ColliderSlot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }
    ColliderSlot& Get(ColliderId id) {
        ColliderSlot* c = Find(id);
        if (!c) throw std::invalid_argument("PhysicsWorld: stale or unknown ColliderId");
        return *c;
    }
    BodySlot* Find(BodyId id) {
        if (id.Index >= Bodies.size()) return nullptr;
        BodySlot& b = Bodies[id.Index];
        return b.Alive && b.Generation == id.Generation ? &b : nullptr;
    }
    const BodySlot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
    BodySlot& Get(BodyId id) {
        BodySlot* b = Find(id);
        if (!b) throw std::invalid_argument("PhysicsWorld: stale or unknown BodyId");
        return *b;
    }
    ColliderId IdOf(std::uint32_t slot) const { return {slot, Colliders[slot].Generation}; }

    static void CheckLayer(int layer) {
        if (layer < 0 || layer >= kLayerCount)
            throw std::out_of_range(fmt::format("PhysicsWorld: layer {0} is outside 0..31", layer));
    }
    bool LayersCollide(int a, int b) const { return (LayerMasks[static_cast<std::size_t>(a)] >> b) & 1u; }

    // ---- broadphase filter ------------------------------------------------------------------

    struct PairInfo {
        bool Mover = false;
        std::uint32_t Body = UINT32_MAX;
        std::uint32_t LayerBits = 0;
    };
    PairInfo InfoOf(const btCollisionObject* o) const {
        PairInfo info;
        const auto slot = static_cast<std::uint32_t>(o->getUserIndex());
        if (o->getUserIndex2() == kObjectCollider) {
            const ColliderSlot& c = Colliders[slot];
            info.Mover = !c.IsStatic();
            info.Body = c.Desc.Body.Index;
            info.LayerBits = 1u << c.Desc.Layer;
        } else {
            const BodySlot& b = Bodies[slot];
            info.Mover = true;
            info.Body = slot;
            for (std::uint32_t child : b.ChildToCollider) info.LayerBits |= 1u << Colliders[child].Desc.Layer;
        }
        return info;
    }
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
        const PairInfo ia = InfoOf(a), ib = InfoOf(b);
        if (!ia.Mover && !ib.Mover) return false; // contacts need a body on one side
        if (ia.Body != UINT32_MAX && ia.Body == ib.Body) return false; // parts of one body
        std::uint32_t reach = 0;
        for (int l = 0; l < kLayerCount; ++l)
            if ((ia.LayerBits >> l) & 1u) reach |= LayerMasks[static_cast<std::size_t>(l)];
        return (reach & ib.LayerBits) != 0;
    }

    // ---- placing colliders ------------------------------------------------------------------

    btTransform BodyPoseTransform(BodySlot& b) { return ObjectTransform(b.Owner->ReadPose()); }

    void ComputeLocalToBody(ColliderSlot& c, const btTransform& body) {
        c.LocalToBody = body.inverse() * ShapeTransform(c.Desc.Shape, c.LastPose);
    }

    void Bind(std::uint32_t i) {
        ColliderSlot& c = Colliders[i];
        if (c.Bound()) return;
        c.ChildIndex = -1;
        c.Bounds = detail::ShapeBounds(c.Desc.Shape, c.LastPose);
        if (c.IsStatic()) {
            c.Object = std::make_unique<btCollisionObject>();
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (c.Desc.IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            c.Object->setCollisionFlags(flags);
            c.Object->setCollisionShape(c.ObjectShape());
            c.Object->setWorldTransform(ShapeTransform(c.Desc.Shape, c.LastPose));
            c.Object->setUserIndex(static_cast<int>(i));
            c.Object->setUserIndex2(kObjectCollider);
            c.Object->forceActivationState(ISLAND_SLEEPING); // statics wait for bodies
            Residency.Add(i);
            return;
        }
        c.State = ColliderState::OnBody;
        BodySlot& b = Bodies[c.Desc.Body.Index];
        b.Colliders.push_back(i);
        const btTransform body = BodyPoseTransform(b);
        ComputeLocalToBody(c, body);
        if (c.Desc.IsTrigger) {
            // Triggers ride along as their own no-response objects, so that a body can carry
            // triggers and solid colliders at once.
            c.Object = std::make_unique<btCollisionObject>();
            c.Object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            c.Object->setCollisionShape(c.ObjectShape());
            c.Object->setWorldTransform(Rigid(b).getWorldTransform() * c.LocalToBody);
            c.Object->setUserIndex(static_cast<int>(i));
            c.Object->setUserIndex2(kObjectCollider);
            c.Object->forceActivationState(DISABLE_DEACTIVATION);
            World->addCollisionObject(c.Object.get());
        } else {
            c.Object.reset();
            RebuildBody(b);
        }
    }

    void Unbind(std::uint32_t i) {
        ColliderSlot& c = Colliders[i];
        if (!c.Bound()) return;
        if (c.IsStatic()) {
            Residency.Remove(i);
            c.Object.reset();
            return;
        }
        BodySlot& b = Bodies[c.Desc.Body.Index];
        b.Colliders.erase(std::remove(b.Colliders.begin(), b.Colliders.end(), i), b.Colliders.end());
        c.State = ColliderState::Unbound;
        if (c.Object) {
            World->removeCollisionObject(c.Object.get()); // a trigger on a body is always in the world
            c.Object.reset();
        } else {
            RebuildBody(b);
        }
    }

    // Rebuilds a collider after `change` (a new shape, layer, trigger flag or body). A far static
    // stays followed as closely as before: one seen moving is still re-read every step, a noted
    // one still at the next step (both are still listed).
    template <typename Change>
    void Rebind(std::uint32_t i, Change&& change) {
        ColliderSlot& c = Colliders[i];
        const ColliderState before = c.State;
        Unbind(i);
        change(c);
        Bind(i);
        if (c.State != ColliderState::Far) return;
        if (before == ColliderState::FarMoving || before == ColliderState::ResidentMoving)
            c.State = ColliderState::FarMoving;
        else if (before == ColliderState::FarNoted)
            c.State = ColliderState::FarNoted;
    }

    // ---- bodies -----------------------------------------------------------------------------

    static btRigidBody& Rigid(BodySlot& b) { return *b.Rigid; }

    void RemoveFromWorld(BodySlot& b) {
        if (b.InWorld) World->removeRigidBody(b.Rigid.get());
        b.InWorld = false;
    }
    void AddToWorld(BodySlot& b) {
        if (!b.InWorld) World->addRigidBody(b.Rigid.get());
        b.InWorld = true;
    }

    // The body's shape is a compound of its solid colliders; the child index identifies the
    // collider in contact points.
    void RebuildBody(BodySlot& b) {
        RemoveFromWorld(b);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.Colliders.size()));
        b.ChildToCollider.clear();
        for (std::uint32_t ci : b.Colliders) {
            ColliderSlot& c = Colliders[ci];
            if (c.Desc.IsTrigger) continue;
            c.ChildIndex = compound->getNumChildShapes();
            compound->addChildShape(c.LocalToBody, c.Shape.get());
            b.ChildToCollider.push_back(ci);
        }
        if (b.ChildToCollider.empty()) {
            b.Rigid->setCollisionShape(b.Empty.get());
            b.Compound.reset();
        } else {
            b.Rigid->setCollisionShape(compound.get());
            b.Compound = std::move(compound);
        }
        ApplyMassAndFactors(b);
        AddToWorld(b);
    }

    void ApplyMassAndFactors(BodySlot& b) {
        btRigidBody& r = Rigid(b);
        if (b.Settings.IsKinematic) {
            // Bullet marks a zero-mass body static; a kinematic one must not be, or it never
            // reads its motion state.
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
            b.Motion->Target = r.getWorldTransform();
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.Compound) b.Compound->calculateLocalInertia(b.Settings.Mass, inertia);
            r.setMassProps(b.Settings.Mass, inertia);
            r.setCollisionFlags(r.getCollisionFlags() &
                                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        }
        r.updateInertiaTensor();
        const bool freezeZ = HasConstraint(b.Settings.Constraints, RigidbodyConstraints::FreezePositionZ);
        const bool freezeRot = HasConstraint(b.Settings.Constraints, RigidbodyConstraints::FreezeRotation);
        r.setLinearFactor(btVector3(1, 1, freezeZ ? 0 : 1));
        r.setAngularFactor(freezeRot ? 0.0f : 1.0f);
        if (freezeRot) r.setAngularVelocity(btVector3(0, 0, 0));
        r.setGravity(btVector3(0, 0, 0));
        r.forceActivationState(DISABLE_DEACTIVATION);
    }

    // ---- stepping ---------------------------------------------------------------------------

    void PrepareBodies(float dt) {
        for (BodySlot& b : Bodies) {
            if (!b.Alive) continue;
            btRigidBody& r = Rigid(b);
            const Pose p = b.Owner->ReadPose();
            const bool moved = MovedAway(p, b.Written);
            if (b.Settings.IsKinematic) {
                b.Motion->Target = ObjectTransform(p);
            } else if (moved) {
                r.setWorldTransform(ObjectTransform(p));
                r.setInterpolationWorldTransform(r.getWorldTransform());
            }
            b.Written = p;
            SyncAttached(b, ObjectTransform(p));
            if (!b.Settings.IsKinematic) FoldForces(b, dt);
            b.Force = b.Acceleration = b.Impulse = b.VelocityChange = glm::vec3(0.0f);
        }
    }

    // Colliders on a body's children may be animated or resized: follow them.
    void SyncAttached(BodySlot& b, const btTransform& body) {
        bool rebuild = false;
        for (std::uint32_t ci : b.Colliders) {
            ColliderSlot& c = Colliders[ci];
            const Pose p = c.Desc.Source->ReadPose();
            if (SamePose(p, c.LastPose)) continue;
            c.LastPose = p;
            c.Bounds = detail::ShapeBounds(c.Desc.Shape, p);
            if (p.Scale != c.ShapeScale) {
                c.BuildShape();
                if (c.Object) {
                    World->removeCollisionObject(c.Object.get());
                    c.Object->setCollisionShape(c.ObjectShape());
                    World->addCollisionObject(c.Object.get());
                } else {
                    rebuild = true;
                }
            }
            ComputeLocalToBody(c, body);
            if (!c.Object && !rebuild && b.Compound && c.ChildIndex >= 0)
                b.Compound->updateChildTransform(c.ChildIndex, c.LocalToBody, true);
        }
        if (rebuild) RebuildBody(b);
    }

    void FoldForces(BodySlot& b, float dt) {
        btRigidBody& r = Rigid(b);
        const float invMass = 1.0f / b.Settings.Mass;
        glm::vec3 v = ToGlm(r.getLinearVelocity());
        glm::vec3 a = b.Force * invMass + b.Acceleration;
        if (b.Settings.UseGravity) a += Config.Gravity;
        v += a * dt + b.Impulse * invMass + b.VelocityChange;
        // Linear drag as the game's engine applies it; Bullet's own damping cannot go past 1.
        v /= 1.0f + b.Settings.Drag * dt;
        if (HasConstraint(b.Settings.Constraints, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
        r.setLinearVelocity(ToBt(v));
    }

    Aabb BoundsOfBody(BodySlot& b, float dt) {
        btRigidBody& r = Rigid(b);
        btVector3 lo, hi;
        const btTransform now = r.getWorldTransform();
        const btTransform next = b.Settings.IsKinematic ? b.Motion->Target : now;
        r.getCollisionShape()->getAabb(now, lo, hi);
        Aabb box{ToGlm(lo), ToGlm(hi)};
        r.getCollisionShape()->getAabb(next, lo, hi);
        box = box.Union({ToGlm(lo), ToGlm(hi)});
        for (std::uint32_t ci : b.Colliders) {
            const ColliderSlot& c = Colliders[ci];
            if (!c.Object) continue;
            c.Shape->getAabb(now * c.LocalToBody, lo, hi);
            box = box.Union({ToGlm(lo), ToGlm(hi)});
            c.Shape->getAabb(next * c.LocalToBody, lo, hi);
            box = box.Union({ToGlm(lo), ToGlm(hi)});
        }
        // Reach over what this step may travel, so that nothing is admitted too late.
        const float travel = glm::length(ToGlm(r.getLinearVelocity())) * dt * 2.0f;
        return box.Expanded(Config.ResidencyMargin + travel);
    }

    // ---- continuous collision ---------------------------------------------------------------
    //
    // A discrete step lets a body that travels more than about its own radius in one step end
    // up inside a thin solid or past it: a ball of radius 0.55 at 27 units a second already
    // passes a wall one unit thick for some starting points. Bullet's own continuous collision
    // sweeps only bodies of one convex shape, and bodies here are compounds; so each step the
    // move of every fast dynamic body is swept here with a sphere a little smaller than the body,
    // against the solids it meets, and a body that went through one is put back where it first
    // touched it, keeping its velocity: the next step's contact then stops or bounces it as a
    // slower body is.

    // How far a body may travel in one step before its move is swept: a share of its inner radius.
    static constexpr float kSweepShareOfRadius = 0.5f;
    // The swept sphere's share of the inner radius: smaller than the body, so that a body resting
    // on a solid or sliding along it is not taken for one that goes through it.
    static constexpr float kSweptSphereShare = 0.9f;

    // Accepts the first solid on the swept path that the body meets (layers) and moves towards;
    // skips the body itself, triggers and other bodies (only statics are thin walls here).
    struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
        const Impl& Owner;
        const btCollisionObject& Me;
        btVector3 Motion;
        SweepCallback(const Impl& owner, const btCollisionObject& me, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to),
              Owner(owner),
              Me(me),
              Motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (other == &Me || other->getUserIndex2() != kObjectCollider || !other->hasContactResponse()) return false;
            if (!Owner.Colliders[static_cast<std::size_t>(other->getUserIndex())].IsStatic()) return false;
            return Owner.ShouldPair(&Me, other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            // Leaving a solid or gliding along it is no tunnelling.
            if (normal.fuzzyZero() || normal.dot(Motion) >= 0.0f) return m_closestHitFraction;
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    };

    void NoteStepStarts() {
        StepStarts.resize(Bodies.size());
        for (std::size_t i = 0; i < Bodies.size(); ++i)
            if (Bodies[i].Alive && Bodies[i].Rigid) StepStarts[i] = Rigid(Bodies[i]).getWorldTransform().getOrigin();
    }

    // The radius of the largest sphere about the body's origin inside its solid shapes' bounds.
    static float InnerRadius(const BodySlot& b) {
        btVector3 lo, hi;
        b.Compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 reach = (-lo).absolute();
        return std::min({reach.x(), reach.y(), reach.z(), hi.x(), hi.y(), hi.z()});
    }

    void StopTunnelling() {
        for (std::size_t i = 0; i < Bodies.size(); ++i) {
            BodySlot& b = Bodies[i];
            if (!b.Alive || b.Settings.IsKinematic || !b.Compound || !b.InWorld) continue;
            btRigidBody& r = Rigid(b);
            const btVector3 from = StepStarts[i];
            const btVector3 to = r.getWorldTransform().getOrigin();
            const float radius = InnerRadius(b);
            if (!(radius > 0.0f) ||
                (to - from).length2() <= btScalar(kSweepShareOfRadius * kSweepShareOfRadius * radius * radius))
                continue;
            btTransform start = r.getWorldTransform(), end = r.getWorldTransform();
            start.setOrigin(from);
            const btSphereShape sphere(radius * kSweptSphereShare);
            SweepCallback hit(*this, r, from, to);
            World->convexSweepTest(&sphere, start, end, hit);
            if (!hit.hasHit() || !(hit.m_closestHitFraction < 1.0f)) continue;
            end.setOrigin(from.lerp(to, hit.m_closestHitFraction));
            r.setWorldTransform(end);
            r.setInterpolationWorldTransform(end);
        }
    }

    void FinishBodies() {
        for (BodySlot& b : Bodies) {
            if (!b.Alive) continue;
            btRigidBody& r = Rigid(b);
            const btTransform& t = r.getWorldTransform();
            if (!b.Settings.IsKinematic) {
                const glm::vec3 position = ToGlm(t.getOrigin());
                const glm::quat rotation = ToGlm(t.getRotation());
                if (position != b.Written.Position ||
                    rotation != b.Written.Rotation) { // resting bodies leave their object alone
                    b.Written.Position = position;
                    b.Written.Rotation = rotation;
                    b.Owner->WritePose(position, rotation);
                }
            }
            for (std::uint32_t ci : b.Colliders) {
                ColliderSlot& c = Colliders[ci];
                if (!c.Object) continue;
                c.Object->setWorldTransform(t * c.LocalToBody);
                World->updateSingleAabb(c.Object.get());
            }
        }
    }

    int ColliderOf(const btCollisionObject* o, int childIndex) const {
        const int slot = o->getUserIndex();
        if (o->getUserIndex2() == kObjectCollider) return slot;
        const BodySlot& b = Bodies[static_cast<std::size_t>(slot)];
        const auto& children = b.ChildToCollider;
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
            return static_cast<int>(children[static_cast<std::size_t>(childIndex)]);
        return children.size() == 1 ? static_cast<int>(children[0]) : -1;
    }

    // Reports the pairs whose manifolds touch now. Called twice per step: from Bullet's tick
    // callback, when the manifolds hold the contacts the solver acted on (the start of the
    // step: catches short impacts that separate within the step), and after a fresh detection
    // at the end pose. A pair touching at either end of the step touches in this step.
    void CollectTouching() {
        const int count = Dispatcher.getNumManifolds();
        for (int k = 0; k < count; ++k) {
            const btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(k);
            const int points = m->getNumContacts();
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                const int a = ColliderOf(m->getBody0(), pt.m_index0);
                const int b = ColliderOf(m->getBody1(), pt.m_index1);
                if (a < 0 || b < 0) continue;
                const ColliderSlot& ca = Colliders[static_cast<std::size_t>(a)];
                const ColliderSlot& cb = Colliders[static_cast<std::size_t>(b)];
                const bool trigger = ca.Desc.IsTrigger || cb.Desc.IsTrigger;
                // Solid contacts count only where a simulated body takes part: a kinematic body
                // sliding along a wall or another kinematic one is no collision.
                if (!trigger && !OnDynamicBody(ca) && !OnDynamicBody(cb)) continue;
                if (pt.getDistance() > (trigger ? 0.0f : kSolidTouchDistance)) continue;
                if (!LayersCollide(ca.Desc.Layer, cb.Desc.Layer)) continue;
                Tracker.Report(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), trigger);
            }
        }
    }

    bool OnDynamicBody(const ColliderSlot& c) const {
        return !c.IsStatic() && !Bodies[c.Desc.Body.Index].Settings.IsKinematic;
    }

    static void AfterInternalTick(btDynamicsWorld* world, btScalar) {
        static_cast<Impl*>(world->getWorldUserInfo())->CollectTouching();
    }

    void FinishContacts() {
        // After stepSimulation the manifolds describe the pose at the start of the step.
        World->performDiscreteCollisionDetection();
        CollectTouching();
        Changes.clear();
        Tracker.EndStep(Changes);
        for (const ContactTracker::Change& ch : Changes) {
            ContactEventKind kind =
                ch.IsTrigger ? (ch.Began ? ContactEventKind::TriggerEnter : ContactEventKind::TriggerExit)
                             : (ch.Began ? ContactEventKind::CollisionEnter : ContactEventKind::CollisionExit);
            Events.push_back({kind, IdOf(ch.A), IdOf(ch.B)});
        }
    }

    void Step(float dt) {
        Events.clear();
        if (!(dt > 0.0f) || !std::isfinite(dt)) return;
        Residency.FollowPoses();
        PrepareBodies(dt);
        MoverBounds.clear();
        for (BodySlot& b : Bodies)
            if (b.Alive && !b.Colliders.empty()) MoverBounds.push_back(BoundsOfBody(b, dt));
        Residency.Settle(MoverBounds);
        Tracker.BeginStep();
        NoteStepStarts();
        World->stepSimulation(dt, 1, dt);
        StopTunnelling();
        FinishBodies();
        FinishContacts();
    }

    // Re-registers every object so that the broadphase asks the filter again (layer changes).
    void RefilterAll() {
        for (BodySlot& b : Bodies)
            if (b.Alive && b.InWorld) {
                World->removeRigidBody(b.Rigid.get());
                World->addRigidBody(b.Rigid.get());
            }
        for (ColliderSlot& c : Colliders)
            if (c.InWorld()) {
                World->removeCollisionObject(c.Object.get());
                World->addCollisionObject(c.Object.get());
            }
    }
};

// ---- public API ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}
// Bullet's blocks come from the pooling allocator before the world makes its first one.
PhysicsWorld::PhysicsWorld(const Settings& settings)
    : _impl((detail::BulletAllocator::Install(), std::make_unique<Impl>(settings))) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const {
    return _impl->Config.Gravity;
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->Config.Gravity = gravity;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    Impl::CheckLayer(a);
    Impl::CheckLayer(b);
    auto set = [&](int x, int y) {
        std::uint32_t& mask = _impl->LayerMasks[static_cast<std::size_t>(x)];
        if (collide)
            mask |= 1u << y;
        else
            mask &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    _impl->RefilterAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    Impl::CheckLayer(a);
    Impl::CheckLayer(b);
    return _impl->LayersCollide(a, b);
}

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
    if (!desc.Source) throw std::invalid_argument("PhysicsWorld.AddCollider: desc.Source is null");
    Impl::CheckLayer(desc.Layer);
    if (desc.Body.IsValid() && !_impl->Find(desc.Body))
        throw std::invalid_argument("PhysicsWorld.AddCollider: stale or unknown desc.Body");
    std::uint32_t i;
    if (!_impl->FreeColliders.empty()) {
        i = _impl->FreeColliders.back();
        _impl->FreeColliders.pop_back();
    } else {
        i = static_cast<std::uint32_t>(_impl->Colliders.size());
        _impl->Colliders.emplace_back();
    }
    ColliderSlot& c = _impl->Colliders[i];
    c.State = ColliderState::Unbound;
    c.Desc = desc;
    c.Desc.Shape = Sanitized(desc.Shape);
    c.LastPose = desc.Source->ReadPose();
    c.WantedStamp = 0;
    c.BuildShape();
    _impl->Bind(i);
    return {i, c.Generation};
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderSlot* c = _impl->Find(id);
    if (!c) return;
    _impl->Tracker.Forget(id.Index);
    _impl->Unbind(id.Index);
    c->State = ColliderState::Free; // a listed slot drops out of the lists at the next step
    ++c->Generation;
    c->Shape.reset();
    c->Desc = {};
    _impl->FreeColliders.push_back(id.Index);
}

bool PhysicsWorld::IsAlive(ColliderId id) const {
    return _impl->Find(id) != nullptr;
}

void PhysicsWorld::NotePoseChanged(ColliderId id) {
    if (_impl->Find(id)) _impl->Residency.Note(id.Index);
}

void* PhysicsWorld::UserOf(ColliderId id) const {
    const ColliderSlot* c = _impl->Find(id);
    return c ? c->Desc.User : nullptr;
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    _impl->Get(id);
    _impl->Rebind(id.Index, [&](ColliderSlot& c) {
        c.Desc.Shape = Sanitized(shape);
        c.BuildShape();
    });
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderSlot& c = _impl->Get(id);
    if (c.Desc.IsTrigger == isTrigger) return;
    _impl->Rebind(id.Index, [&](ColliderSlot& slot) { slot.Desc.IsTrigger = isTrigger; });
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::CheckLayer(layer);
    ColliderSlot& c = _impl->Get(id);
    if (c.Desc.Layer == layer) return;
    _impl->Rebind(id.Index, [&](ColliderSlot& slot) { slot.Desc.Layer = layer; });
}

void PhysicsWorld::AttachCollider(ColliderId id, BodyId body) {
    ColliderSlot& c = _impl->Get(id);
    if (body.IsValid()) _impl->Get(body);
    if (c.Desc.Body == body) return;
    _impl->Rebind(id.Index, [&](ColliderSlot& slot) { PlaceOnBody(slot, body); });
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    return _impl->Get(id).Desc.Body;
}
Aabb PhysicsWorld::BoundsOf(ColliderId id) const {
    return _impl->Get(id).Bounds;
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
    return _impl->Get(id).Desc.IsTrigger;
}

BodyId PhysicsWorld::AddBody(IBodyPose& owner, const BodySettings& settings) {
    std::uint32_t i;
    if (!_impl->FreeBodies.empty()) {
        i = _impl->FreeBodies.back();
        _impl->FreeBodies.pop_back();
    } else {
        i = static_cast<std::uint32_t>(_impl->Bodies.size());
        _impl->Bodies.emplace_back();
    }
    BodySlot& b = _impl->Bodies[i];
    b.Alive = true;
    b.Owner = &owner;
    b.Settings = settings;
    if (!(b.Settings.Mass >= kMinMass) || !std::isfinite(b.Settings.Mass)) {
        Log::Error("Rigidbody mass {0} is not a positive number; using {1}", settings.Mass, kMinMass);
        b.Settings.Mass = kMinMass;
    }
    b.Settings.Drag = std::max(0.0f, b.Settings.Drag);
    b.Empty = std::make_unique<btEmptyShape>();
    b.Motion = std::make_unique<KinematicMotionState>();
    const Pose p = owner.ReadPose();
    b.Motion->Target = ObjectTransform(p);
    btRigidBody::btRigidBodyConstructionInfo info(b.Settings.Mass, b.Motion.get(), b.Empty.get());
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_restitution = 0;
    b.Rigid = std::make_unique<btRigidBody>(info);
    b.Rigid->setWorldTransform(b.Motion->Target);
    b.Rigid->setInterpolationWorldTransform(b.Motion->Target);
    b.Rigid->setFlags(b.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.Rigid->setUserIndex(static_cast<int>(i));
    b.Rigid->setUserIndex2(kObjectBody);
    b.Written = p;
    b.Colliders.clear();
    b.ChildToCollider.clear();
    b.Force = b.Acceleration = b.Impulse = b.VelocityChange = glm::vec3(0.0f);
    _impl->RebuildBody(b);
    return {i, b.Generation};
}

void PhysicsWorld::RemoveBody(BodyId id) {
    BodySlot* b = _impl->Find(id);
    if (!b) return;
    const std::vector<std::uint32_t> attached = b->Colliders;
    for (std::uint32_t ci : attached) _impl->Rebind(ci, [](ColliderSlot& c) { PlaceOnBody(c, {}); });
    _impl->RemoveFromWorld(*b);
    b->Rigid.reset();
    b->Compound.reset();
    b->Empty.reset();
    b->Motion.reset();
    b->Owner = nullptr;
    b->Alive = false;
    ++b->Generation;
    _impl->FreeBodies.push_back(id.Index);
}

bool PhysicsWorld::IsAlive(BodyId id) const {
    return _impl->Find(id) != nullptr;
}
const BodySettings& PhysicsWorld::SettingsOf(BodyId id) const {
    return const_cast<Impl&>(*_impl).Get(id).Settings;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodySlot& b = _impl->Get(id);
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        Log::Error("Rigidbody mass {0} is not a positive number; using {1}", mass, kMinMass);
        mass = kMinMass;
    }
    b.Settings.Mass = mass;
    _impl->ApplyMassAndFactors(b);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    _impl->Get(id).Settings.UseGravity = useGravity;
}

void PhysicsWorld::SetKinematic(BodyId id, bool isKinematic) {
    BodySlot& b = _impl->Get(id);
    if (b.Settings.IsKinematic == isKinematic) return;
    _impl->RemoveFromWorld(b);
    b.Settings.IsKinematic = isKinematic;
    _impl->ApplyMassAndFactors(b);
    // The velocity Bullet derived from a kinematic body's last move (a teleport, maybe) is not
    // one to fly off with: a body turning dynamic starts at rest.
    b.Rigid->setLinearVelocity(btVector3(0, 0, 0));
    b.Rigid->setAngularVelocity(btVector3(0, 0, 0));
    _impl->AddToWorld(b);
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    _impl->Get(id).Settings.Drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
}

void PhysicsWorld::SetConstraints(BodyId id, RigidbodyConstraints constraints) {
    BodySlot& b = _impl->Get(id);
    b.Settings.Constraints = constraints;
    _impl->ApplyMassAndFactors(b);
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    return ToGlm(const_cast<Impl&>(*_impl).Get(id).Rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& velocity) {
    BodySlot& b = _impl->Get(id);
    if (b.Settings.IsKinematic) return; // a kinematic body's velocity comes from its moves
    if (!Finite(velocity)) {
        Log::Error("Rigidbody velocity ignored: it is not finite");
        return;
    }
    glm::vec3 v = velocity;
    if (HasConstraint(b.Settings.Constraints, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
    b.Rigid->setLinearVelocity(ToBt(v));
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    BodySlot& b = _impl->Get(id);
    if (!Finite(force)) {
        Log::Error("Rigidbody.AddForce ignored a force that is not finite");
        return;
    }
    switch (mode) {
    case ForceMode::Force: b.Force += force; break;
    case ForceMode::Acceleration: b.Acceleration += force; break;
    case ForceMode::Impulse: b.Impulse += force; break;
    case ForceMode::VelocityChange: b.VelocityChange += force; break;
    }
}

void PhysicsWorld::Teleport(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
    BodySlot& b = _impl->Get(id);
    if (!Finite(position) || !std::isfinite(rotation.w) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z)) {
        Log::Error("Rigidbody teleport ignored: the pose is not finite");
        return;
    }
    const btTransform t = ToBt(position, rotation);
    b.Rigid->setWorldTransform(t);
    b.Rigid->setInterpolationWorldTransform(t);
    b.Motion->Target = t;
    b.Written.Position = position;
    b.Written.Rotation = rotation;
    b.Owner->WritePose(position, rotation);
}

void PhysicsWorld::Step(float dt) {
    _impl->Step(dt);
}
const std::vector<ContactEvent>& PhysicsWorld::Events() const {
    return _impl->Events;
}

void PhysicsWorld::CollectNearColliders(std::vector<ColliderId>& out) const {
    for (std::uint32_t i : _impl->Residency.Residents()) out.push_back(_impl->IdOf(i));
    for (std::uint32_t i : _impl->Residency.MovedFar())
        if (_impl->Colliders[i].Alive() && _impl->Colliders[i].IsStatic()) out.push_back(_impl->IdOf(i));
    for (const BodySlot& b : _impl->Bodies)
        if (b.Alive)
            for (std::uint32_t i : b.Colliders) out.push_back(_impl->IdOf(i));
}

std::size_t PhysicsWorld::StaticColliderCount() const {
    return _impl->Residency.StaticCount();
}
std::size_t PhysicsWorld::ResidentStaticCount() const {
    return _impl->Residency.Residents().size();
}
bool PhysicsWorld::IsResident(ColliderId id) const {
    const ColliderSlot* c = _impl->Find(id);
    return c && c->IsResident();
}
std::size_t PhysicsWorld::BulletObjectCount() const {
    return static_cast<std::size_t>(_impl->World->getNumCollisionObjects());
}

} // namespace engine::physics
