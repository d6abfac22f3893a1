#include "engine/physics/ContactTracker.hpp"

#include <algorithm>

namespace engine::physics {

std::uint64_t ContactTracker::KeyOf(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    // The smaller id fills the high half, so (7, 3) and (3, 7) both give 0x0000000300000007, and
    // keys sort by smaller id first.
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

void ContactTracker::BeginStep() {
    _current.clear();
}

void ContactTracker::Report(std::uint32_t a, std::uint32_t b, bool isTrigger) {
    if (a == b) return;
    _current.push_back({KeyOf(a, b), isTrigger});
}

void ContactTracker::EndStep(std::vector<Change>& out) {
    auto byKey = [](const Pair& l, const Pair& r) { return l.Key < r.Key; };
    std::sort(_current.begin(), _current.end(), byKey);
    _current.erase(
        std::unique(_current.begin(), _current.end(), [](const Pair& l, const Pair& r) { return l.Key == r.Key; }),
        _current.end());

    auto change = [](const Pair& p, bool began) {
        return Change{static_cast<std::uint32_t>(p.Key >> 32), static_cast<std::uint32_t>(p.Key & 0xffffffffu),
                      p.IsTrigger, began};
    };
    // Ended pairs first, then begun ones; a pair whose kind changed (a collider turned into a
    // trigger) ends and begins anew.
    std::size_t i = 0, j = 0;
    while (i < _previous.size()) {
        if (j < _current.size() && _current[j].Key < _previous[i].Key)
            ++j;
        else if (j < _current.size() && _current[j].Key == _previous[i].Key) {
            if (_current[j].IsTrigger != _previous[i].IsTrigger) out.push_back(change(_previous[i], false));
            ++i;
            ++j;
        } else
            out.push_back(change(_previous[i++], false));
    }
    i = 0;
    j = 0;
    while (j < _current.size()) {
        if (i < _previous.size() && _previous[i].Key < _current[j].Key)
            ++i;
        else if (i < _previous.size() && _previous[i].Key == _current[j].Key) {
            if (_current[j].IsTrigger != _previous[i].IsTrigger) out.push_back(change(_current[j], true));
            ++i;
            ++j;
        } else
            out.push_back(change(_current[j++], true));
    }
    std::swap(_previous, _current);
}

void ContactTracker::Forget(std::uint32_t collider) {
    auto involves = [collider](const Pair& p) {
        return static_cast<std::uint32_t>(p.Key >> 32) == collider ||
               static_cast<std::uint32_t>(p.Key & 0xffffffffu) == collider;
    };
    // remove_if keeps the order of what remains, so _previous stays sorted. A new collider reusing
    // the id would otherwise inherit old pairs and miss its begun events.
    _previous.erase(std::remove_if(_previous.begin(), _previous.end(), involves), _previous.end());
    _current.erase(std::remove_if(_current.begin(), _current.end(), involves), _current.end());
}

bool ContactTracker::IsTouching(std::uint32_t a, std::uint32_t b) const {
    const std::uint64_t key = KeyOf(a, b);
    // Pairs reported since BeginStep don't count here until EndStep has run.
    auto it = std::lower_bound(_previous.begin(), _previous.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.Key < k; });
    return it != _previous.end() && it->Key == key;
}

} // namespace engine::physics
