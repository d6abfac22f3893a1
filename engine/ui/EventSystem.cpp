/*
 * Turns a runtime's pointer events into calls on UI components. A frame hook runs Process, which
 * fits the canvases and passes each event to ProcessPointer; that finds the object under the
 * pointer and drives hover, press, drag and release through a record kept per pointer id. Handlers
 * may destroy objects, so the record's handles are read again with Get after calls, and Refresh
 * copies them into the event data before each round of pointer handlers. Execute calls one object,
 * while FindHandler searches up the parents for the one to call.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/base/Error.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/detail/UiIndex.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

// The weak pointer keeps the list from prolonging a system's life: the frame hook is the owner,
// and Find drops entries whose system is gone.
struct Entry {
    const Runtime* Owner;
    std::weak_ptr<EventSystem> System;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

// Presses on the same object within this many seconds count up ClickCount.
constexpr double MultiClickSeconds = 0.3;

// Disabled components do not count, so an object whose only handler is switched off lets the event
// go on to its parents.
template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component) != nullptr) return true;
    }
    return false;
}

// Calls `call` on every active and enabled component of `object` that has the role.
template <typename Handler, typename Call>
bool Execute(GameObject* object, Call&& call) {
    // Callers pass the result of Get straight in, so null simply means that nobody is called.
    if (object == nullptr) return false;
    bool handled = false;
    // The count is read again on each pass because a handler may add or remove components of this
    // very object.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&component)) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

// The first object from `start` up its parents that has the role.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* object = start; object != nullptr;) {
        if (HasHandler<Handler>(*object)) return object;
        engine::Transform* parent = object->Transform().Parent();
        object = parent != nullptr ? &parent->GameObject() : nullptr;
    }
    return nullptr;
}

// The event stops at the first object with the role, and that object is returned so that PressDown
// can remember it; null means nobody took it.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* target = FindHandler<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

GameObject* ParentOf(GameObject* object) {
    engine::Transform* parent = object->Transform().Parent();
    return parent != nullptr ? &parent->GameObject() : nullptr;
}

// Reverse drawing order: later children (drawn over) first, then the object itself.
GameObject* HitTest(GameObject& object, const glm::vec2& point, const CanvasGroup::Effective& above,
                    Graphic*& hitGraphic) {
    // An inactive object takes its whole subtree out of the test.
    if (!object.ActiveInHierarchy()) return nullptr;
    const detail::UiParts* parts = detail::UiIndex::Find(object);
    CanvasGroup::Effective groups = above;
    if (parts != nullptr) {
        groups = CanvasGroup::Combine(object, above);
        if (!groups.BlocksRaycasts) return nullptr;
        // A point outside the mask's rectangle misses the children as well as the object's own
        // graphics.
        if (parts->Mask != nullptr) {
            auto* rect = dynamic_cast<const engine::RectTransform*>(&object.Transform());
            if (rect != nullptr && !RectTransformUtility::RectangleContainsScreenPoint(*rect, point)) return nullptr;
        }
    }
    engine::Transform& transform = object.Transform();
    for (std::size_t i = transform.ChildCount(); i-- > 0;) {
        if (GameObject* hit = HitTest(transform.GetChild(i).GameObject(), point, groups, hitGraphic)) return hit;
    }
    // An object without UI parts cannot be hit itself, but its children were still tested above
    // with the groups passed through unchanged.
    if (parts == nullptr) return nullptr;
    for (std::size_t i = parts->Graphics.size(); i-- > 0;) {
        Graphic* graphic = parts->Graphics[i];
        // Graphics that are not raycast targets are looked through, so a label over a button need
        // not block it.
        if (!graphic->RaycastTarget()) continue;
        if (graphic->ContainsScreenPoint(point)) {
            hitGraphic = graphic;
            return &object;
        }
    }
    return nullptr;
}

// Every other id, touches included, counts as the left button.
PointerButton ButtonOf(std::int32_t pointerId) {
    if (pointerId == MouseRightPointerId) return PointerButton::Right;
    if (pointerId == MouseMiddlePointerId) return PointerButton::Middle;
    return PointerButton::Left;
}

} // namespace

EventSystem* EventSystem::Find(const Runtime& runtime) {
    auto& entries = Registry();
    // Purging comes first because a new runtime may reuse a dead one's address: the stale entry
    // would match before the live one and yield null.
    std::erase_if(entries, [](const Entry& e) { return e.System.expired(); });
    for (const Entry& e : entries)
        if (e.Owner == &runtime) return e.System.lock().get();
    return nullptr;
}

EventSystem& EventSystem::For(Runtime& runtime) {
    if (EventSystem* existing = Find(runtime)) return *existing;
    Input::For(runtime); // its frame hook runs first
    auto system = std::make_shared<EventSystem>(runtime);
    // The hook owns the event system, so it lives as long as the runtime's frame loop.
    system->_hook = runtime.AddHook(
        FramePhase::PlatformEvents, [system] { system->Process(); }, HookOrder);
    Registry().push_back({&runtime, system});
    return *system;
}

EventSystem& EventSystem::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) throw Error("EventSystem: no runtime exists");
    return For(*runtime);
}

// Room for the usual number of pointers and canvases, so that ordinary frames do not allocate.
EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime) {
    _pointers.reserve(10);
    _canvases.reserve(8);
}

void EventSystem::Process() {
    // Fitting precedes the events so that hit tests use rectangles that match the current screen
    // size.
    Canvas::FitAll(_runtime);
    Input* input = Input::Find(_runtime);
    if (input == nullptr) return;
    for (const PointerEvent& event : input->PointerEvents()) ProcessPointer(event);
}

GameObject* EventSystem::Raycast(const glm::vec2& screenPoint) {
    _lastHit = nullptr;
    Canvas::SortedFor(_runtime, _canvases);
    // The list ascends in drawing order, so walking it from the end asks the topmost canvas first.
    for (std::size_t i = _canvases.size(); i-- > 0;) {
        Canvas& canvas = *_canvases[i];
        if (GameObject* hit = HitTest(canvas.GameObject(), screenPoint, {}, _lastHit)) return hit;
    }
    return nullptr;
}

// Reads the hover state, so a lifted touch gives false, as do the right and middle mouse buttons,
// which do not track hover.
bool EventSystem::IsPointerOverGameObject(std::int32_t pointerId) const {
    for (const PointerRecord& record : _pointers)
        if (record.Data.PointerId == pointerId) return record.Enter.Get() != nullptr;
    return false;
}

// The result points into the record list: a pointer id seen for the first time may move the
// records, so do not keep it.
const PointerEventData* EventSystem::Pointer(std::int32_t pointerId) const {
    for (const PointerRecord& record : _pointers)
        if (record.Data.PointerId == pointerId) return &record.Data;
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object) return;
    // Stored before the handlers run, so that a handler selecting another object starts from the
    // new state and its choice is not overwritten here.
    _selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile.
    if (_selected.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Records stay after a release, since the click count, press time and last clicked object must
// survive until the next press.
EventSystem::PointerRecord& EventSystem::RecordFor(std::int32_t pointerId) {
    for (PointerRecord& record : _pointers)
        if (record.Data.PointerId == pointerId) return record;
    PointerRecord& record = _pointers.emplace_back();
    record.Data.PointerId = pointerId;
    record.Data.Button = ButtonOf(pointerId);
    return record;
}

// Must follow any handler call that could have destroyed an object, before the data is shown to
// the next handler; it also clears Used, so each round starts unused.
void EventSystem::Refresh(PointerRecord& record, GameObject* hit) {
    PointerEventData& data = record.Data;
    data.PointerCurrentRaycast = hit;
    data.PointerEnter = record.Enter.Get();
    data.PointerPress = record.Press.Get();
    data.RawPointerPress = record.RawPress.Get();
    data.PointerDrag = record.Drag.Get();
    data.Used = false;
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
    PointerRecord& record = RecordFor(event.PointerId);
    PointerEventData& data = record.Data;
    data.Kind = event.Kind;
    data.Position = event.Position;
    data.Delta = event.Delta;
    record.Known = true;
    GameObject* hit = Raycast(event.Position);
    // Only the left mouse pointer hovers; touches hover while they are down.
    const bool tracksHover = event.Kind == PointerKind::Touch || event.PointerId == MouseLeftPointerId;

    switch (event.Phase) {
    case PointerPhase::Hover:
        if (tracksHover) HandleEnterExit(record, hit);
        break;
    case PointerPhase::Down:
        // Ending it as cancelled still sends the up and the end of a drag, but no click and no
        // drop.
        if (record.Pressed) Release(record, hit, true); // a second down without up: end the first
        if (tracksHover) HandleEnterExit(record, hit);
        PressDown(record, hit);
        break;
    case PointerPhase::Move:
        if (tracksHover) HandleEnterExit(record, hit);
        Move(record, hit);
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        const bool cancelled = event.Phase == PointerPhase::Cancel;
        if (tracksHover) HandleEnterExit(record, hit);
        // An up that also moved delivers that last step as a drag first, so the drag ends where
        // the pointer was lifted.
        if (!cancelled && event.Delta != glm::vec2(0.0f)) Move(record, hit);
        Release(record, hit, cancelled);
        // A lifted finger is nowhere.
        if (event.Kind == PointerKind::Touch) HandleEnterExit(record, nullptr);
        break;
    }
    }
    Refresh(record, record.Enter.Get() != nullptr ? hit : nullptr);
    if (event.Kind == PointerKind::Touch && !record.Pressed) data.PointerCurrentRaycast = nullptr;
}

void EventSystem::HandleEnterExit(PointerRecord& record, GameObject* newEnter) {
    GameObject* old = record.Enter.Get();
    if (old == newEnter) return;
    // Objects both under the old and the new target stay entered.
    GameObject* common = nullptr;
    if (old != nullptr && newEnter != nullptr) {
        // Going from A/B/C to A/B/D finds B as the common object: C exits, D enters, and A and B
        // hear nothing. Without a common object the whole old chain exits.
        for (GameObject* a = old; a != nullptr && common == nullptr; a = ParentOf(a)) {
            if (newEnter->Transform().IsChildOf(a->Transform())) common = a;
        }
    }
    Refresh(record, newEnter);
    // Unlike presses and clicks, exit and enter go to every object on the path, the deepest first.
    for (GameObject* a = old; a != nullptr && a != common; a = ParentOf(a))
        Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& h) { h.OnPointerExit(record.Data); });
    // Changed between the two rounds, so exit handlers still see the old object in PointerEnter
    // and enter handlers see the new one.
    record.Enter = newEnter;
    Refresh(record, newEnter);
    for (GameObject* a = newEnter; a != nullptr && a != common; a = ParentOf(a))
        Execute<IPointerEnterHandler>(a, [&](IPointerEnterHandler& h) { h.OnPointerEnter(record.Data); });
}

void EventSystem::PressDown(PointerRecord& record, GameObject* hit) {
    PointerEventData& data = record.Data;
    data.EligibleForClick = true;
    data.Delta = glm::vec2(0.0f);
    data.Dragging = false;
    // Reset before any handler runs, so that OnInitializePotentialDrag can turn the threshold off
    // for this press.
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    const double now = _runtime.TimeData().RealtimeSinceStartup;
    record.RawPress = hit;
    record.Pressed = true;

    // Pressing elsewhere than on the selected object deselects it.
    if (FindHandler<ISelectHandler>(hit) != _selected.Get()) SetSelectedGameObject(nullptr);

    Refresh(record, hit);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that takes only clicks still becomes the pressed one, without which Release would
    // never click it.
    if (pressed == nullptr) pressed = FindHandler<IPointerClickHandler>(hit);

    // PressTime still holds the previous press here. Presses on one object at 10.0, 10.2 and 10.6
    // seconds count 1, 2, 1, as the last gap is 0.4. LastClickObject is set only by a completed
    // click, so a press that was dragged off does not count up.
    if (pressed != nullptr && pressed == record.LastClickObject.Get() && now - data.PressTime < MultiClickSeconds)
        ++data.ClickCount;
    else
        data.ClickCount = 1;
    data.PressTime = now;
    record.Press = pressed;

    // The drag target is chosen at the press and may differ from the pressed object, such as a
    // scrolling list around a button.
    record.Drag = FindHandler<IDragHandler>(hit);
    if (GameObject* drag = record.Drag.Get()) {
        Refresh(record, hit);
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(PointerRecord& record, GameObject* hit) {
    if (!record.Pressed) return;
    PointerEventData& data = record.Data;
    GameObject* drag = record.Drag.Get();
    if (drag == nullptr) return;
    // With a threshold of 10, a press at (100, 100) starts its drag at (106, 108), exactly 10
    // away; shorter moves send nothing.
    if (!data.Dragging &&
        (!data.UseDragThreshold || glm::length(data.Position - data.PressPosition) >= _dragThreshold)) {
        Refresh(record, hit);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.Dragging = true;
    }
    if (!data.Dragging) return;
    // A drag taken by another object than the pressed one takes the press away from it.
    if (GameObject* press = record.Press.Get(); press != nullptr && press != drag) {
        Refresh(record, hit);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A button pressed inside a dragged list gets its up here; with Press now null, Release
        // sends it neither a second up nor a click.
        data.EligibleForClick = false;
        record.Press = nullptr;
        record.RawPress = nullptr;
    }
    // OnBeginDrag or OnPointerUp may have destroyed the drag target, so the handle is read again.
    drag = record.Drag.Get();
    if (drag == nullptr) return;
    Refresh(record, hit);
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerRecord& record, GameObject* hit, bool cancelled) {
    if (!record.Pressed) return;
    PointerEventData& data = record.Data;
    GameObject* press = record.Press.Get();
    Refresh(record, hit);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    // Searching up from the hit lets a release on another child of the same button still click it,
    // while a release elsewhere finds a different handler or none.
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(hit);
    press = record.Press.Get();
    if (!cancelled && press != nullptr && press == clickHandler && data.EligibleForClick) {
        Refresh(record, hit);
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        record.LastClickObject = press;
    }
    // The drop comes before the end of the drag, so the target is told while the dragged object
    // still counts as dragging.
    if (!cancelled && data.Dragging && record.Drag.Get() != nullptr) {
        Refresh(record, hit);
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    // Sent for a cancelled drag too, so that whatever OnBeginDrag started can be finished.
    if (data.Dragging) {
        if (GameObject* drag = record.Drag.Get()) {
            Refresh(record, hit);
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    ClearPress(record);
}

// Enter, ClickCount, PressTime and LastClickObject are left alone: hover goes on after a release,
// and multi-clicks need the rest.
void EventSystem::ClearPress(PointerRecord& record) {
    record.Press = nullptr;
    record.RawPress = nullptr;
    record.Drag = nullptr;
    record.Pressed = false;
    record.Data.Dragging = false;
    record.Data.EligibleForClick = false;
}

} // namespace engine::ui
