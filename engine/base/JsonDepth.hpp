#pragma once
// JsonDepth: how deep a JSON text nests arrays and objects, counted before it is parsed.
// nlohmann/json reads any depth without recursion, but copying, comparing and writing a value
// recurse (an ordered object that grows copies its members), so a stored record or a line of a
// file nesting some tens of thousands of levels would overflow the stack long after it was read.
// Every reader of outside data (the player record, content, remote values, the data folder's
// files, replay and analytics lines) refuses such a text before parsing it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Far deeper than anything the game writes or authors (a campaign file nests four levels).
inline constexpr int MaxJsonDepth = 64;

// Where `text` first opens more than `maxDepth` arrays and objects, as a sentence for an error
// line ("arrays and objects nest deeper than 64 levels (line 3, column 70)"); nullopt when it
// does not. Only brackets outside strings count, so the text need not be valid JSON: the parser
// reports anything else that is wrong with it. Linear in the text, no allocation unless too deep.
std::optional<std::string> JsonDepthProblem(std::string_view text, int maxDepth = MaxJsonDepth);

} // namespace engine
