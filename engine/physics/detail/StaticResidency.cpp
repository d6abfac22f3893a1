#include "engine/physics/detail/StaticResidency.hpp"

#include <algorithm>

namespace engine::physics::detail {

StaticResidency::StaticResidency(const PhysicsWorld::Settings& config, std::vector<ColliderSlot>& colliders,
                                 btCollisionWorld& world)
    : _config(config),
      _colliders(colliders),
      _world(world),
      _index(config.IndexCellSize) {}

void StaticResidency::Add(std::uint32_t i) {
    ColliderSlot& c = _colliders[i];
    c.State = ColliderState::Far;
    _index.Insert(i, c.Bounds);
    ++_staticCount;
}

void StaticResidency::Remove(std::uint32_t i) {
    ColliderSlot& c = _colliders[i];
    _index.Remove(i);
    --_staticCount;
    if (c.IsResident()) {
        _world.removeCollisionObject(c.Object.get());
        auto it = std::find(_residents.begin(), _residents.end(), i);
        if (it != _residents.end()) {
            *it = _residents.back();
            _residents.pop_back();
        }
    }
    // A listed far static stays listed until the next step, which passes over it.
    c.State = ColliderState::Unbound;
}

void StaticResidency::Note(std::uint32_t i) {
    ColliderSlot& c = _colliders[i];
    if (c.State != ColliderState::Far) return; // noted already, followed anyway, or not far
    c.State = ColliderState::FarNoted;
    _noted.push_back(i);
}

void StaticResidency::FollowPoses() {
    SyncResidents();
    SyncMovingStatics();
    RefreshFarStatics(); // clears MovedFar, which the noted ones below join
    SyncNotedStatics();
}

void StaticResidency::Settle(const std::vector<Aabb>& moverBounds) {
    WatchNear(moverBounds);
    UpdateResidency(moverBounds);
}

void StaticResidency::SyncResidents() {
    for (std::uint32_t i : _residents) {
        ColliderSlot& c = _colliders[i];
        const Pose p = c.Desc.Source->ReadPose();
        if (SamePose(p, c.LastPose)) continue;
        MoveStatic(i, p, false);
        _world.updateSingleAabb(c.Object.get());
    }
}

void StaticResidency::MoveStatic(std::uint32_t i, const Pose& p, bool sweep) {
    ColliderSlot& c = _colliders[i];
    const Pose before = c.LastPose;
    c.LastPose = p;
    if (p.Scale != c.ShapeScale) {
        c.BuildShape();
        if (c.IsResident()) _world.removeCollisionObject(c.Object.get());
        c.Object->setCollisionShape(c.ObjectShape());
        if (c.IsResident()) _world.addCollisionObject(c.Object.get());
    }
    c.Object->setWorldTransform(ShapeTransform(c.Desc.Shape, p));
    c.Bounds = ShapeBounds(c.Desc.Shape, p);
    Aabb indexed = c.Bounds;
    // A far static seen moving a short way (an animation) keeps the hull of where it has been,
    // so that being re-read only now and then never hides it from a body; a long jump (a
    // teleport) starts afresh.
    if (sweep && glm::length(p.Position - before.Position) < 2.0f * _config.IndexCellSize)
        indexed = _index.BoxOf(i).Union(c.Bounds);
    _index.Update(i, indexed);
}

void StaticResidency::SyncMovingStatics() {
    for (std::size_t k = _moving.size(); k-- > 0;) {
        const std::uint32_t i = _moving[k];
        ColliderSlot& c = _colliders[i];
        // Removed, rebuilt or moved onto a body since it was listed: it drops out. Residents are
        // synced with the others and stay listed.
        bool keep = c.IsMoving();
        if (c.State == ColliderState::FarMoving) {
            const Pose p = c.Desc.Source->ReadPose();
            if (!SamePose(p, c.LastPose)) {
                MoveStatic(i, p, false);
                c.StillSteps = 0;
            } else {
                keep = ++c.StillSteps < kStillStepsToForget;
            }
        }
        if (keep) continue;
        if (c.State == ColliderState::FarMoving) c.State = ColliderState::Far;
        _moving[k] = _moving.back();
        _moving.pop_back();
    }
}

void StaticResidency::RefreshFarStatics() {
    const std::size_t slots = _colliders.size();
    const std::size_t far = _staticCount - _residents.size();
    std::size_t budget = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, _config.PoseRefreshBudget)), far);
    _movedFar.clear();
    for (std::size_t visited = 0; budget > 0 && visited < slots; ++visited) {
        const std::uint32_t i = _refreshCursor++ % static_cast<std::uint32_t>(slots);
        if (!_colliders[i].IsFarAndIdle()) continue;
        --budget;
        Reread(i);
    }
}

// Far statics whose objects said they moved are re-read now, and followed from then on.
void StaticResidency::SyncNotedStatics() {
    for (const std::uint32_t i : _noted) {
        ColliderSlot& c = _colliders[i];
        if (c.State != ColliderState::FarNoted) continue; // followed since, rebuilt or removed
        c.State = ColliderState::Far;
        Reread(i);
    }
    _noted.clear();
}

// Re-reads the far statics indexed near a body, so that one starting to move close by is
// followed from then on.
void StaticResidency::WatchNear(const std::vector<Aabb>& moverBounds) {
    if (_config.WatchInterval <= 0 || ++_watchCounter % static_cast<std::uint32_t>(_config.WatchInterval) != 0) return;
    _watched.clear();
    for (const Aabb& m : moverBounds)
        _index.Query(m.Expanded(_config.WatchMargin), [&](std::uint32_t i) {
            if (_colliders[i].IsFarAndIdle()) _watched.push_back(i);
        });
    for (const std::uint32_t i : _watched)
        if (_colliders[i].IsFarAndIdle()) Reread(i); // listed twice (two bodies): read once
}

void StaticResidency::Reread(std::uint32_t i) {
    ColliderSlot& c = _colliders[i];
    const Pose p = c.Desc.Source->ReadPose();
    if (SamePose(p, c.LastPose)) return;
    MoveStatic(i, p, true);
    Track(i);
}

void StaticResidency::Track(std::uint32_t i) {
    ColliderSlot& c = _colliders[i];
    _movedFar.push_back(i);
    c.State = ColliderState::FarMoving;
    c.StillSteps = 0;
    _moving.push_back(i);
}

void StaticResidency::UpdateResidency(const std::vector<Aabb>& moverBounds) {
    ++_stepStamp;
    _admit.clear();
    for (const Aabb& m : moverBounds)
        _index.Query(m, [&](std::uint32_t i) {
            ColliderSlot& c = _colliders[i];
            if (c.WantedStamp == _stepStamp) return;
            c.WantedStamp = _stepStamp;
            if (!c.IsResident()) _admit.push_back(i);
        });
    // Leave the world only past twice the margin, so that statics at the edge do not go in and
    // out every step.
    for (std::size_t k = _residents.size(); k-- > 0;) {
        const std::uint32_t i = _residents[k];
        ColliderSlot& c = _colliders[i];
        if (c.WantedStamp == _stepStamp) continue;
        const bool near = std::any_of(moverBounds.begin(), moverBounds.end(), [&](const Aabb& m) {
            return m.Expanded(_config.ResidencyMargin).Overlaps(c.Bounds);
        });
        if (near) continue;
        _world.removeCollisionObject(c.Object.get());
        c.State = c.State == ColliderState::ResidentMoving ? ColliderState::FarMoving : ColliderState::Far;
        _index.Update(i, c.Bounds);
        _residents[k] = _residents.back();
        _residents.pop_back();
    }
    for (const std::uint32_t i : _admit) {
        ColliderSlot& c = _colliders[i];
        const Pose p = c.Desc.Source->ReadPose();
        if (!SamePose(p, c.LastPose))
            MoveStatic(i, p, false);
        else
            _index.Update(i, c.Bounds);
        _world.addCollisionObject(c.Object.get());
        c.Object->forceActivationState(ISLAND_SLEEPING);
        _world.updateSingleAabb(c.Object.get());
        c.State = c.State == ColliderState::FarMoving ? ColliderState::ResidentMoving : ColliderState::Resident;
        _residents.push_back(i);
    }
}

} // namespace engine::physics::detail
