#pragma once
// PromiseAll: one promise over a list.
//   PromiseAll(std::vector<Promise<T>>)  -> Promise<std::vector<T>>, the values in list order;
//   PromiseAll(std::vector<Promise<void>>) and PromiseAll(std::vector<PromiseBase>) -> Promise<void>.
// Resolves once every member resolved (at once for an empty list); rejects with the first
// member's rejection, and later rejections of other members count as handled. Progress is the
// mean of the members' progress, a resolved member counting 1.
//
// The game does not call it yet (its loads are combined by core's PromiseLoader, which weighs each
// promise); kept as the promise library's own combination, which
// tests/engine/promise/PromiseAllTest.cpp covers.
#include "engine/promise/Promise.hpp"

#include <cstddef>
#include <numeric>
#include <optional>
#include <vector>

namespace engine {
namespace detail {

template <typename T>
class AllState final : public ValueState<std::vector<T>> {
public:
    explicit AllState(std::size_t count) : _values(count), _progress(count, 0.0f), _remaining(count) {}

    void MemberResolved(std::size_t index, const T& value) {
        if (this->State() != PromiseState::Pending) return;
        _values[index].emplace(value);
        _progress[index] = 1.0f;
        if (--_remaining > 0) {
            this->ReportProgress(MeanProgress());
            return;
        }
        std::vector<T> values;
        values.reserve(_values.size());
        for (auto& slot : _values) values.push_back(std::move(*slot));
        _values.clear();
        this->Resolve(std::move(values));
    }
    void MemberRejected(const ErrorPtr& error) {
        if (this->State() == PromiseState::Pending) this->Reject(error);
    }
    void MemberProgress(std::size_t index, float progress) {
        if (this->State() != PromiseState::Pending) return;
        _progress[index] = progress;
        this->ReportProgress(MeanProgress());
    }

private:
    float MeanProgress() const {
        return std::accumulate(_progress.begin(), _progress.end(), 0.0f) / static_cast<float>(_progress.size());
    }

    std::vector<std::optional<T>> _values;
    std::vector<float> _progress;
    std::size_t _remaining;
};

template <typename T>
class AllMemberNode final : public Listener {
public:
    AllMemberNode(std::shared_ptr<AllState<T>> all, std::size_t index) : _all(std::move(all)), _index(index) {}

    void OnSettled(StateBase& source) override {
        if (source.State() == PromiseState::Resolved) {
            _all->MemberResolved(_index, static_cast<ValueState<T>&>(source).Value());
        } else {
            _all->MemberRejected(source.RejectionError());
        }
    }
    void OnProgress(float progress) override { _all->MemberProgress(_index, progress); }

private:
    std::shared_ptr<AllState<T>> _all;
    std::size_t _index;
};

} // namespace detail

template <typename T>
Promise<std::vector<T>> PromiseAll(const std::vector<Promise<T>>& promises) {
    if (promises.empty()) return Promise<std::vector<T>>::Resolved({});
    auto all = std::make_shared<detail::AllState<T>>(promises.size());
    Promise<std::vector<T>> result(all);
    for (std::size_t i = 0; i < promises.size(); ++i) {
        promises[i].CoreState()->AddListener(std::make_shared<detail::AllMemberNode<T>>(all, i));
    }
    return result;
}

Promise<void> PromiseAll(const std::vector<PromiseBase>& promises);
Promise<void> PromiseAll(const std::vector<Promise<void>>& promises);

} // namespace engine
