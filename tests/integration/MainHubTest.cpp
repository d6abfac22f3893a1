// The main hub as a player uses it, through taps on the screen: the two play buttons (the
// tutorial first for a new player, then the campaign; the endless level of the record; a finished
// campaign's disabled button), the settings panel opened and closed again and again (one listener
// per control, one page per link tap), a switch that survives a restart, the shade closing the
// panel with the save, a switch kept when the game closes with the panel open, the back key
// asking to quit on Android only, the menu quiet while the window is in the background, and the
// menu whole on screens of every shape.
#include "content/scenes/MainHubCardLook.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/services/AdBanner.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/MainHubModel.hpp"
#include "game/view/mainhub/MainHubMediator.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "game/view/mainhub/SettingsView.hpp"
#include "game/view/popup/PopupButtonFacade.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"
#include "game/view/ui/common/UIButton.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using model::remote::EGameMode;
using EMainHubState = model::scene::MainHubModel::EMainHubState;

// The stored record of a player who has the tutorial behind them. The change runs last and so can
// override any field set here; the default is an empty function, which tests false and is skipped.
model::data::UserData Returning(std::function<void(model::data::UserData&)> change = {}) {
    model::data::UserData record;
    record.ShowTutorials = false;
    record.PusherLevel = 7;
    record.EndlessLevel = 101;
    record.MusicVolume = 0.8f;
    record.SoundsVolume = 1.0f;
    if (change) change(record);
    return record;
}

// A whole game brought to the main hub: the constructor runs 30 frames, so a test can tap the menu
// at once. The accessors look their objects up again on each call. That matters for the hub's own
// objects, because a level start unloads the "mainhub" scene; a reference kept from before it must
// not be used after BackToMenu.
struct HubRun : GameRun {
    explicit HubRun(const fs::path& folder) : GameRun(folder) { Frames(30); }
    view::MainHubView& Hub() { return InScene<view::MainHubView>("mainhub"); }
    view::SettingsView& Panel() { return *Hub().SettingsView; }
    view::MainHubMediator& Mediator() { return InScene<view::MainHubMediator>("mainhub"); }
    model::remote::RemoteDataModel& Remote() { return Resolve<model::remote::RemoteDataModel>(); }
    model::data::MetaData& Meta() { return *Resolve<model::StaticDataModel>().MetaData; }
    ELoadingProgress Progress() { return Resolve<model::scene::BootstrapModel>().LoadingProgress.Value(); }
    // What has been saved, read back from the store and parsed. Remote().UserData is the live
    // record and can differ from it until a save, which is how the tests tell a changed switch
    // from a saved one.
    model::data::UserData Stored() { return model::data::UserDataJson::FromJson(store->GetString("GameState.json")); }
    void OpenSettings() { TapOn(*Hub().SettingsButton); }
    // The taps of a level start, then the swap.
    void Play(engine::ui::Button& button) {
        TapOn(button);
        // Enough frames for the scenes to change places: the tests look for "gameplay" right after
        // this.
        Frames(20);
    }
    // What gameplay does to return to the menu.
    void BackToMenu() {
        // The progress value drives the scene change, so setting it is enough and no control has
        // to be tapped.
        Resolve<model::scene::BootstrapModel>().LoadingProgress.SetValue(ELoadingProgress::MainHub);
        Frames(20);
    }
    // One title for each dialog in the registry, with equal titles kept, so the size of the result
    // is also the number of open questions.
    std::vector<std::string> DialogTitles() {
        std::vector<std::string> titles;
        for (const auto& [data, dialog] : InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs())
            titles.push_back(dialog->View().Title->GetText());
        return titles;
    }
};

// The empty data folder makes the new player: no record is stored before the game starts. One
// button is pressed twice, and ShowTutorials alone decides whether it opens the tutorial or the
// campaign level.
TEST(MainHubTest, TheCampaignButtonPlaysTheTutorialForANewPlayerThenTheCampaignLevel) {
    TempDataFolder folder;
    engine::LogCapture log;
    HubRun run(folder.path);
    EXPECT_EQ(run.Hub().LevelPusher->GetText(), "0/30");
    EXPECT_EQ(run.Hub().LevelInfinite->GetText(), "101/?");
    EXPECT_TRUE(run.Remote().ShowTutorials()) << "a new player starts with the tutorial";
    // A side switched during an earlier game is put back to the record's side.
    run.Remote().ElementsSide.SetValue(model::remote::EElementsSide::Right);

    // Clicks are compared with a count taken just before the tap, so sounds played earlier do not
    // matter.
    const std::size_t clicks = run.ClickSounds();
    run.Play(*run.Hub().PusherButton);
    EXPECT_EQ(run.ClickSounds(), clicks + 1);
    EXPECT_EQ(run.Remote().CurrentLevel.Value(), run.Meta().Tutorial);
    // The tutorial runs in the campaign's mode; only the current level sets it apart.
    EXPECT_EQ(run.Remote().GameMode.Value(), EGameMode::Pusher);
    // The value was set to Right above, so Left can only come from the level start copying the
    // record's side back.
    EXPECT_EQ(run.Remote().ElementsSide.Value(), model::remote::EElementsSide::Left);
    EXPECT_EQ(run.Progress(), ELoadingProgress::GamePlay);
    EXPECT_NE(run.Loaded("gameplay"), nullptr);
    EXPECT_EQ(run.Loaded("mainhub"), nullptr);

    // The tutorial is done (gameplay clears the flag) and the player comes back.
    run.Remote().UserData->ShowTutorials = false;
    // The flag has to be cleared before the next press, because that press reads it to choose the
    // level. The record's campaign count is still 0, hence Levels.at(0).
    run.BackToMenu();
    run.Play(*run.Hub().PusherButton);
    EXPECT_EQ(run.Remote().CurrentLevel.Value(), run.Meta().Levels.at(0)) << "the first campaign level";
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

// Two games run one after the other, each with its own folder. The inner block ends the first game
// before the second one starts.
TEST(MainHubTest, TheEndlessButtonPlaysTheRecordsEndlessLevelAndAFinishedCampaignIsGreyedOut) {
    {
        TempDataFolder folder;
        StoreRecord(folder.path, Returning());
        HubRun run(folder.path);
        EXPECT_EQ(run.Hub().LevelPusher->GetText(), "7/30");
        EXPECT_TRUE(run.Hub().PusherButton->Interactable());
        EXPECT_FALSE(run.Hub().PusherButton->GameObject().GetComponent<content::MainHubCardLook>()->ShowsDone());
        run.Play(*run.Hub().PusherInfiniteButton);
        EXPECT_EQ(run.Remote().GameMode.Value(), EGameMode::PusherInfinite);
        ASSERT_NE(run.Remote().CurrentLevel.Value(), nullptr);
        // The record's endless level is an index counted from 0, while the Id counts from 1: index
        // 101 gives "102".
        EXPECT_EQ(run.Remote().CurrentLevel.Value()->Id, "102") << "the generated level of index 101";
        EXPECT_NE(run.Loaded("gameplay"), nullptr);
    }
    TempDataFolder folder;
    // With PusherLevel equal to the total of 30 there is no campaign level left to start.
    StoreRecord(folder.path, Returning([](auto& r) { r.PusherLevel = 30; }));
    HubRun run(folder.path);
    EXPECT_EQ(run.Hub().LevelPusher->GetText(), "30/30");
    EXPECT_FALSE(run.Hub().PusherButton->Interactable());
    const auto* look = run.Hub().PusherButton->GameObject().GetComponent<content::MainHubCardLook>();
    EXPECT_TRUE(look->ShowsDone()) << "the card says it is done, not only a shade darker";
    EXPECT_EQ(look->About->GetText(), "Every level done");
    // The tap goes to the button's place on the screen instead of calling its handler, so it is
    // the disabled state that has to stop it.
    run.TapOn(*run.Hub().PusherButton);
    run.Frames(5);
    EXPECT_EQ(run.Progress(), ELoadingProgress::MainHub) << "a greyed-out button starts nothing";
    EXPECT_NE(run.Loaded("mainhub"), nullptr);
}

// The panel's controls get their listeners when the settings open and lose them when they close.
// If closing forgot one, the second round would count 2 listeners on it, and one tap on a link
// would open the page more than once.
TEST(MainHubTest, OpeningAndClosingTheSettingsThreeTimesLeavesOneListenerPerControlAndOnePagePerTap) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    HubRun run(folder.path);
    auto& panel = run.Panel();
    EXPECT_FALSE(panel.GameObject().ActiveInHierarchy());
    // The pointers can be kept over all rounds because closing only deactivates the panel; its
    // controls live as long as the hub's scene.
    const std::vector<engine::ui::Toggle*> toggles = {panel.MusicToggle, panel.SoundToggle, panel.VibrateToggle,
                                                      panel.ElementSelectorSideToggle};
    const std::vector<engine::ui::Button*> buttons = {panel.TermsOfUseButton, panel.PrivatePolicyButton,
                                                      panel.CloseButton, panel.BGShadeButton};
    // The cast to a reference throws std::bad_cast if another analytics service is bound, so the
    // test cannot go on with a wrong one.
    auto& analytics =
        dynamic_cast<engine::services::LocalAnalyticsService&>(run.Resolve<engine::services::IAnalyticsService>());
    const auto screen = [&analytics] { return analytics.CurrentScreen() + "/" + analytics.CurrentScreenClass(); };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        run.OpenSettings();
        ASSERT_TRUE(panel.GameObject().ActiveInHierarchy());
        EXPECT_EQ(screen(), "MainHub/Settings");
        EXPECT_TRUE(run.Mediator().IsCurrentState<view::MainHubMediator::MainHubStateSettings>());
        for (auto* toggle : toggles) EXPECT_EQ(toggle->OnValueChanged().ListenerCount(), 1u);
        for (auto* button : buttons) EXPECT_EQ(button->OnClick().ListenerCount(), 1u);
        // The listeners move between the two states: the menu's buttons have none while the panel
        // is open and exactly one again after it closes.
        EXPECT_EQ(run.Hub().PusherButton->OnClick().ListenerCount(), 0u) << "the menu's buttons rest meanwhile";
        run.TapOn(*panel.CloseButton);
        EXPECT_FALSE(panel.GameObject().ActiveInHierarchy());
        EXPECT_EQ(screen(), "MainHub/Main");
        for (auto* button : {run.Hub().PusherButton, run.Hub().PusherInfiniteButton, run.Hub().SettingsButton})
            EXPECT_EQ(button->OnClick().ListenerCount(), 1u);
    }
    // This is the fourth opening. The whole list of pages is compared, so a listener left over
    // from an earlier round would show up as an extra entry.
    run.OpenSettings();
    run.TapOn(*panel.TermsOfUseButton);
    run.TapOn(*panel.PrivatePolicyButton);
    EXPECT_EQ(run.OpenedUrls(),
              (std::vector<std::string>{"https://www.zemworks.com/termsofuse", "https://www.zemworks.com/policy"}));
}

// The folder is declared outside the block, so it outlives the first game, and the second one
// starts from what the first has saved.
TEST(MainHubTest, MusicSwitchedOffStaysOffAfterARestart) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    {
        HubRun run(folder.path);
        run.OpenSettings();
        EXPECT_TRUE(run.Panel().MusicToggle->IsOn()) << "the switches show the record";

        // The starting point in the store. It makes the 0 read after the panel closes the work of
        // this switch.
        EXPECT_EQ(run.Stored().MusicVolume, 0.8f);
        const std::size_t clicks = run.ClickSounds();
        run.TapOn(*run.Panel().MusicToggle);
        EXPECT_FALSE(run.Panel().MusicToggle->IsOn());
        EXPECT_EQ(run.ClickSounds(), clicks + 1) << "a switch clicks once";
        // Looked at before the panel closes: the switch acts on the playing music at once, while
        // the save waits for the close.
        EXPECT_FLOAT_EQ(run.Resolve<manager::AudioManager>().Source(manager::EAudioBus::Background)->Volume(), 0.0f)
            << "the music falls silent at once";
        run.TapOn(*run.Panel().CloseButton);
        EXPECT_FLOAT_EQ(run.Stored().MusicVolume, 0.0f) << "closing the panel saves";
    }
    HubRun again(folder.path);
    EXPECT_FLOAT_EQ(again.Remote().UserData->MusicVolume, 0.0f);
    // The stored value must also reach the audio source at start-up, before the settings have been
    // opened.
    EXPECT_FLOAT_EQ(again.Resolve<manager::AudioManager>().Source(manager::EAudioBus::Background)->Volume(), 0.0f);
    again.OpenSettings();
    EXPECT_FALSE(again.Panel().MusicToggle->IsOn());
    EXPECT_TRUE(again.Panel().SoundToggle->IsOn());
}

// The panel is never closed here, so the save that the close button would make does not happen.
// The end of the game itself has to write the record.
TEST(MainHubTest, ASwitchSetJustBeforeTheGameClosesWithThePanelStillOpenIsKept) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    {
        HubRun run(folder.path);
        run.OpenSettings();
        run.TapOn(*run.Panel().SoundToggle);
        EXPECT_FALSE(run.Panel().SoundToggle->IsOn());
    } // the window is closed, the panel still open
    HubRun again(folder.path);
    EXPECT_FLOAT_EQ(again.Remote().UserData->SoundsVolume, 0.0f) << "the sound stays off";
    // The music was not touched, so its value has to come through the same save unchanged.
    EXPECT_FLOAT_EQ(again.Remote().UserData->MusicVolume, 0.8f);
}

TEST(MainHubTest, TheShadeBehindThePanelClosesItWithTheSaveLikeTheCloseButton) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    HubRun run(folder.path);
    run.OpenSettings();
    run.TapOn(*run.Panel().VibrateToggle);
    run.TapOn(*run.Panel().ElementSelectorSideToggle);
    // Two switches are already changed on screen, but the store still has the old record; the save
    // comes with the closing of the panel.
    EXPECT_TRUE(run.Stored().Vibrate) << "nothing is saved while the panel is open";
    const std::size_t clicks = run.ClickSounds();
    run.Tap({20.0f, 20.0f}); // the shade, outside the panel
    EXPECT_EQ(run.ClickSounds(), clicks + 1);
    EXPECT_FALSE(run.Panel().GameObject().ActiveInHierarchy());
    EXPECT_EQ(run.InScene<model::scene::MainHubModel>("mainhub").MainHubState.Value(), EMainHubState::Main);
    // Read once, after the close, so both values come from the same saved record.
    const auto stored = run.Stored();
    EXPECT_FALSE(stored.Vibrate);
    EXPECT_EQ(stored.ElementsSide, model::remote::EElementsSide::Right);
    // A tap on the panel itself does not reach the shade.
    run.OpenSettings();
    // The point is 200 pixels to the left of the switch's centre, on the panel but off the
    // control. If the layout changes, the offset has to keep both true, or the tap hits the shade
    // or the switch instead.
    run.Tap(GameRun::CentreOf(*run.Panel().MusicToggle) + glm::vec2(-200.0f, 0.0f));
    EXPECT_TRUE(run.Panel().GameObject().ActiveInHierarchy());
}

// Escape takes the same way out as the close button, including the save. The key is held for two
// frames, so the second frame finds the menu with the key still down, and that must not open a
// question.
TEST(MainHubTest, EscapeClosesTheSettingsWithTheSaveAndAsksNothing) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    HubRun run(folder.path);
    run.OpenSettings();
    run.TapOn(*run.Panel().VibrateToggle);
    EXPECT_TRUE(run.Stored().Vibrate) << "nothing is saved while the panel is open";
    auto& input = engine::Input::For(run.runtime);
    // Press and release are pushed as separate events with frames between them, so the game gets
    // to see the key held and then let go.
    input.PushKey(engine::KeyCode::Escape, true);
    run.Frames(2);
    input.PushKey(engine::KeyCode::Escape, false);
    run.Frames(2);
    EXPECT_FALSE(run.Panel().GameObject().ActiveInHierarchy());
    EXPECT_EQ(run.InScene<model::scene::MainHubModel>("mainhub").MainHubState.Value(), EMainHubState::Main);
    EXPECT_FALSE(run.Stored().Vibrate) << "closed as the cross closes it: saved";
    EXPECT_TRUE(run.DialogTitles().empty());
    // On the menu itself Escape closes nothing more and opens nothing.
    input.PushKey(engine::KeyCode::Escape, true);
    run.Frames(2);
    input.PushKey(engine::KeyCode::Escape, false);
    run.Frames(2);
    EXPECT_FALSE(run.Panel().GameObject().ActiveInHierarchy());
    EXPECT_TRUE(run.DialogTitles().empty());
}

TEST(MainHubTest, HoldingBackOnAndroidAsksOncePerFrameAndYesQuitsElsewhereBackDoesNothing) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    {
        // The first game keeps the platform it runs on, where the held key must do nothing. It
        // ends with this block, before the second game is built.
        HubRun run(folder.path);
        auto& input = engine::Input::For(run.runtime);
        input.PushKey(engine::KeyCode::Escape, true);
        run.Frames(3);
        input.PushKey(engine::KeyCode::Escape, false);
        run.Frames(3);
        EXPECT_TRUE(run.DialogTitles().empty()) << "the back key asks nothing on this platform";
    }
    // Created after the first game has ended, so the messages looked for below can only come from
    // the second.
    engine::LogCapture log;
    HubRun run(folder.path);
    // The menu is already running when the platform is replaced, so the mediator has to look at
    // this field when the key comes, not just at start-up. Set it before the key is pushed.
    run.Mediator().RuntimePlatform = zem::core::util::ERuntimePlatform::Android;
    auto& input = engine::Input::For(run.runtime);
    input.PushKey(engine::KeyCode::Escape, true);
    run.Frames(3);
    input.PushKey(engine::KeyCode::Escape, false);
    run.Frames(3);
    // One question for each frame with the key down: three frames held give three dialogs, and the
    // three frames after the release add none.
    EXPECT_EQ(run.DialogTitles(), (std::vector<std::string>{"Exit", "Exit", "Exit"})) << "held for three frames";

    // The topmost question answered "No" closes it and nothing else.
    const auto tapAnswer = [&run](const std::string& caption) {
        // All the open questions have the same captions, so searching by caption alone could find
        // a button that is covered by another dialog. The dialog with the highest sibling index is
        // taken as the topmost, and only its buttons are searched.
        view::popup::PopupDialogFacade* top = nullptr;
        for (const auto& [data, dialog] : run.InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs())
            if (top == nullptr || dialog->Transform().GetSiblingIndex() > top->Transform().GetSiblingIndex())
                top = dialog.Get();
        // A failed assertion inside the lambda leaves only the lambda; the test itself goes on to
        // its next check.
        ASSERT_NE(top, nullptr);
        view::ui::common::UIButton* answer = nullptr;
        for (const auto& [data, button] : top->Buttons().PopupButtons())
            if (data->Text() == caption) answer = &button->View();
        ASSERT_NE(answer, nullptr) << caption;
        run.TapOn(*answer);
    };
    tapAnswer("No");
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Info, "No Button Clicked."));
    // Three questions less the one answered. The others stay open, and no quit has been requested
    // yet.
    EXPECT_EQ(run.DialogTitles().size(), 2u);
    EXPECT_FALSE(run.runtime.QuitRequested());
    tapAnswer("Yes");
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Info, "Yes Button Clicked."));
    // One Yes is enough even though another question is still open beneath it.
    EXPECT_TRUE(run.runtime.QuitRequested()) << "the first Yes quits the app";
}

TEST(MainHubTest, TheMenuFallsQuietInTheBackgroundAndALevelStartedJustBeforeComesBackWithSound) {
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    HubRun run(folder.path);
    auto& input = engine::Input::For(run.runtime);
    // Window events are pushed into the input like keys, and the frames after them give the game
    // time to react.
    input.PushWindow({engine::WindowEventKind::FocusLost});
    run.Frames(2);
    EXPECT_TRUE(run.audio->Paused()) << "the menu's music stops with the window in the background";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    input.PushWindow({engine::WindowEventKind::FocusGained});
    run.Frames(2);
    EXPECT_FALSE(run.audio->Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // Campaign tapped, then the window goes to the background while the menu gives way to the level.
    run.TapOn(*run.Hub().PusherButton, 1);
    // Pushed after the tap but before the level is there. The scene change then has to finish in
    // the background, and the menu that was open when the focus went is gone when it returns. The
    // level therefore has to bring back the sound and the time by itself.
    input.PushWindow({engine::WindowEventKind::FocusLost});
    run.Frames(30);
    ASSERT_NE(run.Loaded("gameplay"), nullptr);
    EXPECT_TRUE(run.audio->Paused()) << "still quiet in the background";
    input.PushWindow({engine::WindowEventKind::FocusGained});
    run.Frames(2);
    EXPECT_FALSE(run.audio->Paused()) << "the sound comes back with the window";
    // Above zero and not exactly 1, because a level may run at a time scale of its own.
    EXPECT_GT(engine::Time::TimeScale(), 0.0f);
}

// The menu on screens of every shape: a tall phone, the reference 9:16, a tablet, landscape
// windows. The title, both cards, the gear and the opened settings panel stand whole on the
// screen, above the banner, and apart from each other (a window wider than 9:16 once cut the
// title off and laid the cards over it).
struct ScreenShape {
    // GoogleTest finds PrintTo through the type of its argument and shows a failing case as
    // "1080x2400" instead of as raw bytes.
    int Width, Height;
    friend void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.Width << "x" << shape.Height; }
};

// The screen size is shared by the whole process, so it is put back after each case. TearDown also
// runs when an assertion has ended the test early; without it the tests that follow would run on
// the wrong screen.
class MainHubOnEveryScreen : public ::testing::TestWithParam<ScreenShape> {
protected:
    void TearDown() override {
        engine::render::Screen::SetSize(engine::render::Screen::DefaultWidth, engine::render::Screen::DefaultHeight);
    }
};

// An upright rectangle in screen pixels with the origin at the bottom left. The comparisons are
// strict, so boxes that only touch do not overlap: one from 0 to 100 and one from 100 to 200 stand
// apart.
struct ScreenBox {
    float Left, Bottom, Right, Top;
    bool Overlaps(const ScreenBox& other) const {
        return Left < other.Right && other.Left < Right && Bottom < other.Top && other.Bottom < Top;
    }
};

// Corner 0 is the bottom left and corner 2 the top right, which is enough for a rectangle that is
// not rotated. The cast is not checked, so pass only the transform of a UI element, which is a
// RectTransform.
ScreenBox BoxOf(const engine::Transform& transform) {
    glm::vec3 corners[4];
    static_cast<const engine::RectTransform&>(transform).GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

TEST_P(MainHubOnEveryScreen, TheTitleTheCardsTheGearAndTheSettingsStandWholeAboveTheBannerAndApart) {
    const ScreenShape shape = GetParam();
    // Set before the game is built, so the menu is laid out for this shape from its first frame.
    engine::render::Screen::SetSize(shape.Width, shape.Height);
    TempDataFolder folder;
    StoreRecord(folder.path, Returning());
    HubRun run(folder.path);
    run.Frames(150); // the banner has loaded
    std::vector<engine::ui::Canvas*> canvases;
    engine::ui::Canvas::SortedFor(run.runtime, canvases);
    // The banner's canvas is recognised by its sorting order. Its height is in canvas units and is
    // multiplied by the scale factor to get pixels, so a factor of 2 doubles it. The value stays
    // at -1 if no such canvas exists, and the assertion below then stops the test.
    float bannerTop = -1.0f;
    for (auto* canvas : canvases)
        if (canvas->SortingOrder() == engine::services::AdBanner::SortingOrder)
            bannerTop = engine::services::AdBanner::Height * canvas->ScaleFactor();
    ASSERT_GT(bannerTop, 0.0f) << "the banner is up";

    view::MainHubView& hub = run.Hub();
    const engine::Transform* title = hub.Container->Find("Logo/Title");
    ASSERT_NE(title, nullptr);
    // The boxes are measured here, while the settings are still closed.
    const std::vector<std::pair<const char*, ScreenBox>> parts = {
        {"title", BoxOf(*title)},
        {"campaign", BoxOf(hub.PusherButton->Transform())},
        {"endless", BoxOf(hub.PusherInfiniteButton->Transform())},
        {"gear", BoxOf(hub.SettingsButton->Transform())}};
    const float width = static_cast<float>(shape.Width), height = static_cast<float>(shape.Height);
    for (const auto& [name, box] : parts) {
        EXPECT_GE(box.Left, 0.0f) << name;
        EXPECT_LE(box.Right, width) << name;
        EXPECT_GE(box.Bottom, bannerTop) << name << " stands above the banner";
        EXPECT_LE(box.Top, height) << name;
    }
    // Starting j at i + 1 compares each pair once and never a part with itself: four parts give
    // six pairs.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second)) << parts[i].first << " and " << parts[j].first;

    run.OpenSettings();
    const engine::Transform* panel = run.Panel().Transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const ScreenBox box = BoxOf(*panel);
    // The panel is held to the screen and the banner only. It opens over the menu, so it is not
    // compared with the menu's parts.
    EXPECT_TRUE(box.Left >= 0.0f && box.Right <= width && box.Bottom >= bannerTop && box.Top <= height)
        << "the settings panel: " << box.Left << ", " << box.Bottom << " to " << box.Right << ", " << box.Top;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainHubOnEveryScreen,
                         ::testing::Values(ScreenShape{1080, 2400}, ScreenShape{540, 960}, ScreenShape{360, 640},
                                           ScreenShape{768, 1024}, ScreenShape{800, 600}, ScreenShape{960, 540}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                             // A test name may hold only letters, digits and underscores and must
                             // be unique, so the size is joined with an "x", and the same shape
                             // must not be listed twice.
                             return std::to_string(shape.param.Width) + "x" + std::to_string(shape.param.Height);
                         });

} // namespace
