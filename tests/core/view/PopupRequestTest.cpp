// The request side of popups: ShowPopup fires leniently, OpenPopupCommand queues each request
// in order at the next tick, and the mediator base ends its subscriptions at disposal.
#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/Mediator.hpp"
#include "core/view/OpenPopupSignal.hpp"

#include "tests/core/CoreTestSupport.hpp"

#include "engine/di/SignalBus.hpp"
#include "engine/rx/Subject.hpp"

#include <gtest/gtest.h>

namespace zem::core::testing {
namespace {

// Keeps title and description apart, so that the title can tell one request from another in the
// queue.
struct TitledConfig : view::IPopupConfig {
    explicit TitledConfig(std::string t) : title(std::move(t)) {}
    std::string title, description;
    view::PopupButtonList buttons;
    const std::string& Title() const override { return title; }
    void SetTitle(std::string t) override { title = std::move(t); }
    const std::string& Description() const override { return description; }
    void SetDescription(std::string d) override { description = std::move(d); }
    const view::PopupButtonList& ButtonData() const override { return buttons; }
    void SetButtonData(view::PopupButtonList b) override { buttons = std::move(b); }
};

TEST(PopupRequest, RequestsReachTheQueueInRequestOrderAtTheNextTickWithTheirOwnPromises) {
    CoreProject project;
    // The project container's own queue, the one the command fills, so additions can be watched
    // from outside.
    auto& queue = project.runtime.ProjectContext().Container().Resolve<model::PopupSystemDataModel>().PopupsQueue;
    std::vector<std::string> added;
    // Subscribed before the first request, so no addition is missed. The callback writes to added,
    // which is declared earlier and so is destroyed later than the subscription.
    engine::Subscription watch = queue.ObserveAdd([&](const engine::CollectionAddEvent<view::PopupDataPtr>& e) {
        added.push_back(e.Value->PopupConfig->Title());
    });

    auto first = view::OpenPopupSignal::ShowPopup(project.ProjectSignals(), std::make_shared<TitledConfig>("first"));
    auto second = view::OpenPopupSignal::ShowPopup(project.ProjectSignals(), std::make_shared<TitledConfig>("second"));
    EXPECT_TRUE(added.empty()) << "delivered at the bus's tick, not inside ShowPopup";
    // A single frame delivers both waiting requests.
    project.runtime.RunFrame(0.02);

    EXPECT_EQ(added, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(queue.Count(), 2u);
    // The promise returned by ShowPopup is the very one stored with the queued popup, so whoever
    // completes that popup answers the right asker.
    EXPECT_TRUE(queue[0]->OnPopupComplete.SameAs(first));
    EXPECT_TRUE(queue[1]->OnPopupComplete.SameAs(second));
    EXPECT_FALSE(first.SameAs(second));
    // Reaching the queue does not complete the request; the promise stays open.
    EXPECT_TRUE(first.IsPending());
}

// Counts the values it hears, to show whether its subscription is still alive.
class CountingMediator : public view::Mediator {
public:
    CountingMediator(engine::di::SignalBus& signals, engine::Subject<int>& source)
        : Mediator(signals),
          _source(source) {}
    void Initialize() override {
        // The callback captures this, so the subscription must end before the mediator is gone.
        // Handing it to _disposables leaves that to Dispose.
        _disposables.Add(_source.Subscribe([this](int) { ++Heard; }));
    }
    int Heard = 0;

private:
    // Held by reference: the source has to outlive the mediator, which the test ensures by
    // declaring it first.
    engine::Subject<int>& _source;
};

TEST(Mediator, DisposeEndsTheSubscriptionsMadeInInitialize) {
    auto context = engine::di::Context::CreateProject("mediator");
    engine::Subject<int> source;
    CountingMediator mediator(context->Signals(), source);
    // No container builds this mediator, so the test calls Initialize and Dispose itself.
    mediator.Initialize();
    source.OnNext(1);
    mediator.Dispose();
    // Sent after Dispose, this value must not be heard, so the count stays at 1.
    source.OnNext(2);
    EXPECT_EQ(mediator.Heard, 1);
    // Comparing addresses shows that the mediator refers to the context's bus and not to a copy.
    EXPECT_EQ(&mediator.Signals, &context->Signals());
}

} // namespace
} // namespace zem::core::testing
