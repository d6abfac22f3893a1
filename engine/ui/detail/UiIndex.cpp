/*
 * Keeps one process-wide table from an object's address to its enabled UI components. Add creates
 * the object's entry on demand, Remove takes a component out and drops the entry once it is empty,
 * and Find only reads. The table owns none of the components.
 */
#include "engine/ui/detail/UiIndex.hpp"

#include <algorithm>
#include <unordered_map>

namespace engine::ui::detail {

namespace {
std::unordered_map<const engine::GameObject*, UiParts>& Map() {
    static std::unordered_map<const engine::GameObject*, UiParts> map;
    return map;
}

// A component added twice is kept once, at its first position.
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

void Prune(const engine::GameObject& object) {
    auto& map = Map();
    auto it = map.find(&object);
    if (it != map.end() && it->second.Empty()) map.erase(it);
}
} // namespace

// The pointer survives additions for other objects, but not the removal of this object's last
// component.
const UiParts* UiIndex::Find(const engine::GameObject& object) {
    const auto& map = Map();
    auto it = map.find(&object);
    return it != map.end() ? &it->second : nullptr;
}

void UiIndex::Add(const engine::GameObject& object, Graphic& graphic) {
    AddOnce(Map()[&object].Graphics, graphic);
}

void UiIndex::Remove(const engine::GameObject& object, Graphic& graphic) {
    if (auto it = Map().find(&object); it != Map().end()) std::erase(it->second.Graphics, &graphic);
    Prune(object);
}

void UiIndex::Add(const engine::GameObject& object, CanvasGroup& group) {
    AddOnce(Map()[&object].Groups, group);
}

void UiIndex::Remove(const engine::GameObject& object, CanvasGroup& group) {
    if (auto it = Map().find(&object); it != Map().end()) std::erase(it->second.Groups, &group);
    Prune(object);
}

void UiIndex::Add(const engine::GameObject& object, RectMask2D& mask) {
    Map()[&object].Mask = &mask;
}

void UiIndex::Remove(const engine::GameObject& object, RectMask2D& mask) {
    // With two masks on an object the later Add wins, so removing the earlier one must leave the
    // entry alone.
    if (auto it = Map().find(&object); it != Map().end() && it->second.Mask == &mask) it->second.Mask = nullptr;
    Prune(object);
}

} // namespace engine::ui::detail
