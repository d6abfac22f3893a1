#pragma once
// LevelRunList: the levels of `--levels` and of `quellar3d autoplay --levels`, in the order given.
// The text is a comma-separated list of items, each `tutorial`, a level number N (from 1) or a
// range A-B (A <= B) standing for A, A+1, ..., B: e.g. "tutorial,1-30,101-150". Numbers are the
// levels a player sees (campaign level N while the campaign has it, else endless level N), as for
// `--level`. A level named twice, an empty item, a backward range or more than MaxLevels levels is
// refused with a message that quotes the item at fault.
#include "content/LevelStart.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class LevelRunList {
public:
    // A longer list is a typing slip (a range like 1-100000000 would run for weeks).
    static constexpr std::size_t MaxLevels = 10000;

    static std::optional<std::vector<zem::quellar::content::LevelChoice>> Parse(std::string_view text,
                                                                                std::string& error);
    // "tutorial" or the number: the name a result carries and `--level` accepts.
    static std::string Name(const zem::quellar::content::LevelChoice& choice);
    // The list written back as text Parse reads (one item per level).
    static std::string Format(const std::vector<zem::quellar::content::LevelChoice>& levels);
};

} // namespace app
