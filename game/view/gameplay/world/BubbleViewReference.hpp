#pragma once
#include "engine/runtime/Component.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

// Names the view a trigger volume tagged "Bubble" belongs to (an ally or a hurdle). It sits on
// the object the pool deactivates when the view is despawned, so the player bubble can tell that
// the ally it sits in is gone.
class BubbleViewReference : public engine::Component {
public:
    view::BubbleView* BubbleView = nullptr;
};

} // namespace zem::quellar::view
