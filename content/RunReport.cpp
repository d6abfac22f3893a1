/*
 * Tracks a run while it is played and turns it into one JSON report. Update runs each frame and
 * keeps the state that cannot be read back later: the death and finish counts, the greatest height
 * and the level's clock. Describe joins those fields with what the loaded scenes show at the
 * moment of the call, and Write stores the result in a file. Scene objects are looked up through
 * InScene, which passes a missing scene on as null, so a report made outside gameplay still has
 * its keys, with null values or empty lists.
 */
#include "content/RunReport.hpp"

#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/LevelScale.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"

#include "core/StateMachineMediator.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/boot/BootstrapMediator.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayStateHash.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/input/DrawnExtent.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/scene/Scenes.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace zem::quellar::content {

namespace {

using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EElementalType;

// The switch has no default, so a value outside the enumeration falls through to "Unknown". These
// strings go into the report as they are, so changing one changes what its readers must match.
const char* ElementName(EElementalType element) {
    switch (element) {
    case EElementalType::None: return "None";
    case EElementalType::Water: return "Water";
    case EElementalType::Fire: return "Fire";
    case EElementalType::Earth: return "Earth";
    case EElementalType::Air: return "Air";
    case EElementalType::Combined: return "Combined";
    case EElementalType::Dark: return "Dark";
    }
    return "Unknown";
}

const char* GameModeName(model::remote::EGameMode mode) {
    switch (mode) {
    case model::remote::EGameMode::Tapper: return "Tapper";
    case model::remote::EGameMode::Pusher: return "Pusher";
    case model::remote::EGameMode::TapperInfinite: return "TapperInfinite";
    case model::remote::EGameMode::PusherInfinite: return "PusherInfinite";
    }
    return "Unknown";
}

nlohmann::json RectJson(const engine::Rect& rect) {
    // nlohmann reads a braced list made only of pairs that start with a string as an object, so
    // this gives {"x": ...} and not an array of pairs.
    return {{"x", rect.X}, {"y", rect.Y}, {"width", rect.Width}, {"height", rect.Height}};
}

template <typename T>
T* InScene(engine::Scene* scene) {
    // A null scene is accepted so that callers can pass on the result of GamePlayScene() without a
    // check of their own.
    return scene != nullptr ? scene->Context().Container().TryResolve<T>() : nullptr;
}

// A rectangle's window points, or null while its object is hidden.
nlohmann::json ShownRect(const engine::RectTransform* rect) {
    if (rect == nullptr || !rect->GameObject().ActiveInHierarchy()) return nullptr;
    return RectJson(view::WindowPoints::RectOf(*rect));
}

nlohmann::json ShownButton(const engine::ui::Button* button) {
    // A button without a RectTransform also ends as null, because ShownRect tests the pointer it
    // is given.
    return button != nullptr ? ShownRect(button->GameObject().GetComponent<engine::RectTransform>()) : nullptr;
}

// The window points of a world disc of `radius` around `centre` as the camera shows it.
nlohmann::json WorldDisc(const engine::render::Camera& camera, const glm::vec3& centre, float radius) {
    // Two opposite corners of the square around the disc are projected, both at the centre's own
    // depth. A centre of (0, 2, 0) with radius 0.5 gives (-0.5, 1.5, 0) and (0.5, 2.5, 0).
    const glm::vec3 low = camera.WorldToScreenPoint(centre - glm::vec3(radius, radius, 0.0f));
    const glm::vec3 high = camera.WorldToScreenPoint(centre + glm::vec3(radius, radius, 0.0f));
    const glm::vec2 a = view::WindowPoints::FromScreen({low.x, low.y});
    const glm::vec2 b = view::WindowPoints::FromScreen({high.x, high.y});
    // The world's low corner may be the lower or the upper one in window points, so min and abs
    // build the rectangle from either order. Corners (100, 500) and (180, 420) give x 100, y 420,
    // width 80 and height 80.
    return RectJson({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

// What stands where on screen besides the controls: the play area (no control covers it), the
// top bar, the side buttons, the hint, the ally timer, and the world's bubble, the ally that
// holds it and the next ally above it.
void DescribeScreen(nlohmann::json& layout, engine::Scene* scene, const view::GamePlayView* view,
                    const view::InputFacade* input, const view::BubbleFacade* bubble) {
    layout["playArea"] = view != nullptr ? ShownRect(view->PlayArea) : nullptr;
    layout["topBar"] = view != nullptr ? ShownRect(view->TopBar) : nullptr;
    nlohmann::json sides = nlohmann::json::array();
    nlohmann::json hint = nullptr;
    if (input != nullptr && input->IsShown()) {
        if (const view::ElementHandler* elements = input->Elements()) {
            // Both entries are pushed even when a button is hidden and yields null, so index 0
            // stays the left button and index 1 the right one. With the input not shown, the array
            // is empty instead.
            sides.push_back(ShownButton(elements->LeftAlignButton));
            sides.push_back(ShownButton(elements->RightAlignButton));
        }
        // The casts give both handlers one type for the list. The pusher is tried first; a handler
        // that is inactive or whose label is hidden leaves hint null, so the tapper still gets its
        // turn.
        for (const view::SwipeHandler* handler : {static_cast<const view::SwipeHandler*>(input->Pusher()),
                                                  static_cast<const view::SwipeHandler*>(input->Tapper())})
            if (handler != nullptr && handler->GameObject().ActiveInHierarchy() && hint.is_null())
                hint = ShownRect(handler->HintLabel);
    }
    layout["sideButtons"] = sides;
    layout["hint"] = hint;
    const view::HPWidget* timer = view != nullptr ? view->AllyHealthWidget : nullptr;
    layout["allyTimer"] = timer != nullptr && timer->IsVisible()
                              ? ShownRect(timer->GameObject().GetComponent<engine::RectTransform>())
                              : nullptr;

    auto* rig = InScene<view::CameraController>(scene);
    // The three keys are set before the early return below, so they exist in the report even when
    // there is no camera or bubble to measure.
    layout["bubble"] = nullptr;
    layout["holdingAlly"] = nullptr;
    layout["nextAlly"] = nullptr;
    if (rig == nullptr || rig->Camera == nullptr || bubble == nullptr || view == nullptr ||
        view->EnvironmentRoot == nullptr || !bubble->GameObject().ActiveInHierarchy())
        return;
    const engine::render::Camera& camera = *rig->Camera;
    const glm::vec3 at = bubble->Transform().Position();
    const auto* remote =
        bubble->GameObject().Runtime().ProjectContext().Container().TryResolve<model::remote::RemoteDataModel>();
    // The conditional yields a temporary smart pointer, and binding it to a const reference keeps
    // it alive to the end of the function.
    const auto& level = remote != nullptr ? remote->CurrentLevel.Value() : nullptr;
    const float grow = level != nullptr ? LevelScale::Factor(level->CameraSize) : 1.0f;
    // The bubble's look: its glowing sphere inside a shell of 1.25 of its radius.
    layout["bubble"] = WorldDisc(camera, at, 1.25f * GamePlayPhysics::BubbleRadius * grow);
    // The ally that holds the bubble is the one whose volume it is in (none in flight, nor in a
    // hurdle); the next ally is the lowest one above it, or above the bubble in flight.
    const view::AllyBubbleView* holding = nullptr;
    // The volume may belong to something other than an ally. GetComponent then finds no
    // AllyBubbleView, and holding stays null as it does in flight.
    if (const engine::physics::Collider* volume = bubble->CurrentVolume())
        holding = volume->GameObject().GetComponent<view::AllyBubbleView>();
    const float above = holding != nullptr ? holding->Transform().Position().y : at.y;
    const view::AllyBubbleView* next = nullptr;
    for (const view::AllyBubbleView* ally :
         view->EnvironmentRoot->GameObject().GetComponentsInChildren<view::AllyBubbleView>()) {
        if (ally == holding || !ally->GameObject().ActiveInHierarchy()) continue;
        const float y = ally->Transform().Position().y;
        // An ally counts as above only when it clears the reference height by half its own
        // vertical scale. With above at 3.0 and a scale of 2.0, one at 3.8 is passed over, as it
        // must exceed 4.0, while one at 4.5 qualifies and then wins over another at 6.0.
        if (y > above + 0.5f * ally->Transform().LossyScale().y &&
            (next == nullptr || y < next->Transform().Position().y))
            next = ally;
    }
    // An ally's look as drawn: its shell, body, badge and marks, whatever its shape and scale.
    const auto allyRect = [&camera](const view::AllyBubbleView& ally) -> nlohmann::json {
        // WindowRect may give no rectangle, which is reported as null.
        const auto drawn = view::DrawnExtent::WindowRect(camera, ally.GameObject());
        return drawn ? RectJson(*drawn) : nlohmann::json();
    };
    if (holding != nullptr) layout["holdingAlly"] = allyRect(*holding);
    if (next != nullptr) layout["nextAlly"] = allyRect(*next);
}

} // namespace

// The tracker goes into the project scene and not the gameplay scene, because Update also has work
// to do while no gameplay scene is loaded. Each call adds another tracker with counters of its
// own.
RunReport& RunReport::Install(engine::Runtime& runtime) {
    engine::GameObject& holder = engine::GameObject::Create("RunReport", runtime.Scenes().ProjectScene());
    return holder.AddComponent<RunReport>();
}

// A scene that is found but still loading is treated as absent, so callers do not look for objects
// in a half-built scene.
engine::Scene* RunReport::GamePlayScene() const {
    engine::Scene* scene = GameObject().Runtime().Scenes().GetSceneByName(view::scene::Scenes::GamePlay);
    return scene != nullptr && scene->IsLoaded() ? scene : nullptr;
}

void RunReport::Update() {
    engine::Scene* scene = GamePlayScene();
    auto* model = InScene<model::scene::GamePlayModel>(scene);
    if (model == nullptr) {
        // Forgetting the state makes whatever state is found on return count as newly entered,
        // even if it equals the last one seen. The level, height and clock fields are kept, so
        // they can still be reported after the scene is gone.
        _lastState = -1;
        return;
    }
    const auto state = static_cast<int32_t>(model->GamePlayState.Value());
    auto* remote = GameObject().Runtime().ProjectContext().Container().TryResolve<model::remote::RemoteDataModel>();
    // The address serves only as the level's identity and is never dereferenced. Playing on with
    // the same level object therefore keeps its height and clock.
    const void* level = remote != nullptr ? remote->CurrentLevel.Value().get() : nullptr;
    auto* bubble = InScene<view::BubbleFacade>(scene);
    // This reset has to come before the state check below. In a frame that brings both a new level
    // and the Playing state, the start time would otherwise be set and then wiped.
    if (level != _level) {
        _level = level;
        _highestY = bubble != nullptr ? bubble->Transform().Position().y : 0.0f;
        _playingSince = -1.0;
        _finishedAt = -1.0;
    }
    const double now = engine::Time::UnscaledTime();
    // Only a change of state is acted on, so a Death state that lasts 100 frames adds one death.
    if (state != _lastState) {
        if (state == static_cast<int32_t>(EGamePlayState::Death)) ++_deaths;
        if (state == static_cast<int32_t>(EGamePlayState::LevelFinished)) {
            ++_levelsFinished;
            // The first finish stops the clock, and only if it was started. A later finish of the
            // same level still raises _levelsFinished but leaves this time alone.
            if (_finishedAt < 0.0 && _playingSince >= 0.0) _finishedAt = now;
        }
        // Returning to Playing from another state keeps the first start time, so the time between
        // counts too.
        if (state == static_cast<int32_t>(EGamePlayState::Playing) && _playingSince < 0.0) _playingSince = now;
        _lastState = state;
    }
    // Height is taken only while playing, so a bubble moved during another state cannot raise the
    // maximum.
    if (bubble != nullptr && state == static_cast<int32_t>(EGamePlayState::Playing))
        _highestY = std::max(_highestY, bubble->Transform().Position().y);
}

// A negative time stands for "not yet". Started at 2.0 and finished at 32.0, the level reports
// 30.0 from then on; while unfinished, the result grows with the clock.
double RunReport::LevelSeconds() const noexcept {
    if (_playingSince < 0.0) return 0.0;
    return (_finishedAt >= 0.0 ? _finishedAt : engine::Time::UnscaledTime()) - _playingSince;
}

nlohmann::json RunReport::Describe(int64_t frames) const {
    engine::Runtime& runtime = GameObject().Runtime();
    nlohmann::json report;
    report["frames"] = frames;
    report["simulatedSeconds"] = engine::Time::UnscaledTime();
    nlohmann::json scenes = nlohmann::json::array();
    for (int i = 0; i < runtime.Scenes().SceneCount(); ++i) {
        const engine::Scene& scene = runtime.Scenes().GetSceneAt(i);
        if (scene.IsLoaded()) scenes.push_back(scene.Name());
    }
    report["scenes"] = scenes;

    engine::Scene* boot = runtime.Scenes().GetSceneByName(view::scene::Scenes::Bootstrap);
    auto* bootMediator = boot != nullptr && boot->IsLoaded() ? InScene<view::BootstrapMediator>(boot) : nullptr;
    if (bootMediator != nullptr && bootMediator->CurrentStateBehaviour != nullptr) {
        // typeid on the dereferenced object is what names the state's class, so the null check
        // above has to come first.
        const std::string full = engine::TypeName(typeid(*bootMediator->CurrentStateBehaviour));
        report["bootState"] = std::string(engine::ShortTypeName(full));
    } else
        report["bootState"] = nullptr;

    auto* remote = runtime.ProjectContext().Container().TryResolve<model::remote::RemoteDataModel>();
    // Both arms are wrapped because a conditional needs one common type; a default-made json is
    // null.
    report["gameMode"] = remote != nullptr ? nlohmann::json(GameModeName(remote->GameMode.Value())) : nlohmann::json();
    const auto& level = remote != nullptr ? remote->CurrentLevel.Value() : nullptr;
    report["level"] = level != nullptr ? nlohmann::json(level->Id) : nlohmann::json();

    engine::Scene* scene = GamePlayScene();
    // A model can only come from a scene that exists, so the later test of model also covers the
    // dereference of scene for the state hash.
    auto* model = InScene<model::scene::GamePlayModel>(scene);
    auto* bubble = InScene<view::BubbleFacade>(scene);
    auto* view = InScene<view::GamePlayView>(scene);
    auto* input = InScene<view::InputFacade>(scene);
    report["gamePlayState"] =
        model != nullptr
            ? nlohmann::json(std::string(model::scene::GamePlayModel::StateName(model->GamePlayState.Value())))
            : nlohmann::json();
    report["health"] = model != nullptr ? nlohmann::json(model->CurrentHealth.Value()) : nlohmann::json();
    report["element"] =
        model != nullptr ? nlohmann::json(ElementName(model->CurrentBubbleElement.Value())) : nlohmann::json();
    if (bubble != nullptr) {
        const glm::vec3 p = bubble->Transform().Position();
        report["bubble"] = {{"x", p.x}, {"y", p.y}};
    } else {
        report["bubble"] = nullptr;
    }
    // This value and the level time come from the tracker's fields, so they are numbers even when
    // the gameplay scene is gone and their neighbours are null.
    report["highestY"] = _highestY;
    report["levelSeconds"] = LevelSeconds();
    report["darkY"] =
        view != nullptr && view->Dark != nullptr ? nlohmann::json(view->Dark->Position().y) : nlohmann::json();
    report["endLineY"] =
        view != nullptr && view->Endline != nullptr ? nlohmann::json(view->Endline->Position().y) : nlohmann::json();
    report["deaths"] = _deaths;
    report["levelsFinished"] = _levelsFinished;
    // Two runs of one build, seed, record and input file give the same hash (README).
    report["stateHash"] = model != nullptr
                              ? nlohmann::json(view::GamePlayStateHash::Hex(view::GamePlayStateHash::Compute(*scene)))
                              : nlohmann::json();

    nlohmann::json layout;
    layout["inputPanel"] =
        input != nullptr && input->InputPanel != nullptr ? RectJson(input->InputPanelRect()) : nlohmann::json();
    nlohmann::json buttons = nlohmann::json::array();
    // Without an element handler the list stays empty; it is not null and holds no placeholder
    // entries.
    if (input != nullptr && input->Elements() != nullptr) {
        const auto rects = input->ElementButtonRects();
        for (int32_t i = 0; i < 4; ++i) {
            nlohmann::json button = RectJson(rects[static_cast<std::size_t>(i)]);
            // The selected element's button first, then the first, second and third button.
            const EElementalType element =
                i == 0 ? input->Elements()->SelectedElementType() : input->Elements()->GetSelectionForButton(i);
            button["element"] = ElementName(element);
            buttons.push_back(std::move(button));
        }
    }
    layout["elementButtons"] = buttons;
    if (view != nullptr && view->BackButton != nullptr && view->BackButton->GameObject().ActiveInHierarchy()) {
        auto* rect = view->BackButton->GameObject().GetComponent<engine::RectTransform>();
        layout["backButton"] = rect != nullptr ? RectJson(view::WindowPoints::RectOf(*rect)) : nlohmann::json();
    } else {
        layout["backButton"] = nullptr;
    }
    DescribeScreen(layout, scene, view, input, bubble);
    // The layout is copied into the report here, so DescribeScreen has to add its keys before this
    // line.
    report["layout"] = layout;
    return report;
}

bool RunReport::Write(const std::string& path, int64_t frames) const {
    // The whole text is made before the file is opened and truncated. If building it throws, as
    // dump does on invalid UTF-8, an older report at this path is left as it was.
    const std::string text = Describe(frames).dump(4) + '\n';
    std::string problem;
    const int fd = engine::RegularFile::OpenForWriting(path, engine::RegularFile::Write::Truncate,
                                                       engine::RegularFile::Links::Follow, problem);
    if (fd < 0) {
        engine::Log::Error("Run report: {0}", problem);
        return false;
    }
    // Every byte handed over, made durable, and the close checked: a full disk may only say so at
    // the sync or the close, and a report cut short must fail the run, not end it as a success.
    std::size_t done = 0;
    int failure = 0;
    // write may take fewer bytes than offered: of 5000 it might accept 4096, and the next pass
    // offers the remaining 904. An EINTR leaves both done and failure unchanged, so the same bytes
    // are tried again. A return of zero sets no errno, so it is recorded as EIO, which also ends
    // the loop.
    while (done < text.size() && failure == 0) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (!(written < 0 && errno == EINTR))
            failure = written < 0 ? errno : EIO;
    }
    struct stat info {};
    // Only a regular file is synced, since fsync fails on targets such as pipes, where the report
    // may also be sent.
    if (failure == 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(fd) != 0) failure = errno;
    // close runs after a failure too, so the descriptor is released on every path, and its own
    // error is kept only if no earlier one was recorded.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        engine::Log::Error("Run report: cannot write '{0}': {1}", path, std::strerror(failure));
        return false;
    }
    return true;
}

} // namespace zem::quellar::content
