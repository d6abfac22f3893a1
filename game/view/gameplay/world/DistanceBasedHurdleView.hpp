#pragma once
// DistanceBasedHurdleView: a hurdle whose animation travels across the shaft: "Distance" is the
// level's WallDistance - 1.7 when its animation starts.
#include "game/view/gameplay/world/HurdleView.hpp"

namespace zem::quellar::view {

class DistanceBasedHurdleView : public HurdleView {
public:
    void OnAnimatorStart() override;
};

} // namespace zem::quellar::view
