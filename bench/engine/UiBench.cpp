// The user interface with 500 elements (50 panels of a background, a button with its label, a
// toggle, a filled bar and more images): one frame with a finger dragging across the screen
// (hit test, enter/exit and drag events per move), a bare hit test, and painting every canvas
// into the overlay list; and a label whose number changes every frame. allocs/op must stay 0 in
// steady play.
#include "bench/AllocationCounter.hpp"
#include "engine/render/DrawList2D.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiRenderer.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace engine;
using namespace engine::ui;

// 50 panels x 10 elements = 500 elements on one canvas, and a full-screen drag panel below.
struct Screen500 {
    Screen500() {
        render::Screen::SetSize(1080, 1920);
        GameObject& canvasObject = GameObject::CreateUI("Canvas");
        canvasObject.AddComponent<Canvas>();
        Transform& root = canvasObject.Transform();
        auto& dragPanel = Box("DragPanel", root, 0, 0, 1080, 1920).GameObject();
        dragPanel.AddComponent<Image>().SetColor({0, 0, 0, 0});
        auto& trigger = dragPanel.AddComponent<EventTrigger>();
        Drag = trigger.AddListener(EventTriggerType::Drag, [this](PointerEventData& e) { DragDistance += e.Delta.y; });
        for (int p = 0; p < 50; ++p) {
            const float x = static_cast<float>(p % 5) * 216.0f, y = static_cast<float>(p / 5) * 192.0f;
            RectTransform& panel = Box("Panel", root, x, y, 200, 180);
            panel.GameObject().AddComponent<Image>();
            auto& button = Box("Button", panel, 10, 10, 120, 60).GameObject();
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            Box("Label", button.Transform(), 0, 0, 120, 60).GameObject().AddComponent<Text>().SetText("Play");
            auto& toggle = Box("Toggle", panel, 140, 10, 50, 50).GameObject();
            toggle.AddComponent<Image>();
            toggle.AddComponent<Toggle>();
            Box("Check", toggle.Transform(), 5, 5, 40, 40).GameObject().AddComponent<Image>();
            auto& bar = Box("Bar", panel, 10, 100, 180, 20).GameObject().AddComponent<Image>();
            bar.SetType(ImageType::Filled);
            bar.SetFillAmount(0.6f);
            for (int i = 0; i < 3; ++i)
                Box("Icon", panel, 10.0f + static_cast<float>(i) * 60.0f, 130, 40, 40)
                    .GameObject()
                    .AddComponent<Image>();
        }
    }
    ~Screen500() { render::Screen::SetSize(render::Screen::DefaultWidth, render::Screen::DefaultHeight); }

    Runtime runtime;
    Subscription Drag;
    float DragDistance = 0.0f;
};

void BM_UiFrameWithDraggingFinger(benchmark::State& state) {
    Screen500 screen;
    ScriptedPointer finger(Input::For(screen.runtime));
    finger.Down(0, {540, 100});
    screen.runtime.RunFrames(3, 1.0 / 60.0);
    float y = 100.0f;
    auto step = [&] {
        y = y > 1800.0f ? 100.0f : y + 7.0f;
        finger.MoveTo(0, {540.0f + (y - 100.0f) * 0.2f, y});
        screen.runtime.RunFrame(1.0 / 60.0);
    };
    for (int i = 0; i < 600; ++i) step(); // warm: every pointer, list and glyph seen once
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) step();
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(screen.DragDistance);
}
BENCHMARK(BM_UiFrameWithDraggingFinger);

void BM_UiHitTest500(benchmark::State& state) {
    Screen500 screen;
    screen.runtime.RunFrames(2, 1.0 / 60.0);
    EventSystem& events = EventSystem::For(screen.runtime);
    float y = 0.0f;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        y = y > 1900.0f ? 0.0f : y + 13.0f;
        benchmark::DoNotOptimize(events.Raycast({y * 0.5f, y}));
    }
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_UiHitTest500);

void BM_UiPaint500(benchmark::State& state) {
    Screen500 screen;
    screen.runtime.RunFrames(2, 1.0 / 60.0);
    UiRenderer renderer;
    render::DrawList2D list;
    renderer.Paint(screen.runtime, list); // warm: glyphs rasterised, lists grown
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        list.Clear();
        renderer.Paint(screen.runtime, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    ZEM_REPORT_ALLOCS(state, before);
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_UiPaint500);

// A HUD label that shows a new number every frame (health, countdown): layout and paint.
void BM_UiTextChangingEveryFrame(benchmark::State& state) {
    render::Screen::SetSize(1080, 1920);
    Runtime runtime;
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    canvasObject.AddComponent<Canvas>();
    Text& label = Box("Health", canvasObject.Transform(), 100, 100, 300, 80).GameObject().AddComponent<Text>();
    label.SetFontSize(48);
    runtime.RunFrames(2, 1.0 / 60.0);
    UiRenderer renderer;
    render::DrawList2D list;
    int value = 0;
    auto step = [&] {
        value = (value + 7) % 1000;
        char digits[8];
        const int length = std::snprintf(digits, sizeof digits, "%d", value);
        label.SetText(std::string_view(digits, static_cast<std::size_t>(length)));
        list.Clear();
        renderer.Paint(runtime, list);
    };
    for (int i = 0; i < 1000; ++i) step(); // every digit rasterised once
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) step();
    ZEM_REPORT_ALLOCS(state, before);
    render::Screen::SetSize(render::Screen::DefaultWidth, render::Screen::DefaultHeight);
}
BENCHMARK(BM_UiTextChangingEveryFrame);

} // namespace
