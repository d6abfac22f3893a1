#pragma once
// Fixtures shared by the pool tests: plain items held by shared pointer, and a factory that makes
// them at once, later (on request), by throwing, or as null.
#include "core/assets/IAsyncAssetFactory.hpp"
#include "core/assets/IAsyncGenericAssetFactory.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zem::core::assets::testing {

struct Widget {
    explicit Widget(int id) : Id(id) {}
    virtual ~Widget() = default;
    int Id;
};
struct FancyWidget : Widget {
    using Widget::Widget;
};

using WidgetPtr = std::shared_ptr<Widget>;

enum class FactoryMode { Now, Later, Throw, Null };

// Numbers its widgets 1, 2, 3, ... in order of creation; makes a FancyWidget when asked for one.
struct WidgetMaker {
    FactoryMode Mode = FactoryMode::Now;
    int Created = 0;
    std::vector<std::string> Keys;
    std::vector<std::pair<engine::Promise<WidgetPtr>, WidgetPtr>> Pending;

    engine::Promise<WidgetPtr> Make(const std::string& key, bool fancy) {
        if (Mode == FactoryMode::Throw) throw std::runtime_error("factory broke");
        Keys.push_back(key);
        if (Mode == FactoryMode::Null) return engine::Promise<WidgetPtr>::Resolved(nullptr);
        ++Created;
        WidgetPtr made = fancy ? std::make_shared<FancyWidget>(Created) : std::make_shared<Widget>(Created);
        if (Mode == FactoryMode::Now) return engine::Promise<WidgetPtr>::Resolved(made);
        engine::Promise<WidgetPtr> later;
        Pending.emplace_back(later, made);
        return later;
    }
    // Resolves the oldest pending creation.
    void FinishOne() {
        auto [promise, made] = Pending.front();
        Pending.erase(Pending.begin());
        promise.Resolve(made);
    }
};

class GenericWidgetFactory : public IAsyncGenericAssetFactory<std::string, WidgetPtr>, public WidgetMaker {
public:
    using IAsyncGenericAssetFactory::Create;
    engine::Promise<WidgetPtr> Create(const std::string& key, const RequestedType<WidgetPtr>& type) override {
        return Make(key, type.TypeInfo() == typeid(FancyWidget));
    }
};

class PlainWidgetFactory : public IAsyncAssetFactory<std::string, WidgetPtr>, public WidgetMaker {
public:
    engine::Promise<WidgetPtr> Create(const std::string& key) override { return Make(key, false); }
};

// The value of a settled promise of a widget (or -1 when it is not resolved or null).
template <typename P>
int IdOf(const P& promise) {
    return promise.IsResolved() && promise.Value() ? promise.Value()->Id : -1;
}

} // namespace zem::core::assets::testing
