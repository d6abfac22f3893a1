#pragma once
// Factory<TValue, TParams...>: a bindable factory whose making is supplied at binding time, so the
// classes that use it depend on the factory type only, not on how items are made (a pool, a copy
// of a template in a new sub-context, a plain new).
//
//     class PopupDialogFacade::Factory : public engine::di::Factory<PopupDialogFacade*, PopupData> {
//         using Base::Base;
//     };
//     Container().Bind<PopupDialogFacade::Factory>().FromInstance(std::make_unique<PopupDialogFacade::Factory>(
//         [&pool](PopupData data) { return pool.Spawn(std::move(data)); }));
//
// Create() without a provider is a DiError naming the factory type.
#include <functional>
#include <typeinfo>
#include <utility>

namespace engine::di {

namespace detail {
[[noreturn]] void ThrowFactoryWithoutProvider(const std::type_info& factory);
}

template <typename TValue, typename... TParams>
class Factory {
public:
    using Base = Factory;
    using Provider = std::function<TValue(TParams...)>;

    Factory() = default;
    explicit Factory(Provider provider) : _provider(std::move(provider)) {}
    virtual ~Factory() = default;

    void SetProvider(Provider provider) { _provider = std::move(provider); }
    bool HasProvider() const noexcept { return static_cast<bool>(_provider); }

    virtual TValue Create(TParams... params) {
        if (!_provider) {
            detail::ThrowFactoryWithoutProvider(typeid(*this));
        }
        return _provider(std::forward<TParams>(params)...);
    }

private:
    Provider _provider;
};

} // namespace engine::di
