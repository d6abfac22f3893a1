#pragma once
// The far-static residency of the physics world: which static colliders are in Bullet's world
// (those near a body) and how the others are followed while they sit only in the index. A far
// static is re-read now and then to notice when it starts moving; once seen moving it is
// followed every step until it has stood still for a while.
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticIndex.hpp"
#include "engine/physics/detail/ColliderSlot.hpp"

#include <cstdint>
#include <vector>

namespace engine::physics::detail {

class StaticResidency {
public:
    StaticResidency(const PhysicsWorld::Settings& config, std::vector<ColliderSlot>& colliders,
                    btCollisionWorld& world);

    // A static collider with its object built joins the index as a far static; it is admitted
    // into Bullet by the next step that finds a body near.
    void Add(std::uint32_t i);
    // A static collider leaves the index and Bullet's world; its slot is left Unbound.
    void Remove(std::uint32_t i);
    // The collider's object moved: a far static idle in the index is re-read at the next step.
    void Note(std::uint32_t i);

    // Start of a step: re-reads the residents, the far statics seen moving, the noted ones and
    // a budget of the others in turn.
    void FollowPoses();
    // After the bodies are placed, with the bounds of every body that has colliders: re-reads
    // the far statics near them now and then, admits the statics they reach and lets go of the
    // residents they left behind.
    void Settle(const std::vector<Aabb>& moverBounds);

    const std::vector<std::uint32_t>& Residents() const { return _residents; }
    // Far statics the last step saw starting to move.
    const std::vector<std::uint32_t>& MovedFar() const { return _movedFar; }
    std::size_t StaticCount() const { return _staticCount; }

private:
    // Animated statics, once seen moving, are re-read every step so that their index entry is
    // exact when a body comes near; after a second of standing still they go back to the
    // occasional re-reading.
    static constexpr std::uint16_t kStillStepsToForget = 50;

    void SyncResidents();
    void SyncMovingStatics();
    void RefreshFarStatics();
    void SyncNotedStatics();
    void WatchNear(const std::vector<Aabb>& moverBounds);
    void UpdateResidency(const std::vector<Aabb>& moverBounds);
    // Re-reads a far static's pose; one that moved is swept into the index and followed from
    // then on.
    void Reread(std::uint32_t i);
    void MoveStatic(std::uint32_t i, const Pose& p, bool sweep);
    void Track(std::uint32_t i);

    const PhysicsWorld::Settings& _config;
    std::vector<ColliderSlot>& _colliders;
    btCollisionWorld& _world;
    StaticIndex _index;
    std::vector<std::uint32_t> _residents;
    std::vector<std::uint32_t> _admit;
    std::vector<std::uint32_t> _movedFar;
    std::vector<std::uint32_t> _moving; // far statics re-read every step while they move
    std::vector<std::uint32_t> _watched;
    std::vector<std::uint32_t> _noted; // far statics whose objects reported a move
    std::uint32_t _watchCounter = 0;
    std::uint32_t _stepStamp = 0;
    std::uint32_t _refreshCursor = 0;
    std::size_t _staticCount = 0;
};

} // namespace engine::physics::detail
