// A popup request that cannot be fired (memory runs out while the request is made): the one
// entry point writes the failure to the error log once and raises it again to the asker, on the
// commands' path (OpenPopupSignal::ShowPopup) and the state machines' (StateMachineMediator).
#include "core/StateMachineMediator.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "tests/core/CoreTestSupport.hpp"
#include "tests/core/FailingAllocation.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/DiContainer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace zem::core::testing {
namespace {

// The least a popup request needs. Title and description share one string, so setting either
// changes both; that is enough here because the checks read only the log.
struct NoButtons : view::IPopupConfig {
    std::string text;
    view::PopupButtonList buttons;
    const std::string& Title() const override { return text; }
    void SetTitle(std::string t) override { text = std::move(t); }
    const std::string& Description() const override { return text; }
    void SetDescription(std::string d) override { text = std::move(d); }
    const view::PopupButtonList& ButtonData() const override { return buttons; }
    void SetButtonData(view::PopupButtonList b) override { buttons = std::move(b); }
};

// A mediator with nothing added, so that the inherited ShowPopup can be called. Inject names the
// constructor's argument for the container, which builds the object in MakeScene's scene.
class Asker : public StateMachineMediator {
public:
    using Inject = engine::di::Deps<engine::di::DiContainer>;
    explicit Asker(engine::di::DiContainer& container) : StateMachineMediator(container) {}
};

// Keeps every line that is not Info, so a warning beside the error would also raise the count the
// test compares with 1.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.Level != engine::LogLevel::Info) errors.push_back(line.Text);
    return errors;
}

TEST(PopupRequestFailure, AFiringFailureIsLoggedOnceAndRaisedAgainOnBothPaths) {
    CoreProject project;
    const auto scene = project.MakeScene<Asker>("asker");
    Asker& asker = scene->Resolve<Asker>();
    const auto config = std::make_shared<NoButtons>();
    // The lambdas capture by reference, so project, asker and config have to outlive this list.
    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"OpenPopupSignal::ShowPopup", [&] { view::OpenPopupSignal::ShowPopup(project.ProjectSignals(), config); }},
        {"StateMachineMediator::ShowPopup", [&] { asker.ShowPopup(config); }},
    };
    for (const auto& [name, ask] : paths) {
        // A new capture for each path starts with no lines, so the first path's error is not
        // counted again for the second.
        engine::LogCapture log;
        // Armed last, directly before the request: an allocation in between would use up the
        // failure and the request would succeed.
        if (!FailNextAllocation()) GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
        EXPECT_THROW(ask(), std::bad_alloc) << name;
        const auto errors = Errors(log);
        ASSERT_EQ(errors.size(), 1u) << name;
        // rfind from position 0 can match only at the start, so this is a prefix check. The prefix
        // is the same for both paths because the mediator's request goes through the same entry
        // point.
        EXPECT_EQ(errors[0].rfind("OpenPopupSignal.ShowPopup: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("bad_alloc"), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace zem::core::testing
