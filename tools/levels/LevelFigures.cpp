/*
 * Prints a Markdown table of difficulty figures, one row per chosen level number. For each row it
 * generates the level once per seed, surveys the jumps between allies, and gathers extremes and
 * averages over all seeds. The camera, darkness and lifetime figures come from the level of the
 * last seed alone. The random generator is shared state and is reseeded before each level, so the
 * same seed starts from the same state.
 */
#include "tools/levels/LevelFigures.hpp"

#include "content/scenes/GamePlayHudLayout.hpp"
#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/JumpFlight.hpp"
#include "content/scenes/LevelScale.hpp"
#include "engine/base/Random.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/view/gameplay/CameraController.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tools {

namespace {

using zem::quellar::content::GamePlayPhysics;
using zem::quellar::content::JumpFlight;
using zem::quellar::content::LevelScale;
using zem::quellar::view::CameraController;

// The game's own window; a careful player lets the bubble settle and aims for about a second.
constexpr float WindowAspect = 540.0f / 960.0f;
constexpr float SettleSeconds = 1.0f;

std::string Format(const char* format, double a, double b = 0.0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Picks the first and last level, the multiples of Every between them, and 101 and 150 when in
// range. From 1 to 12 with Every 5 gives 1, 5, 10 and 12. The lower bound of 1 prevents a
// remainder by zero, and a From above To gives no rows.
std::vector<std::int32_t> Rows(const LevelFiguresOptions& options) {
    std::vector<std::int32_t> rows;
    const std::int32_t every = std::max(1, options.Every);
    for (std::int32_t level = options.From; level <= options.To; ++level)
        if (level == options.From || level == options.To || level % every == 0 || level == 101 || level == 150)
            rows.push_back(level);
    return rows;
}

} // namespace

void PrintLevelFigures(std::ostream& out, const zem::quellar::content::ContentLoader& loader,
                       const LevelFiguresOptions& options) {
    const zem::quellar::manager::LevelCreator creator(loader.LoadLevelCreatorValues());
    out << "| level | gaps | camera size / view size | bubble up the screen | room above the next ally | "
           "jump apex | narrowest aims, degrees | darkness / careful climb, units/s | "
           "ally lifetime, s | hurdles per gap |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const std::int32_t number : Rows(options)) {
        // Level numbers in the table start at 1, while the generator is given an index starting at
        // 0.
        const std::int32_t index = number - 1;
        float gapMin = 1e9f, gapMax = 0.0f, narrowest = 1e9f, landing = 0.0f;
        double gapSum = 0.0;
        std::size_t gaps = 0, hurdles = 0, landings = 0;
        // Declared outside the seed loop because the columns computed after it still read the last
        // level generated.
        zem::quellar::model::data::LevelData level;
        for (std::int32_t seed = 1; seed <= std::max(1, options.Seeds); ++seed) {
            engine::Random::InitState(static_cast<std::uint64_t>(seed));
            level = creator.GenerateLevel(index);
            hurdles += level.Hurdles.size();
            for (const JumpFlight::Gap& gap : JumpFlight::Gaps(level)) {
                const float height = gap.To.y - gap.From.y;
                gapMin = std::min(gapMin, height);
                gapMax = std::max(gapMax, height);
                gapSum += height;
                ++gaps;
                const JumpFlight::Aims aims = JumpFlight::Survey(gap);
                narrowest = std::min(narrowest, aims.Window);
                // A negative time is kept out of the landing average, although the gap still
                // counts towards the heights and the narrowest aim.
                if (aims.QuickestSeconds >= 0.0f) {
                    landing += aims.QuickestSeconds;
                    ++landings;
                }
            }
        }
        // A level without gaps gets no row, which also keeps the divisions by `gaps` below from
        // dividing by zero.
        if (gaps == 0) continue;
        const CameraController::Frame frame = zem::quellar::content::GamePlayHudLayout::ColumnFrame(WindowAspect);
        const CameraController::LevelView view = CameraController::Fit(level, frame);
        const float allyHalf = CameraController::AllyRadius(level, frame);
        // Measured for the tallest gap of all seeds; a negative result means that gap plus the
        // ally's radius exceeds the clear height.
        const float room = CameraController::ClearHeightAbove(view, frame) - (gapMax + allyHalf);
        // An artificial gap, straight up and as high as the tallest one found, with the last
        // level's own limits, for the jump apex column.
        const JumpFlight::Gap up{{0.0f, 0.0f},     {0.0f, gapMax},   level.WallDistance,
                                 level.CameraSize, level.ForceLimit, level.VerticalRangeMax};
        // Mean gap height over mean quickest flight plus the settling second: 6 units with a 2 s
        // flight gives 6 / (2 + 1) = 2 units/s. It is 0 when no gap had a landing.
        const float climb = landings > 0 ? static_cast<float>(gapSum / static_cast<double>(gaps)) /
                                               (landing / static_cast<float>(landings) + SettleSeconds)
                                         : 0.0f;
        // The cells must keep the order of the header printed above. For the bubble's place on the
        // screen, a view size of 10 and a follow height of 4 give (10 - 4) / 20, printed as 30%.
        out << "| " << number << " | " << Format("%.0f-%.0f", gapMin, gapMax) << " | "
            << Format("%.1f / %.1f", level.CameraSize, view.Size) << " | "
            << Format("%.0f%%", 100.0 * (view.Size - view.FollowHeight) / (2.0 * view.Size)) << " | "
            << Format("%.1f", room) << " | " << Format("%.1f", JumpFlight::ApexStraightUp(up)) << " | "
            << Format("%.1f", narrowest) << " | " << Format("%.2f / %.1f", level.DarkSpeed, climb) << " | "
            << Format("%.1f", level.BubblesLifetime) << " | "
            << Format("%.2f", static_cast<double>(hurdles) / static_cast<double>(gaps)) << " |\n";
    }
}

} // namespace tools
