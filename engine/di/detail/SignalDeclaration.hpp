#pragma once
// One declared signal type on one bus: its queue (swapped with a delivery buffer at each tick, so
// steady firing and delivery reuse storage) and its handlers (subscribers and command bindings).
#include "engine/rx/Subscription.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine::di::detail {

// A key per signal type that hashes as a pointer (a type_index hashes the mangled name).
template <typename S>
inline constexpr char SignalKeyTag = 0;
using SignalKey = const void*;
template <typename S>
constexpr SignalKey KeyOf() noexcept {
    return &SignalKeyTag<std::remove_cv_t<S>>;
}

// Logs an exception that escaped a handler while `signal` was delivered; delivery goes on.
void LogDeliveryException(const std::type_info& signal, std::exception_ptr error) noexcept;

class SignalDeclarationBase {
public:
    SignalDeclarationBase(const std::type_info& type, SignalKey key) : _type(&type), _key(key) {}
    virtual ~SignalDeclarationBase() = default;
    SignalDeclarationBase(const SignalDeclarationBase&) = delete;
    SignalDeclarationBase& operator=(const SignalDeclarationBase&) = delete;

    const std::type_info& Type() const noexcept { return *_type; }
    SignalKey Key() const noexcept { return _key; }
    // Delivers the signals queued before this call, in firing order, to every handler.
    virtual void Deliver() = 0;
    // Ends every handler and drops queued signals; later firings are ignored.
    virtual void Dispose() noexcept = 0;
    virtual std::size_t Pending() const noexcept = 0;

private:
    const std::type_info* _type;
    SignalKey _key;
};

template <typename S>
class SignalDeclaration final : public SignalDeclarationBase {
public:
    using Handler = std::function<void(S&)>;

    // The handlers, shared with subscription handles through a weak reference so that a handle
    // outliving its bus ends nothing. Entries are ended by flag during a delivery and erased
    // after it, so a handler may unsubscribe itself or others while it runs.
    struct Store {
        struct Entry {
            std::uint64_t Id;
            bool Active;
            Handler Fn;
        };

        std::vector<std::unique_ptr<Entry>> Entries;
        std::uint64_t NextId = 1;
        int Delivering = 0;
        std::size_t Ended = 0;

        void End(std::uint64_t id) noexcept {
            for (auto it = Entries.begin(); it != Entries.end(); ++it) {
                if ((*it)->Id != id) {
                    continue;
                }
                if ((*it)->Active) {
                    (*it)->Active = false;
                    if (Delivering > 0) {
                        ++Ended;
                    } else {
                        Entries.erase(it);
                    }
                }
                return;
            }
        }

        bool IsLive(std::uint64_t id) const noexcept {
            for (const auto& entry : Entries) {
                if (entry->Id == id) {
                    return entry->Active;
                }
            }
            return false;
        }

        void EndAll() noexcept {
            for (auto& entry : Entries) {
                entry->Active = false;
            }
            if (Delivering > 0) {
                Ended = Entries.size();
            } else {
                Entries.clear();
            }
        }

        void Compact() noexcept {
            std::erase_if(Entries, [](const std::unique_ptr<Entry>& entry) { return !entry->Active; });
            Ended = 0;
        }
    };

    struct Ops {
        static void End(void* target, std::uint64_t id) noexcept { static_cast<Store*>(target)->End(id); }
        static bool IsLive(const void* target, std::uint64_t id) noexcept {
            return static_cast<const Store*>(target)->IsLive(id);
        }
        static constexpr engine::SubscriptionOps Value{&Ops::End, &Ops::IsLive};
    };

    SignalDeclaration() : SignalDeclarationBase(typeid(S), KeyOf<S>()), _store(std::make_shared<Store>()) {}

    void Enqueue(S&& signal) {
        if (!_disposed) {
            _queue.push_back(std::move(signal));
        }
    }

    // Adds a handler; returns its id in the shared store.
    std::uint64_t Add(Handler handler) {
        const std::uint64_t id = _store->NextId++;
        _store->Entries.push_back(
            std::make_unique<typename Store::Entry>(typename Store::Entry{id, true, std::move(handler)}));
        return id;
    }

    std::weak_ptr<void> Target() const noexcept { return std::weak_ptr<void>(_store); }

    void Deliver() override {
        if (_queue.empty() || _disposed) {
            return;
        }
        _queue.swap(_delivering);
        Store& store = *_store;
        ++store.Delivering;
        // Handlers added while this batch is delivered start with the next batch: every signal of
        // this batch was fired before they subscribed.
        const std::size_t handlerCount = store.Entries.size();
        for (std::size_t k = 0; k < _delivering.size() && !_disposed; ++k) {
            S& signal = _delivering[k];
            for (std::size_t i = 0; i < handlerCount && !_disposed; ++i) {
                auto* entry = store.Entries[i].get();
                if (!entry->Active) {
                    continue;
                }
                try {
                    entry->Fn(signal);
                } catch (...) {
                    LogDeliveryException(typeid(S), std::current_exception());
                }
            }
        }
        --store.Delivering;
        _delivering.clear();
        if (_disposed) {
            _queue.clear();
        }
        if (store.Delivering == 0 && store.Ended > 0) {
            store.Compact();
        }
    }

    void Dispose() noexcept override {
        _disposed = true;
        _store->EndAll();
        _queue.clear(); // never the buffer being delivered: that one was swapped out
    }

    std::size_t Pending() const noexcept override { return _queue.size(); }

private:
    std::shared_ptr<Store> _store;
    std::vector<S> _queue;
    std::vector<S> _delivering;
    bool _disposed = false;
};

} // namespace engine::di::detail
