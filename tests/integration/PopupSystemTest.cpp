// The popup system in the whole game, answered through the real pointer path: requests made
// before the popup scene exists, several dialogs at once, a dialog reused with fewer buttons, the
// click sound, the banner-aware dialog area, a handler that opens the next popup, and long texts
// kept inside the dialog.
#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/view/popup/PopupButtonFacade.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"
#include "game/view/popup/PopupView.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupConfig.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupResult.hpp"
#include "game/view/popup/popupconfig/MessagePopupConfig.hpp"
#include "game/view/popup/popupconfig/MessagePopupResult.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupResult.hpp"
#include "game/view/ui/common/UIButton.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using view::popup::PopupDialogFacade;
using view::popup::popupconfig::AppReviewPopupConfig;
using view::popup::popupconfig::MessagePopupConfig;
using view::popup::popupconfig::YesNoPopupConfig;
using view::popup::popupresult::AppReviewPopupResult;
using view::popup::popupresult::MessagePopupResult;
using view::popup::popupresult::YesNoPopupResult;
using zem::core::view::OpenPopupSignal;
using zem::core::view::PopupResultPtr;

// What a player sees of one dialog.
struct Shown {
    // Borrowed, not owned: it points into the popup registry's entry. The title and captions
    // beside it are copies, so they don't follow later changes to the dialog.
    PopupDialogFacade* Dialog;
    std::string Title;
    std::vector<std::string> Buttons; // in screen order, left to right
};

// Takes a snapshot from the popup scene's registry, so the scene must be up. Entries whose object
// is inactive are skipped, as they are not on screen. The result follows the registry's own
// iteration order, which says nothing about which request came first or which dialog lies on top,
// so tests with several dialogs look them up by title.
std::vector<Shown> ShownDialogs(GameRun& run) {
    std::vector<Shown> shown;
    for (const auto& [data, dialog] : run.InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs()) {
        if (!dialog->GameObject().ActiveInHierarchy()) continue;
        Shown entry{dialog.Get(), dialog->View().Title->GetText(), {}};
        std::vector<view::ui::common::UIButton*> buttons;
        engine::Transform& panel = *dialog->View().ButtonsPanel;
        // The panel may still hold children that are switched off, such as buttons left from a
        // longer question. Reading just the active ones makes the list match what the player sees.
        for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
            engine::GameObject& child = panel.GetChild(i).GameObject();
            if (child.ActiveInHierarchy()) buttons.push_back(child.GetComponent<view::ui::common::UIButton>());
        }
        // Child order need not be the visual order, so the buttons are sorted by the x of their
        // centre on screen. The expected lists in the tests can then be read from left to right.
        std::sort(buttons.begin(), buttons.end(),
                  [](auto* a, auto* b) { return GameRun::CentreOf(*a).x < GameRun::CentreOf(*b).x; });
        for (auto* button : buttons) entry.Buttons.push_back(button->Label->GetText());
        shown.push_back(entry);
    }
    return shown;
}

// Taps the button captioned `caption` of the dialog titled `title`.
void Press(GameRun& run, const std::string& title, const std::string& caption) {
    // The button is found through the dialog's button registry by the caption in its data, not by
    // the label drawn on it. If several shown dialogs had the same title and caption, the last one
    // walked would win.
    view::ui::common::UIButton* target = nullptr;
    for (const Shown& shown : ShownDialogs(run)) {
        if (shown.Title != title) continue;
        for (const auto& [data, button] : shown.Dialog->Buttons().PopupButtons())
            if (data->Text() == caption) target = &button->View();
    }
    // A fatal assertion leaves this helper only; the calling test goes on with the failure
    // recorded. That is one reason the tests check the answer again right after a press.
    ASSERT_NE(target, nullptr) << "no button " << caption << " on a dialog " << title;
    // Tapped once the registries are no longer walked: the tap closes the dialog.
    run.TapOn(*target);
}

// Where a promise's outcome ends up. The test and the promise's handler share it, so it can be
// read at any time, before or after the dialog is answered.
template <typename T>
struct Answer {
    // Null until the promise settles, and also when the result that arrived was not a T.
    std::shared_ptr<T> Result;
    // Separate from Result, so that "not answered yet" can be told from "answered with a result of
    // another type".
    bool Settled = false;
};

// Sends the request and returns at once; frames must run before a dialog can be seen. T names the
// result type expected for this config and has to be given by the caller, since it can't be
// deduced.
template <typename T>
std::shared_ptr<Answer<T>> Ask(GameRun& run, std::shared_ptr<zem::core::view::IPopupConfig> config) {
    // The handler holds its own reference to the answer, so it stays valid even when a caller
    // drops the returned pointer, as the long-text test does.
    auto answer = std::make_shared<Answer<T>>();
    OpenPopupSignal::ShowPopup(run.Signals(), std::move(config)).Then([answer](const PopupResultPtr& result) {
        answer->Settled = true;
        answer->Result = std::dynamic_pointer_cast<T>(result);
    });
    return answer;
}

TEST(PopupSystemTest, ARequestMadeBeforeThePopupSceneIsShownOnceItIsUpAndAnsweredByTheTappedButton) {
    TempDataFolder folder;
    engine::LogCapture log;
    GameRun run(folder.path);
    // Both requests are made before a single frame has run. The last argument, false, leaves the
    // answers in the order Yes, No; the next test passes true and gets No, Yes.
    auto first = Ask<YesNoPopupResult>(run, YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false));
    auto second = Ask<MessagePopupResult>(run, MessagePopupConfig::GetMessagePopupConfig("Hello", "Welcome back"));
    run.Frames(1);
    ASSERT_EQ(run.Loaded("popup"), nullptr) << "the requests wait for the popup scene";
    // Exactly two: neither request was lost, and neither was taken off the queue while nothing
    // could show it.
    EXPECT_EQ(run.Resolve<zem::core::model::PopupSystemDataModel>().PopupsQueue.Count(), 2u);
    // Enough frames for the popup scene to load and take both waiting requests.
    run.Frames(30);

    // An empty queue shows that the requests were moved out, so they can't be shown a second time.
    EXPECT_EQ(run.Resolve<zem::core::model::PopupSystemDataModel>().PopupsQueue.Count(), 0u);
    auto shown = ShownDialogs(run);
    ASSERT_EQ(shown.size(), 2u);
    const auto exit = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.Title == "Exit"; });
    ASSERT_NE(exit, shown.end());
    EXPECT_EQ(exit->Buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(exit->Dialog->View().Message->GetText(), "Are you sure?");
    // The later request stands above the earlier one.
    EXPECT_GT(shown[0].Dialog->Transform().GetSiblingIndex() + shown[1].Dialog->Transform().GetSiblingIndex(), 0u);
    // A higher sibling index means drawn later and so on top. The dialogs are compared by title
    // because their places in the list say nothing about their stacking.
    const auto helloIndex = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.Title == "Hello"; })
                                ->Dialog->Transform()
                                .GetSiblingIndex();
    EXPECT_GT(helloIndex, exit->Dialog->Transform().GetSiblingIndex());

    // The "Hello" dialog lies over "Exit": answer it first, then "No" on the one below.
    Press(run, "Hello", "Ok");
    // Fatal on purpose: the next line goes through Result, which is null as long as the promise is
    // pending.
    ASSERT_TRUE(second->Settled);
    EXPECT_TRUE(second->Result->Ok());
    EXPECT_FALSE(first->Settled) << "only the pressed dialog's promise settles";
    Press(run, "Exit", "No");
    ASSERT_TRUE(first->Settled);
    EXPECT_TRUE(first->Result->No());
    // Yes is checked as well as No, so a result that claims both answers fails here.
    EXPECT_FALSE(first->Result->Yes());
    EXPECT_TRUE(ShownDialogs(run).empty()) << "an answered dialog goes back to its pool";
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

TEST(PopupSystemTest, TwoDialogsAtOnceEachAnswerOnlyItsOwnRequestWithOneClickSoundPerClick) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    auto exitAnswer = Ask<YesNoPopupResult>(run, YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", true));
    auto rateAnswer =
        Ask<AppReviewPopupResult>(run, AppReviewPopupConfig::GetAppReviewPopupConfig("Rate", "Like it?", true));
    run.Frames(2);
    auto shown = ShownDialogs(run);
    ASSERT_EQ(shown.size(), 2u);
    // The two dialogs may come in either order, so each is recognised by its title before its
    // buttons are compared.
    for (const Shown& s : shown) {
        if (s.Title == "Exit")
            EXPECT_EQ(s.Buttons, (std::vector<std::string>{"No", "Yes"})) << "the highlighted answer stands last";
        else
            EXPECT_EQ(s.Buttons, (std::vector<std::string>{"Never", "Later", "Yes"}));
    }

    // Counted just before the first press, so sounds made earlier don't matter. The count must
    // then be one higher after "Later" and two higher after "Yes"; a click that sounded twice
    // would already show at the first check.
    const std::size_t sounds = run.ClickSounds();
    Press(run, "Rate", "Later");
    EXPECT_EQ(run.ClickSounds(), sounds + 1);
    ASSERT_TRUE(rateAnswer->Settled);
    EXPECT_TRUE(rateAnswer->Result->Later());
    // Closing one dialog must leave the other both pending and on screen, or the press on "Exit"
    // below would find nothing.
    EXPECT_FALSE(exitAnswer->Settled);
    ASSERT_EQ(ShownDialogs(run).size(), 1u);

    Press(run, "Exit", "Yes");
    EXPECT_EQ(run.ClickSounds(), sounds + 2);
    ASSERT_TRUE(exitAnswer->Settled);
    EXPECT_TRUE(exitAnswer->Result->Yes()) << "Yes stands at index 1 when highlighted";
}

TEST(PopupSystemTest, ADialogReusedWithFewerButtonsShowsOnlyTheNewOnesAndAHandlerMayAskTheNextQuestion) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    // Answering the three-button question opens a one-button message from inside the handler.
    auto message = std::make_shared<Answer<MessagePopupResult>>();
    // The handler captures this by reference. It runs inside the press on "Rate" below, while the
    // test's locals still exist.
    bool dialogShownInHandler = false;
    OpenPopupSignal::ShowPopup(run.Signals(), AppReviewPopupConfig::GetAppReviewPopupConfig("Rate", "Like it?", false))
        .Then([&](const PopupResultPtr&) {
            // Sampled inside the handler, since by the time the press returns the moment has
            // passed.
            dialogShownInHandler = !ShownDialogs(run).empty();
            OpenPopupSignal::ShowPopup(run.Signals(), MessagePopupConfig::GetMessagePopupConfig("Thanks", "See you"))
                .Then([message](const PopupResultPtr& result) {
                    message->Settled = true;
                    message->Result = MessagePopupResult::From(result);
                });
        });
    run.Frames(2);
    ASSERT_EQ(ShownDialogs(run).size(), 1u);
    // Kept to compare identities later: the follow-up must come up in this very object.
    PopupDialogFacade* firstDialog = ShownDialogs(run)[0].Dialog;
    Press(run, "Rate", "Yes");
    EXPECT_TRUE(dialogShownInHandler) << "the handler runs while its dialog is still shown";

    // No further frames are run here, so the follow-up message must already be up when the press
    // returns.
    const auto shown = ShownDialogs(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Dialog, firstDialog) << "the pooled dialog is reused";
    EXPECT_EQ(shown[0].Title, "Thanks");
    EXPECT_EQ(shown[0].Buttons, std::vector<std::string>{"Ok"}) << "no stale button of the earlier question";
    // The caption check above sees only active buttons. This one looks at the registry, where the
    // three earlier entries must be gone as well, leaving one.
    EXPECT_EQ(shown[0].Dialog->Buttons().PopupButtons().size(), 1u);
    Press(run, "Thanks", "Ok");
    ASSERT_TRUE(message->Settled);
    EXPECT_TRUE(message->Result->Ok());
}

TEST(PopupSystemTest, ALongTitleAndMessageAreSetSmallerToStayInsideTheDialogAndAShortOneGetsItsSizeBack) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    Ask<MessagePopupResult>(run, MessagePopupConfig::GetMessagePopupConfig(
                                     "A rather long title for a dialog",
                                     "A message that goes on for a while, so it must wrap over several lines of "
                                     "the dialog panel, and then some more words about nothing."));
    run.Frames(2);
    ASSERT_EQ(ShownDialogs(run).size(), 1u);
    // The reference is held across the close and the next request. That works because the dialog
    // is pooled and used again, which the address comparison further down confirms.
    view::popup::PopupDialogView& view = ShownDialogs(run)[0].Dialog->View();
    // Gives the text's own layout rectangle, the space its content must fit into. The cast relies
    // on UI texts having a RectTransform.
    const auto box = [](engine::ui::Text& text) {
        return static_cast<const engine::RectTransform&>(text.Transform()).GetRect();
    };
    // Copied now, because the same view will carry the second question and its sizes will change.
    const float titleSize = view.Title->FontSize(), messageSize = view.Message->FontSize();
    EXPECT_EQ(view.Title->LineCount(), 1u) << "the title on one line, not over the line below it";
    EXPECT_LE(view.Title->PreferredWidth(), box(*view.Title).Width);
    EXPECT_LE(view.Message->PreferredHeight(), box(*view.Message).Height) << "the message stays above the buttons";
    Press(run, "A rather long title for a dialog", "Ok");

    // The same pooled dialog, a short question: the authored sizes again.
    Ask<YesNoPopupResult>(run, YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false));
    run.Frames(2);
    ASSERT_EQ(ShownDialogs(run).size(), 1u);
    EXPECT_EQ(&ShownDialogs(run)[0].Dialog->View(), &view);
    // Compared with the shrunken sizes rather than fixed numbers, so the check holds whatever
    // sizes the dialog was authored with.
    EXPECT_GT(view.Title->FontSize(), titleSize);
    EXPECT_GT(view.Message->FontSize(), messageSize);
}

// A key press that lands in the next frame, and a frame for the release.
void PressKey(GameRun& run, engine::KeyCode key) {
    // Press and release go into separate frames, so the game sees the key held for one whole
    // frame.
    engine::Input::For(run.runtime).PushKey(key, true);
    run.Frames(1);
    engine::Input::For(run.runtime).PushKey(key, false);
    // The first frame takes the release, the second leaves time for whatever the key set off.
    run.Frames(2);
}

TEST(PopupSystemTest, ADialogClosesOnlyThroughItsButtonsAndEscapePressesTheTopmostDialogsBackButtonWhereItNamesOne) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    // Answered by its asker, not by a button: the dialog stays until a button is pressed.
    const auto exit = YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false);
    // Ask is not used here because the test needs the promise itself, to settle it from outside.
    auto exitPromise = OpenPopupSignal::ShowPopup(run.Signals(), exit);
    run.Frames(2);
    exitPromise.Resolve(dynamic_cast<view::popup::popupconfig::PopupConfig&>(*exit).GetPopupResult());
    run.Frames(2);
    ASSERT_EQ(ShownDialogs(run).size(), 1u) << "a settled request does not close its dialog";
    PressKey(run, engine::KeyCode::Escape);
    ASSERT_EQ(ShownDialogs(run).size(), 1u) << "Escape closes no dialog that names no back button";

    // A question whose back button is its "No", under a message that names none.
    const auto leave = YesNoPopupConfig::GetYesNoPopupConfig("Leave", "Sure?", false);
    auto& leaveConfig = dynamic_cast<view::popup::popupconfig::PopupConfig&>(*leave);
    // Index 1 is "No", as the config was made without highlighting and lists Yes first. It is set
    // before the request goes out, so the dialog is given a config that already names its back
    // button.
    leaveConfig.SetBackButton(leaveConfig.ButtonData().at(1));
    auto leaveAnswer = Ask<YesNoPopupResult>(run, leave);
    run.Frames(2);
    auto hello = Ask<MessagePopupResult>(run, MessagePopupConfig::GetMessagePopupConfig("Hello", "Welcome back"));
    run.Frames(2);
    // From bottom to top: "Exit", "Leave" and "Hello", in the order they were asked.
    ASSERT_EQ(ShownDialogs(run).size(), 3u);
    PressKey(run, engine::KeyCode::Back);
    EXPECT_FALSE(leaveAnswer->Settled) << "the key belongs to the topmost dialog, which names no back button";
    ASSERT_EQ(ShownDialogs(run).size(), 3u);
    Press(run, "Hello", "Ok");
    ASSERT_TRUE(hello->Settled);

    const std::size_t sounds = run.ClickSounds();
    // With "Hello" gone, "Leave" is topmost, and its back button is the one the key presses.
    PressKey(run, engine::KeyCode::Escape);
    ASSERT_TRUE(leaveAnswer->Settled);
    EXPECT_TRUE(leaveAnswer->Result->No());
    EXPECT_EQ(run.ClickSounds(), sounds + 1) << "pressed through its button: the click sounds";
    const auto shown = ShownDialogs(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Exit");
    // The promise of "Exit" was settled long ago, yet its button must still work and close the
    // dialog.
    Press(run, "Exit", "Yes");
    EXPECT_TRUE(ShownDialogs(run).empty());
}

TEST(PopupSystemTest, AButtonOfAnotherRequestAnswersNothingAndTheDialogStays) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    auto answer = Ask<YesNoPopupResult>(run, YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false));
    run.Frames(2);
    const auto shown = ShownDialogs(run);
    ASSERT_EQ(shown.size(), 1u);
    auto& [data, button] = *shown[0].Dialog->Buttons().PopupButtons().begin();
    // Taken from a config that was never shown. Its first button is a "Yes", just like the
    // dialog's own, so a matching caption must not be enough for it to be accepted.
    const auto foreign = YesNoPopupConfig::GetYesNoPopupConfig("Other", "?", false)->ButtonData()[0];
    try {
        // Called directly, because a real tap would pass the button's own data and could not mix
        // up two requests.
        button->OnPopupButtonClicked(shown[0].Dialog->Data(), foreign);
        ADD_FAILURE() << "a foreign button must be refused";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "PopupMediator.OnPopupButtonClicked: Something went wrong.");
    }
    EXPECT_FALSE(answer->Settled) << "the promise stays pending";
    EXPECT_EQ(ShownDialogs(run).size(), 1u) << "the dialog stays shown";
}

TEST(PopupSystemTest, TheDialogAreaFollowsTheBannerHeightAtOnce) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    auto& container = *run.InScene<view::popup::PopupView>("popup").PopupDialogsContainer;
    auto& ads = run.Resolve<manager::AdsMediation>();
    // No frame runs between setting the height and reading the offset, so the container has to
    // react within SetValue. A banner of 150 lifts its lower edge to exactly 150.
    ads.BannerHeight.SetValue(150.0f);
    EXPECT_FLOAT_EQ(container.OffsetMin().y, 150.0f);
    // Back to 0 must give 0, so the offset is set from the height and not added up.
    ads.BannerHeight.SetValue(0.0f);
    EXPECT_FLOAT_EQ(container.OffsetMin().y, 0.0f);
}

} // namespace
