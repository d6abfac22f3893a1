/*
 * Turns the text of a level list into separate choices and back. Parse walks the text from comma
 * to comma, expands each range into single levels and gives up at the first fault, with the
 * message in `error` and no partial list returned. Name gives the word for one choice, and Format
 * joins those words, so a range comes back as its separate numbers.
 */
#include "app/LevelRunList.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <set>

namespace app {

using zem::quellar::content::LevelChoice;

namespace {

// A level number: decimal digits only, from 1 (no sign, no spaces, no wrap-around).
bool ParseNumber(std::string_view text, int32_t& number) {
    // from_chars takes a leading minus, so the first character is limited to a digit here.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end test refuses trailing text such as "12x"; a number too big for int32_t comes back as
    // an error code.
    return ec == std::errc{} && end == text.data() + text.size() && number >= 1;
}

} // namespace

std::optional<std::vector<LevelChoice>> LevelRunList::Parse(std::string_view text, std::string& error) {
    const std::string_view wanted = "give items 'tutorial', N or A-B (levels from 1) separated by commas";
    if (text.empty()) {
        error = fmt::format("the list is empty: {0}", wanted);
        return std::nullopt;
    }
    std::vector<LevelChoice> levels;
    bool tutorial = false;
    std::set<int32_t> seen;
    std::size_t start = 0;
    // With <= a trailing comma yields one last empty item: in "3," the comma is at 1, start
    // becomes 2, equal to the size, and the empty item is refused. For "3" start becomes 2, past
    // the size of 1, and the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        if (item.empty()) {
            error = fmt::format("'{0}' has an empty item: {1}", text, wanted);
            return std::nullopt;
        }
        if (item == "tutorial") {
            if (tutorial) {
                error = "'tutorial' is named twice";
                return std::nullopt;
            }
            tutorial = true;
            levels.push_back(LevelChoice{true, 0});
            continue;
        }
        // Only the first dash splits, so "1-2-3" fails because its second half "2-3" is not a
        // plain number, and "5-" fails on an empty half.
        const std::size_t dash = item.find('-');
        int32_t first = 0;
        int32_t last = 0;
        // A single number is parsed into both ends and then handled as a range of one level.
        const bool numbers = dash == std::string_view::npos
                                 ? ParseNumber(item, first) && ParseNumber(item, last)
                                 : ParseNumber(item.substr(0, dash), first) && ParseNumber(item.substr(dash + 1), last);
        if (!numbers) {
            error = fmt::format("'{0}' is not a level or a range: {1}", item, wanted);
            return std::nullopt;
        }
        if (last < first) {
            error = fmt::format("'{0}' runs backwards: write the lower level first ({1}-{2})", item, last, first);
            return std::nullopt;
        }
        if (static_cast<std::size_t>(last - first) >= MaxLevels - levels.size()) {
            error = fmt::format("'{0}' makes more than {1} levels", text, MaxLevels);
            return std::nullopt;
        }
        // The end test comes before the increment, so a range ending at the largest int32_t stops
        // without overflowing.
        for (int32_t number = first;; ++number) {
            // `seen` spans all the items, so "1-3,2" is refused at the 2 that the range already
            // added.
            if (!seen.insert(number).second) {
                error = fmt::format("level {0} is named twice (in '{1}')", number, item);
                return std::nullopt;
            }
            levels.push_back(LevelChoice{false, number});
            if (number == last) break;
        }
    }
    return levels;
}

std::string LevelRunList::Name(const LevelChoice& choice) {
    return choice.Tutorial ? std::string("tutorial") : std::to_string(choice.Number);
}

std::string LevelRunList::Format(const std::vector<LevelChoice>& levels) {
    std::string text;
    for (const LevelChoice& choice : levels) {
        if (!text.empty()) text += ',';
        text += Name(choice);
    }
    return text;
}

} // namespace app
