#pragma once
// AdBanner: the banner of the local ads service, a strip across the bottom (or top) of the
// screen of Height canvas units (1080 x 1920 reference), labelled as a test ad. Screens keep
// clear of it through the height the game publishes. A tap on it is a click on the ad.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"

#include <functional>
#include <string>

namespace engine::services {

class AdBanner final : public Component {
public:
    static constexpr float Height = 150.0f;
    // Above every screen and popup, below a full-screen ad.
    static constexpr int SortingOrder = 31000;

    static AdBanner& Create(Scene& scene, const std::string& adUnitId, bool atTop, std::function<void()> clicked);
};

} // namespace engine::services
