#pragma once
// AppReviewCommand: asks for a store rating through a plain three-button popup (never, later,
// yes) when the rating tracker wants to ask. The game's own rating request goes through
// AppReviewSignal and the rating dialog (RateMeDialogView); this command is the plain-popup form
// of the same question, for callers that want it without the dialog. It binds to no signal:
// answering AppReviewSignal as well would put two questions on screen for one request and count
// the request twice.
//
// Not run by the game yet: no binding or caller asks for it, as said above. Kept as the plain-popup
// form of the rating question, ready for a build without the rating dialog;
// tests/game/command/AppReviewCommandTest.cpp covers its answers.
#include "core/command/BaseCommand.hpp"
#include "game/manager/Fwd.hpp"

namespace zem::quellar::command {

class AppReviewCommand final : public zem::core::command::BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, manager::RateTracker>;
    AppReviewCommand(engine::di::SignalBus& signals, manager::RateTracker& rateTracker)
        : BaseCommand(signals),
          _rateTracker(rateTracker) {}

    static constexpr const char* Title = "Review, Please! :)";
    static constexpr const char* Question = "Would you like to review the Game on PlayStore.";

private:
    // Execute() logs "AppReviewRequest"; when the tracker says ask, shows the popup and acts on the
    // answer: Yes opens the store page, Later postpones, anything else switches asking off.
    void ExecuteWithoutSignal() override;

    manager::RateTracker& _rateTracker;
};

} // namespace zem::quellar::command
