// The four popup configurations and their results: the buttons each factory makes, in order, and
// which accessor a pressed place answers, the highlighted answer standing last.
#include "core/view/PopupResult.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupConfig.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupResult.hpp"
#include "game/view/popup/popupconfig/MessagePopupConfig.hpp"
#include "game/view/popup/popupconfig/MessagePopupResult.hpp"
#include "game/view/popup/popupconfig/OkCancelPopupConfig.hpp"
#include "game/view/popup/popupconfig/OkCancelPopupResult.hpp"
#include "game/view/popup/popupconfig/PopupButtonData.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupResult.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zem::quellar::view::popup;
using namespace zem::quellar::view::popup::popupconfig;
using namespace zem::quellar::view::popup::popupresult;
using zem::core::view::IPopupConfig;

// Keeps the order of ButtonData, which is what the table below compares.
std::vector<std::string> Texts(const IPopupConfig& config) {
    std::vector<std::string> texts;
    for (const auto& button : config.ButtonData()) texts.push_back(button->Text());
    return texts;
}

// The answer of `config` with the button at `index` pressed (-1: none).
std::shared_ptr<zem::core::view::IPopupResult> Pressed(const std::shared_ptr<IPopupConfig>& config, int index) {
    // GetPopupResult is reached through PopupConfig, so `config` must derive from that class; the
    // cast gives null for any other. Each call works on a new result, so one configuration can
    // serve several rows.
    auto result = std::dynamic_pointer_cast<PopupConfig>(config)->GetPopupResult();
    // The result receives the configuration's own button object, not a copy with the same text,
    // because an answer is recognised by the object. The index must lie within ButtonData.
    if (index >= 0) result->SetSelectedButton(config->ButtonData()[static_cast<std::size_t>(index)]);
    return result;
}

TEST(PopupConfigTest, EachFactoryMakesItsButtonsInDisplayOrderWithTheHighlightedAnswerLast) {
    struct Case {
        const char* Name;
        std::shared_ptr<IPopupConfig> Config;
        std::vector<std::string> Buttons;
    };
    // The flag reverses the two-button popups: false gives Yes, No and true gives No, Yes. The
    // review popup appears with both values to show that its order stays the same.
    const Case cases[] = {
        {"message", MessagePopupConfig::GetMessagePopupConfig("T", "M"), {"Ok"}},
        {"yes/no", YesNoPopupConfig::GetYesNoPopupConfig("T", "Q", false), {"Yes", "No"}},
        {"yes/no, yes highlighted", YesNoPopupConfig::GetYesNoPopupConfig("T", "Q", true), {"No", "Yes"}},
        {"ok/cancel", OkCancelPopupConfig::GetOkCancelPopupConfig("T", "M", false), {"Ok", "Cancel"}},
        {"ok/cancel, ok highlighted", OkCancelPopupConfig::GetOkCancelPopupConfig("T", "M", true), {"Cancel", "Ok"}},
        {"review", AppReviewPopupConfig::GetAppReviewPopupConfig("T", "Q", false), {"Never", "Later", "Yes"}},
        {"review, flag set", AppReviewPopupConfig::GetAppReviewPopupConfig("T", "Q", true), {"Never", "Later", "Yes"}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Config->Title(), "T");
        EXPECT_EQ(Texts(*c.Config), c.Buttons);
        for (const auto& button : c.Config->ButtonData()) {
            EXPECT_EQ(button->BackgroundColor(), engine::render::Color(0.0f, 1.0f, 1.0f, 1.0f)) << "cyan";
            EXPECT_EQ(button->Sprite(), nullptr);
        }
    }
    // Two configurations never share button objects: a result points at its own.
    auto a = MessagePopupConfig::GetMessagePopupConfig("T", "M");
    auto b = MessagePopupConfig::GetMessagePopupConfig("T", "M");
    // The pointers are compared, not the texts: both buttons read "Ok", yet they must be two
    // objects.
    EXPECT_NE(a->ButtonData()[0], b->ButtonData()[0]);
}

TEST(PopupConfigTest, AResultAnswersByThePlaceOfThePressedButton) {
    // A new configuration for each row, with `highlight` deciding which answer stands last.
    const auto yesNo = [](bool highlight) { return YesNoPopupConfig::GetYesNoPopupConfig("T", "Q", highlight); };
    const auto okCancel = [](bool highlight) {
        return OkCancelPopupConfig::GetOkCancelPopupConfig("T", "M", highlight);
    };
    // The review rows share this one configuration. That works because a pressed button is stored
    // in the result and not in the configuration.
    const auto review = AppReviewPopupConfig::GetAppReviewPopupConfig("T", "Q", true);
    struct Case {
        const char* Name;
        std::shared_ptr<IPopupConfig> Config;
        int Index;
        // Turns a result into its answers as a list, so popups with two and with three accessors
        // fit the same table. Comparing the whole list also shows that no second accessor answers
        // true.
        std::function<std::vector<bool>(const std::shared_ptr<zem::core::view::IPopupResult>&)> Accessors;
        std::vector<bool> Expected;
    };
    // The order here, Yes before No, is that of Expected and does not follow the display order.
    const auto yn = [](const auto& r) {
        auto y = YesNoPopupResult::From(r);
        return std::vector<bool>{y->Yes(), y->No()};
    };
    const auto oc = [](const auto& r) {
        auto o = OkCancelPopupResult::From(r);
        return std::vector<bool>{o->Ok(), o->Cancel()};
    };
    // Three answers, in the order Never, Later, Yes, which here is also the order of the buttons.
    const auto ar = [](const auto& r) {
        auto a = AppReviewPopupResult::From(r);
        return std::vector<bool>{a->Never(), a->Later(), a->Yes()};
    };
    // With Yes last the buttons are No, Yes, so pressing index 1 must give {true, false}. An
    // accessor that always took index 0 for Yes would pass the "yes first" rows and fail here.
    // Index -1 leaves every accessor false.
    const Case cases[] = {
        {"yes first, yes pressed", yesNo(false), 0, yn, {true, false}},
        {"yes first, no pressed", yesNo(false), 1, yn, {false, true}},
        {"yes last, yes pressed", yesNo(true), 1, yn, {true, false}},
        {"yes last, no pressed", yesNo(true), 0, yn, {false, true}},
        {"yes/no, nothing pressed", yesNo(true), -1, yn, {false, false}},
        {"ok first, ok pressed", okCancel(false), 0, oc, {true, false}},
        {"ok last, ok pressed", okCancel(true), 1, oc, {true, false}},
        {"ok last, cancel pressed", okCancel(true), 0, oc, {false, true}},
        {"ok/cancel, nothing pressed", okCancel(false), -1, oc, {false, false}},
        {"review never", review, 0, ar, {true, false, false}},
        {"review later", review, 1, ar, {false, true, false}},
        {"review yes", review, 2, ar, {false, false, true}},
        {"review, nothing pressed", review, -1, ar, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Accessors(Pressed(c.Config, c.Index)), c.Expected);
    }

    // A button of another configuration is no answer at all.
    auto config = yesNo(false);
    auto result = std::dynamic_pointer_cast<PopupConfig>(config)->GetPopupResult();
    // This button has the same text and the same place as the right one but belongs to a second
    // configuration. Yes() must stay false, so neither text nor position is enough.
    result->SetSelectedButton(yesNo(false)->ButtonData()[0]);
    EXPECT_FALSE(YesNoPopupResult::From(result)->Yes());
}

TEST(PopupConfigTest, AResultKnowsItsConfigurationAndAFreshResultHasNothingSelected) {
    auto message = MessagePopupConfig::GetMessagePopupConfig("T", "M");
    // A cast to a reference throws if the factory made another type, so the test fails here and
    // not on a null pointer later.
    auto& messageConfig = dynamic_cast<MessagePopupConfig&>(*message);
    auto fresh = messageConfig.Result();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->Ok());
    EXPECT_EQ(fresh->SelectedButton(), nullptr);
    // The address is compared: the result refers to the very configuration that made it, not to an
    // equal one.
    EXPECT_EQ(fresh->Config().get(), &messageConfig);
    EXPECT_NE(messageConfig.Result(), fresh) << "every call makes a new result";

    auto okCancel = OkCancelPopupConfig::GetOkCancelPopupConfig("T", "M", true);
    auto okResult = dynamic_cast<OkCancelPopupConfig&>(*okCancel).Result();
    EXPECT_FALSE(okResult->Ok());
    EXPECT_FALSE(okResult->Cancel());
    // The result gives access to its typed configuration, so the flag passed to the factory can be
    // read from there.
    EXPECT_TRUE(okResult->Config()->HighlightOk);

    // A result bound to another kind of configuration reads it as none.
    YesNoPopupResult foreign(message);
    EXPECT_EQ(foreign.Config(), nullptr);
    EXPECT_FALSE(foreign.Yes());
}

} // namespace
