/*
 * Queues raw events as they are pushed and turns them into per-frame events and key, pointer and
 * window states. A registry ties each runtime to its input, which is made on first request and
 * driven by a hook in that runtime's frame. The hook swaps the queues into the frame lists, then
 * applies them to the states, so readers see one fixed picture until the next swap.
 */
#include "engine/runtime/Input.hpp"

#include "engine/base/Error.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>

namespace engine {

namespace {
struct Entry {
    const Runtime* Owner;
    // Weak, so the registry doesn't keep an input alive; expiry marks the entry as stale.
    std::weak_ptr<Input> System;
};
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

Input* Input::Find(const Runtime& runtime) {
    auto& entries = Registry();
    // Stale entries go first: a new runtime may reuse a dead one's address, and matching the old
    // entry would return null.
    std::erase_if(entries, [](const Entry& e) { return e.System.expired(); });
    for (const Entry& e : entries)
        if (e.Owner == &runtime) return e.System.lock().get();
    return nullptr;
}

Input& Input::For(Runtime& runtime) {
    if (Input* existing = Find(runtime)) return *existing;
    auto input = std::make_shared<Input>();
    // The hook owns the input, so it lives as long as the runtime's frame loop.
    input->_hook = runtime.AddHook(
        FramePhase::PlatformEvents, [input] { input->BeginFrame(); }, HookOrder);
    Registry().push_back({&runtime, input});
    return *input;
}

Input& Input::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) throw Error("Input: no runtime exists");
    return For(*runtime);
}

void Input::PushPointer(const PointerEvent& event) {
    _queuedPointers.push_back(event);
}

void Input::PushKey(KeyCode key, bool down, bool repeat) {
    _queuedKeys.push_back({key, down, repeat});
}

void Input::PushText(std::string_view utf8) {
    _queuedText.append(utf8);
}

void Input::PushWindow(const WindowEvent& event) {
    _queuedWindow.push_back(event);
}

void Input::BeginFrame() {
    // The queue takes over last frame's buffer, so spans and text views obtained earlier must not
    // be kept past this point.
    _framePointers.swap(_queuedPointers);
    _queuedPointers.clear();
    _frameKeys.swap(_queuedKeys);
    _queuedKeys.clear();
    _frameWindow.swap(_queuedWindow);
    _queuedWindow.clear();
    _frameText.swap(_queuedText);
    _queuedText.clear();

    _pressed.fill(false);
    _released.fill(false);
    // Arrival order holds only within one kind of event: keys apply first, window changes last, so
    // a focus loss also releases keys pressed in the same frame.
    for (const KeyEvent& e : _frameKeys) Apply(e);
    for (const PointerEvent& e : _framePointers) Apply(e);
    for (const WindowEvent& e : _frameWindow) Apply(e);
}

void Input::Apply(const KeyEvent& event) {
    const auto index = static_cast<std::size_t>(event.Key);
    // Unknown is index 0 and passes, so all unnamed keys share one slot.
    if (index >= _held.size()) return;
    if (event.Down) {
        // Down then up within one frame sets both pressed and released and leaves held false, so a
        // quick tap isn't lost.
        if (!_held[index] && !event.Repeat) _pressed[index] = true;
        _held[index] = true;
    } else {
        if (_held[index]) _released[index] = true;
        _held[index] = false;
    }
}

void Input::Apply(const PointerEvent& event) {
    if (event.Kind == PointerKind::Mouse) _mousePosition = event.Position;
    auto it = std::find_if(_pressedPointers.begin(), _pressedPointers.end(),
                           [&](const PointerState& p) { return p.Id == event.PointerId; });
    switch (event.Phase) {
    case PointerPhase::Down:
        // A repeated Down only moves the entry, keeping ids unique; Up erases just one.
        if (it == _pressedPointers.end())
            _pressedPointers.push_back({event.PointerId, event.Position});
        else
            it->Position = event.Position;
        break;
    case PointerPhase::Move:
        if (it != _pressedPointers.end()) it->Position = event.Position;
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (it != _pressedPointers.end()) _pressedPointers.erase(it);
        break;
    case PointerPhase::Hover: break;
    }
}

void Input::Apply(const WindowEvent& event) {
    switch (event.Kind) {
    case WindowEventKind::FocusGained: _focused = true; break;
    case WindowEventKind::FocusLost:
        _focused = false;
        // Keys released while the window was away never arrive: forget what was held.
        for (std::size_t i = 0; i < _held.size(); ++i) {
            if (_held[i]) _released[i] = true;
            _held[i] = false;
        }
        break;
    case WindowEventKind::Minimized: _minimized = true; break;
    case WindowEventKind::Restored: _minimized = false; break;
    case WindowEventKind::Resized: break;
    }
}

bool Input::IsPointerPressed(std::int32_t pointerId) const noexcept {
    return std::any_of(_pressedPointers.begin(), _pressedPointers.end(),
                       [&](const PointerState& p) { return p.Id == pointerId; });
}

glm::vec2 Input::PointerPosition(std::int32_t pointerId) const noexcept {
    for (const PointerState& p : _pressedPointers)
        if (p.Id == pointerId) return p.Position;
    // Negative ids are mouse buttons, so a released button still reports the mouse position, while
    // a lifted finger gives (0, 0).
    if (pointerId < 0) return _mousePosition;
    return glm::vec2(0.0f);
}

} // namespace engine
