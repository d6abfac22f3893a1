// The framework's project bindings: what is single, what is made fresh for every request, and
// which signals the project declares.
#include "core/installer/CoreContextInstaller.hpp"

#include "core/ISceneLoader.hpp"
#include "core/MainThreadRunner.hpp"
#include "core/PromiseLoader.hpp"
#include "core/installer/LoadSceneSignal.hpp"
#include "core/installer/LoadUnloadScenesSignal.hpp"
#include "core/installer/RequestStateChangeSignal.hpp"
#include "core/installer/UnloadAllScenesExceptSignal.hpp"
#include "core/installer/UnloadSceneSignal.hpp"
#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "tests/core/CoreTestSupport.hpp"

#include <gtest/gtest.h>

namespace zem::core::testing {
namespace {

// Starts a complete project in each test and questions it from outside, through its container and
// its signal bus, without calling the installer directly. Sharing is judged by address: two
// requests for one type give either the same object or two different ones.
TEST(CoreContextInstaller, LoadersAreFreshForEveryRequestAndTheRestIsShared) {
    CoreProject project;
    auto& container = project.runtime.ProjectContext().Container();
    EXPECT_NE(&container.Resolve<PromiseLoader>(), &container.Resolve<PromiseLoader>());
    // A loader held by one caller is therefore not the one another caller gets, and whoever needs
    // the same loader twice has to keep the reference.
    EXPECT_NE(&container.Resolve<ISceneLoader>(), &container.Resolve<ISceneLoader>());
    EXPECT_EQ(&container.Resolve<model::PopupSystemDataModel>(), &container.Resolve<model::PopupSystemDataModel>());
    EXPECT_EQ(&container.Resolve<MainThreadRunner>(), MainThreadRunner::Instance())
        << "made when the project starts, before anyone asks";
}

TEST(CoreContextInstaller, DeclaresTheSceneAndPopupSignalsAndStateRequests) {
    CoreProject project;
    // Declaration is checked without firing. A strict signal missing here would throw in the code
    // that fires it.
    auto& bus = project.ProjectSignals();
    EXPECT_TRUE(bus.IsDeclared<installer::LoadSceneSignal>());
    EXPECT_TRUE(bus.IsDeclared<installer::LoadUnloadScenesSignal>());
    EXPECT_TRUE(bus.IsDeclared<installer::UnloadSceneSignal>());
    EXPECT_TRUE(bus.IsDeclared<installer::UnloadAllScenesExceptSignal>());
    EXPECT_TRUE(bus.IsDeclared<view::OpenPopupSignal>());
    EXPECT_TRUE(bus.IsDeclared<installer::RequestStateChangeSignal>());
}

} // namespace
} // namespace zem::core::testing
