#pragma once
// SlotList: the shared subscriber storage behind Subject, ReactiveProperty, ReactiveCollection
// and TimerScheduler. Each entry lives in its own node, so a callback that is running stays put
// while others subscribe; entries ended during a walk are only marked and are freed when the
// outermost walk finishes. Handles reach the list through a weak reference (see Subscription),
// so ending a handle after its source is gone is harmless.
//
// Walking allocates nothing. Adding allocates one node (and the payload's own storage).
#include "engine/base/ScopeExit.hpp"
#include "engine/rx/Subscription.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine::detail {

template <typename Payload>
class SlotList : public std::enable_shared_from_this<SlotList<Payload>> {
public:
    struct Node {
        std::uint64_t Id;
        bool Live;
        Payload Value;
    };

    SlotList() = default;
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    // Adds an entry and returns its node (stable until the entry ends and no walk runs).
    Node& Add(Payload payload) {
        _nodes.push_back(std::make_unique<Node>(Node{_nextId++, true, std::move(payload)}));
        ++_liveCount;
        return *_nodes.back();
    }

    // A handle that ends `node`.
    Subscription MakeSubscription(const Node& node) {
        return Subscription(std::weak_ptr<void>(this->shared_from_this()), node.Id, &kOps);
    }

    void End(std::uint64_t id) noexcept {
        Node* node = Find(id);
        if (node != nullptr) EndNode(*node);
    }

    void EndNode(Node& node) noexcept {
        if (!node.Live) return;
        node.Live = false;
        --_liveCount;
        _hasEnded = true;
        if (_walkDepth == 0) Compact();
    }

    bool IsLive(std::uint64_t id) const noexcept {
        const Node* node = const_cast<SlotList*>(this)->Find(id);
        return node != nullptr && node->Live;
    }

    // Ends every entry, and stops any walk in progress: the source is going away.
    void Close() noexcept {
        _closed = true;
        for (auto& node : _nodes) node->Live = false;
        _liveCount = 0;
        _hasEnded = true;
        if (_walkDepth == 0) Compact();
    }

    bool IsClosed() const noexcept { return _closed; }

    // A counter for the owner's own use that, unlike the owner, survives a walk: the reactive
    // property stamps each notification with it to see whether a newer one has begun.
    std::uint64_t Stamp = 0;
    std::size_t LiveCount() const noexcept { return _liveCount; }

    // Calls visit(node) for each entry live when the walk started and still live when reached,
    // in the order they were added. Entries added during the walk are not visited. visit returns
    // false to stop the walk. The caller must keep the list alive for the walk (hold a
    // shared_ptr), because a callback may destroy the source that owns it.
    template <typename Visit>
    void Walk(Visit&& visit) {
        const auto scope = EnterWalk();
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count && !_closed; ++i) {
            Node& node = *_nodes[i];
            if (!node.Live) continue;
            if (!visit(node)) break;
        }
    }

    // Runs `call` as if inside a walk: nodes stay put even if entries end meanwhile.
    template <typename Call>
    void Guarded(Call&& call) {
        const auto scope = EnterWalk();
        call();
    }

private:
    // Counts a walk while it lasts; the last walk out compacts away the entries that ended.
    auto EnterWalk() noexcept {
        ++_walkDepth;
        return ScopeExit([this] {
            if (--_walkDepth == 0 && _hasEnded) Compact();
        });
    }

    Node* Find(std::uint64_t id) noexcept {
        // Ids grow in insertion order and compaction keeps that order: binary search.
        auto it = std::lower_bound(_nodes.begin(), _nodes.end(), id,
                                   [](const std::unique_ptr<Node>& n, std::uint64_t v) { return n->Id < v; });
        if (it == _nodes.end() || (*it)->Id != id) return nullptr;
        return it->get();
    }

    void Compact() noexcept {
        _hasEnded = false;
        // Dead nodes are moved out before they are freed: a payload's destructor (a lambda's
        // captures) may re-enter this list, which must then be whole again.
        std::vector<std::unique_ptr<Node>> dead;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (_nodes[i]->Live) {
                if (kept != i) _nodes[kept] = std::move(_nodes[i]);
                ++kept;
            } else {
                dead.push_back(std::move(_nodes[i]));
            }
        }
        _nodes.resize(kept);
        ++_walkDepth; // a re-entrant end while freeing waits for the loop below
        dead.clear();
        --_walkDepth;
        if (_hasEnded) Compact();
    }

    static void OpEnd(void* target, std::uint64_t id) noexcept { static_cast<SlotList*>(target)->End(id); }
    static bool OpIsLive(const void* target, std::uint64_t id) noexcept {
        return static_cast<const SlotList*>(target)->IsLive(id);
    }
    static constexpr SubscriptionOps kOps{&OpEnd, &OpIsLive};

    std::vector<std::unique_ptr<Node>> _nodes;
    std::uint64_t _nextId = 1;
    std::size_t _liveCount = 0;
    int _walkDepth = 0;
    bool _hasEnded = false;
    bool _closed = false;
};

} // namespace engine::detail
