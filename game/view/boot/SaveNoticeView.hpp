#pragma once
// SaveNoticeView: the one line that tells the player, once per run, that progress cannot be saved
// and why (a read-only folder, a full disk). It lives in the boot scene, above every screen, and
// hides itself after ShowSeconds of real time; the game plays on and the saves are retried.
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/Fwd.hpp"

#include <string>

namespace zem::quellar::view {

class SaveNoticeView final : public engine::Component {
public:
    static constexpr float ShowSeconds = 8.0f;

    // Authored: the line's text.
    engine::ui::Text* Message = nullptr;

    void Construct(model::SaveStatusModel& status);

    // The line shown for `problem`.
    static std::string TextFor(const std::string& problem);
    bool HasShown() const noexcept { return _shown; }

    void Update() override;

private:
    void Show(const std::string& problem);

    engine::Subscription _problem;
    bool _shown = false;
    double _hideAt = 0.0;
};

} // namespace zem::quellar::view
