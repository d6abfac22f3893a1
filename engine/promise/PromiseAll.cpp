#include "engine/promise/PromiseAll.hpp"

namespace engine {
namespace {

class AllVoidState final : public detail::ValueState<void> {
public:
    explicit AllVoidState(std::size_t count) : _progress(count, 0.0f), _remaining(count) {}

    void MemberResolved(std::size_t index) {
        // After a rejection the remaining members still report here; going on would make
        // ReportProgress log an error.
        if (State() != PromiseState::Pending) return;
        _progress[index] = 1.0f;
        if (--_remaining > 0) {
            ReportProgress(MeanProgress());
            return;
        }
        Resolve();
    }
    void MemberRejected(const ErrorPtr& error) {
        if (State() == PromiseState::Pending) Reject(error);
    }
    void MemberProgress(std::size_t index, float progress) {
        if (State() != PromiseState::Pending) return;
        _progress[index] = progress;
        ReportProgress(MeanProgress());
    }

private:
    float MeanProgress() const {
        // AllOf returns early for an empty list, so the divisor is at least 1. Members at 1, 0.5,
        // 0 and 0 give 0.375.
        return std::accumulate(_progress.begin(), _progress.end(), 0.0f) / static_cast<float>(_progress.size());
    }

    std::vector<float> _progress;
    std::size_t _remaining;
};

class AllVoidMemberNode final : public detail::Listener {
public:
    AllVoidMemberNode(std::shared_ptr<AllVoidState> all, std::size_t index) : _all(std::move(all)), _index(index) {}

    void OnSettled(detail::StateBase& source) override {
        if (source.State() == PromiseState::Resolved) {
            _all->MemberResolved(_index);
        } else {
            _all->MemberRejected(source.RejectionError());
        }
    }
    void OnProgress(float progress) override { _all->MemberProgress(_index, progress); }

private:
    std::shared_ptr<AllVoidState> _all;
    std::size_t _index;
};

template <typename List>
Promise<void> AllOf(const List& promises) {
    if (promises.empty()) return Promise<void>::Resolved();
    auto all = std::make_shared<AllVoidState>(promises.size());
    Promise<void> result(std::static_pointer_cast<detail::ValueState<void>>(all));
    for (std::size_t i = 0; i < promises.size(); ++i) {
        // An already settled member reports inside this call. _remaining starts at the full count,
        // so such early reports cannot resolve the result before the last member is attached.
        promises[i].CoreState()->AddListener(std::make_shared<AllVoidMemberNode>(all, i));
    }
    return result;
}

} // namespace

Promise<void> PromiseAll(const std::vector<PromiseBase>& promises) {
    return AllOf(promises);
}
Promise<void> PromiseAll(const std::vector<Promise<void>>& promises) {
    return AllOf(promises);
}

} // namespace engine
