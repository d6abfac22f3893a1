#pragma once
// GamePlayModel: the shared state of the gameplay scene while it is open (which gameplay state is
// wanted, the bubble's element, the player's and the current ally's health, the allies to remove,
// whether the darkness rises, the tutorial step and what the bubble is inside), and the four
// damage rules that turn the current level's tuning into health losses. Nothing here decides a
// transition: the gameplay mediator follows GamePlayState, the playing state decides a death from
// CurrentHealth. Health is never clamped. One instance per gameplay scene; main thread only.
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/rx/ReactiveCollection.hpp"
#include "engine/rx/ReactiveProperty.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/ETutorialType.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/remote/Fwd.hpp"

#include <cstdint>
#include <string_view>

namespace zem::quellar::model::scene {

class GamePlayModel {
public:
    enum class EGamePlayState : int32_t {
        Load = 0, // a level is being set up; the bubble is hidden and inert
        Playing = 1, // the player controls the bubble
        Death = 2, // health ran out
        Continue = 3, // has no state: writing it only logs an error
        LevelFinished = 4, // the end line was reached (or the tutorial skipped)
    };

    using Inject = engine::di::Deps<remote::RemoteDataModel, engine::di::SignalBus>;
    GamePlayModel(remote::RemoteDataModel& remoteDataModel, engine::di::SignalBus& signalBus);

    // The member's name ("Load", "Playing", ...); "Unknown" for a value outside the enumeration.
    static std::string_view StateName(EGamePlayState state) noexcept;

private:
    remote::RemoteDataModel& _remoteDataModel;
    engine::di::SignalBus& _signalBus;

public:
    engine::ReactiveProperty<EGamePlayState> GamePlayState{EGamePlayState::Load};
    engine::ReactiveProperty<data::EElementalType> CurrentBubbleElement{data::EElementalType::None};
    engine::ReactiveProperty<float> CurrentHealth{0.0f};
    // The last non-negative health given to any ally (the ally health widget shows it).
    engine::ReactiveProperty<float> AllyBubbleHealth{0.0f};
    // Allies whose health fell below zero; the mediator takes each one out again right after.
    engine::ReactiveCollection<data::AllyObjectData> AllyObjectsToDespawn;
    // Whether the darkness rises this frame.
    bool MoveDark = false;
    engine::ReactiveProperty<installer::ETutorialType> CurrentTutorialStep{installer::ETutorialType::None};
    // What the bubble is inside: the ally's element, None in the air or in an indestructible
    // ally, Dark in a hurdle.
    engine::ReactiveProperty<data::EElementalType> TargetedElement{data::EElementalType::None};

    // What took health last (the death screen names it): set by each rule below and by the
    // darkness's touch.
    enum class EDamageCause : int32_t { None, Darkness, Hurdle, Element, InAirPush };
    EDamageCause LastDamageCause = EDamageCause::None;

    // A single hit (a hurdle entered, a dark arrow struck): the Damage tutorial step when
    // tutorials are on, a fire burst on the player, then - DarkTouchDamage.
    void ApplyDarkTouchDamage();
    // - DarkStayDamage x deltaTime (seconds of game time), each frame inside a hurdle.
    void ApplyDarkStayDamage(float deltaTime);
    // - ElementStayDamage x deltaTime, each frame inside an ally of a foreign element.
    void ApplyElementStayDamage(float deltaTime);
    // The price of a push in the air: an energy burst on the player, then - InAirJumpDamage.
    void ApplyInAirPushDamage();
};

} // namespace zem::quellar::model::scene
