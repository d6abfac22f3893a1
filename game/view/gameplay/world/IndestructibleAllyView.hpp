#pragma once
// IndestructibleAllyView: the starting bubble of a level and of every respawn. It never loses
// health; while anything sits in its volume the darkness waits (GamePlayModel.MoveDark false),
// and it rises again once that leaves.
#include "game/view/gameplay/world/AllyBubbleView.hpp"

namespace zem::quellar::view {

class IndestructibleAllyView : public AllyBubbleView {
public:
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
};

} // namespace zem::quellar::view
