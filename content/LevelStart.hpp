#pragma once
// LevelStart: a run that goes straight into one level (the app's --level option, and the
// whole-game tests). Once the boot has reached the main hub, it chooses the level as the main
// hub's play buttons would and asks the boot to swap to gameplay:
//   Tutorial      the tutorial level, with the tutorial on;
//   N in 1..C     campaign level N (C the campaign's size), campaign mode;
//   N above C     the generated level whose Id is N, endless mode.
// The stored progress is not touched here: it changes as usual when the level is finished. The
// tutorial flag is set for this run only (RemoteDataModel::SetShowTutorialsForRun): the record
// keeps its own, so what is saved says whether the player has really done the tutorial.
// The component sits on the project's holder scene and switches itself off when done.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zem::quellar::content {

struct LevelChoice {
    bool Tutorial = false;
    int32_t Number = 1; // the level's Id as a player sees it; unused for the tutorial
};

class LevelStart final : public engine::Component {
public:
    // "tutorial" or a whole number from 1; nullopt (with `error` saying why) otherwise.
    static std::optional<LevelChoice> Parse(std::string_view text, std::string& error);
    // Adds the component to the runtime's holder scene. Call before or after the project starts.
    static LevelStart& Install(engine::Runtime& runtime, LevelChoice choice);

    LevelChoice Choice;
    bool Done() const noexcept { return _done; }

    void Update() override;

private:
    bool _done = false;
};

} // namespace zem::quellar::content
