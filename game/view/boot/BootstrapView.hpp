#pragma once
// BootstrapView: the loading screen of the boot scene, a logo and a progress bar shown while
// scenes load. Show and Hide switch the view's own object; the mediator drives the bar and logo.
#include "engine/runtime/Component.hpp"
#include "engine/ui/Fwd.hpp"

namespace zem::quellar::view {

class BootstrapView final : public engine::Component {
public:
    // Authored; the boot logic does not touch it.
    engine::GameObject* Environment = nullptr;
    engine::GameObject* LogoImage = nullptr;
    engine::ui::Slider* ProgressBar = nullptr;

    void Show();
    void Hide();
    void SetProgress(float progress);
};

} // namespace zem::quellar::view
