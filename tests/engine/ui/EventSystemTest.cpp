// Hit testing through canvases and groups, pointer and drag routing with pointer ids, clicks.
#include "UiTestSupport.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/RectMask2D.hpp"

#include <string>
#include <vector>

namespace engine::ui::testing {
namespace {

// Writes "<object>.<event>#<pointer id>" for every pointer event it receives.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    // The log is held by reference and must outlive the component. Recorders that share one log
    // show the order of events across objects, not just within one.
    explicit PointerRecorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(PointerEventData& e) override { Add("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Add("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("BeginDrag", e); }
    // Keeps a copy of the data, so a test can still read position, delta and pointer id after the
    // handler has returned.
    void OnDrag(PointerEventData& e) override {
        Add("Drag", e);
        LastDrag = e;
    }
    void OnEndDrag(PointerEventData& e) override { Add("EndDrag", e); }
    void OnDrop(PointerEventData& e) override { Add("Drop", e); }

    PointerEventData LastDrag;

private:
    // Gives for example "panel.Drag#0". The pointer id is part of the entry so that events of two
    // fingers on one object can be told apart.
    void Add(const char* what, const PointerEventData& e) {
        _log.push_back(Name() + "." + what + "#" + std::to_string(e.PointerId));
    }
    std::vector<std::string>& _log;
};

class EventSystemTest : public UiTest {
protected:
    // The runtime belongs to the base fixture and so exists before this member is initialised.
    EventSystem& events = EventSystem::For(runtime);
    std::vector<std::string> log;
};

// The point (160, 160) lies in all three images, so taking them out one after another shows which
// comes next: overlay, later, under. Raycast sees each change at once, without a frame in between.
TEST_F(EventSystemTest, HitTestingTakesTheHighestCanvasAndTheLastSiblingAndSkipsWhatDoesNotBlock) {
    Canvas& top = MakeCanvas("Top", 5);
    Image& under = BoxWith("under", canvas.Transform(), 0, 0, 500, 500);
    Image& laterSibling = BoxWith("later", canvas.Transform(), 100, 100, 200, 200);
    Image& overlay = BoxWith("overlay", top.Transform(), 150, 150, 50, 50);
    Frame();

    EXPECT_EQ(events.Raycast({160, 160}), &overlay.GameObject()); // higher sorting order wins
    EXPECT_EQ(events.Raycast({120, 120}), &laterSibling.GameObject()); // later sibling lies on top
    EXPECT_EQ(events.Raycast({450, 450}), &under.GameObject());
    EXPECT_EQ(events.Raycast({700, 700}), nullptr);

    // A group that does not block raycasts lets the pointer through to what lies below.
    auto& group = top.GameObject().AddComponent<CanvasGroup>();
    // The group is on the top canvas and so covers the overlay below it. The hit falls through to
    // the other canvas instead of ending in nothing.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events.Raycast({160, 160}), &laterSibling.GameObject());
    group.SetBlocksRaycasts(true);

    // Neither inactive objects nor graphics that are no raycast targets are hit.
    overlay.SetRaycastTarget(false);
    laterSibling.GameObject().SetActive(false);
    // The overlay is no target and the later sibling is inactive, which leaves the lowest image.
    EXPECT_EQ(events.Raycast({160, 160}), &under.GameObject());

    // Sorting order decides even when the lower canvas was enabled later.
    top.SetSortingOrder(-1);
    // The overlay must be a target again, or the next check would pass without testing the order.
    // With -1 its canvas now lies below the other one.
    overlay.SetRaycastTarget(true);
    EXPECT_EQ(events.Raycast({160, 160}), &under.GameObject());
}

// The panel has no graphic of its own; its group decides for the front image beneath it. The back
// image is a sibling of the panel, outside the group, and stays hittable.
TEST_F(EventSystemTest, ABlockingGroupInsideACanvasHidesOnlyItsSubtreeAndAMaskClipsHits) {
    Image& back = BoxWith("back", canvas.Transform(), 0, 0, 400, 400);
    RectTransform& panel = Box("panel", canvas.Transform(), 0, 0, 400, 400);
    Image& front = BoxWith("front", panel, 0, 0, 300, 300);
    Frame();
    EXPECT_EQ(events.Raycast({50, 50}), &front.GameObject());
    auto& group = panel.GameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events.Raycast({50, 50}), &back.GameObject());
    // The setting is put back so that only the mask decides the checks that follow.
    group.SetBlocksRaycasts(true);

    // The child reaches outside its masked parent: outside the mask it is not hit.
    RectTransform& clip = Box("clip", canvas.Transform(), 500, 500, 100, 100);
    clip.GameObject().AddComponent<RectMask2D>();
    // The image spans x from 500 to 800, but the mask ends at 600. At (550, 550) both contain the
    // point; at (700, 550) only the image does, and nothing else lies there.
    Image& wide = BoxWith("wide", clip, 0, 0, 300, 100);
    EXPECT_EQ(events.Raycast({550, 550}), &wide.GameObject());
    EXPECT_EQ(events.Raycast({700, 550}), nullptr);
}

// The square has a half side of 100, so turned by 45 degrees its corners lie about 141 from the
// centre along the axes. (400, 535) is 135 away and inside, though outside the unturned square.
// (490, 490) is about 127 away along a diagonal, where the turned edge is already reached at 100.
TEST_F(EventSystemTest, ATurnedRectangleIsHitInsideItsTurnedShapeOnly) {
    RectTransform& rect = Box("arrow", canvas.Transform(), 400, 400, 200, 200);
    rect.SetPivot({0.5f, 0.5f}); // centred on (400, 400), spanning 300..500 before turning
    rect.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Image& image = rect.GameObject().AddComponent<Image>();
    Frame();
    EXPECT_EQ(events.Raycast({400, 535}), &image.GameObject()); // along the turned diagonal
    EXPECT_EQ(events.Raycast({490, 490}), nullptr); // a corner of the unturned square
}

// Both recorders write to one log, so the test fixes how the events of the two fingers interleave,
// not only what each finger gets.
TEST_F(EventSystemTest, EachPointerKeepsItsOwnDragWhileAnotherTouchesDownAndUp) {
    Image& panel = BoxWith("panel", canvas.Transform(), 0, 0, 1080, 800);
    Image& button = BoxWith("button", canvas.Transform(), 900, 1500, 150, 150);
    auto& panelRecorder = panel.GameObject().AddComponent<PointerRecorder>(log);
    button.GameObject().AddComponent<PointerRecorder>(log);
    Frame();

    touch.Down(0, {100, 100});
    touch.MoveTo(0, {100, 130}); // beyond the 10-pixel threshold: the drag begins
    Frame();
    // Finger 1 presses another object while finger 0 is dragging. It must neither end that drag
    // nor change its data.
    touch.Down(1, {950, 1550}); // a second finger on the button, mid-drag
    touch.MoveTo(0, {100, 180});
    Frame();
    EXPECT_EQ(panelRecorder.LastDrag.PointerId, 0);
    // The press position stays where the finger went down, while the delta covers just the latest
    // move: from y = 130 to 180 is 50, not the 80 since the press.
    EXPECT_EQ(panelRecorder.LastDrag.PressPosition, glm::vec2(100, 100));
    EXPECT_EQ(panelRecorder.LastDrag.Delta, glm::vec2(0, 50));
    touch.Up(1, {950, 1550});
    touch.MoveTo(0, {100, 200});
    Frame();
    // The finger lifts where the last move left it, so the release adds no further Drag.
    touch.Up(0, {100, 200});
    Frame();

    // A touch enters as it goes down and exits after its release, as a lifted finger hovers over
    // nothing. At the end of a drag the order is Up, Click, Drop, EndDrag; the panel gets its own
    // Drop because it lies under the finger.
    const std::vector<std::string> expected{
        "panel.Enter#0",
        "panel.Down#0",
        "panel.BeginDrag#0",
        "panel.Drag#0",
        "button.Enter#1",
        "button.Down#1",
        "panel.Drag#0",
        "button.Up#1",
        "button.Click#1",
        "button.Exit#1",
        "panel.Drag#0",
        // Released where it was pressed: the pointer that dragged its own press also clicks.
        "panel.Up#0",
        "panel.Click#0",
        "panel.Drop#0",
        "panel.EndDrag#0",
        "panel.Exit#0",
    };
    EXPECT_EQ(log, expected);
}

// Here both fingers drag the same object, so its drag state must be kept per pointer and not per
// object.
TEST_F(EventSystemTest, TwoFingersDraggingOnOnePanelGetTheirOwnDragsWithTheirOwnData) {
    Image& panel = BoxWith("panel", canvas.Transform(), 0, 0, 1080, 800);
    auto& trigger = panel.GameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        // The text pointer is captured by value, as the parameter is gone once record returns; the
        // list is captured by reference so that all listeners fill the same one.
        return [&seen, what](PointerEventData& e) {
            seen.push_back(std::string(what) + "#" + std::to_string(e.PointerId) + "@" +
                           std::to_string(static_cast<int>(e.PressPosition.x)));
        };
    };
    Subscription begin = trigger.AddListener(EventTriggerType::BeginDrag, record("begin"));
    Subscription end = trigger.AddListener(EventTriggerType::EndDrag, record("end"));
    Frame();
    // All these touches are queued before a single Frame() and are worked off in the order given.
    // Moves of 50 pixels pass the threshold.
    touch.Down(0, {100, 100});
    touch.MoveTo(0, {100, 150});
    touch.Down(1, {700, 100});
    touch.MoveTo(1, {700, 150});
    touch.Up(1, {700, 150});
    touch.MoveTo(0, {100, 200});
    touch.Up(0, {100, 200});
    Frame();
    // The number after @ is the x of the press, 100 or 700, which shows that each finger brought
    // its own data. Finger 1 ends while finger 0 goes on.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin#0@100", "begin#1@700", "end#1@700", "end#0@100"}));
    EXPECT_EQ(trigger.ListenerCount(EventTriggerType::Drag), 0u);
    // Count is a value of the enum but not an event to listen to, so it is refused with an
    // exception.
    EXPECT_THROW((void)trigger.AddListener(EventTriggerType::Count, record("x")), std::invalid_argument);
}

// The button spans (100, 100) to (300, 200). A click needs both press and release on it; the count
// carries over from step to step, so each check also shows that the step before left nothing
// behind.
TEST_F(EventSystemTest, ADragBelowTheThresholdIsAClickAndADragOffTheButtonIsNone) {
    Image& buttonImage = BoxWith("button", canvas.Transform(), 100, 100, 200, 100);
    auto& button = buttonImage.GameObject().AddComponent<Button>();
    int clicks = 0;
    Subscription onClick = button.OnClick().AddListener([&] { ++clicks; });
    Frame();

    touch.Down(0, {150, 150});
    // Only 5 pixels, within the threshold of 10.
    touch.MoveTo(0, {155, 150});
    touch.Up(0, {155, 150});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Down on the button, up beside it: no click.
    touch.Down(0, {150, 150});
    // No move comes before this release, so the position given with the release itself has to
    // decide.
    touch.Up(0, {500, 150});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Down beside it, up on it: no click either.
    touch.Down(0, {500, 150});
    touch.Up(0, {150, 150});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Leaving and coming back before the release still clicks (the press stays its own).
    touch.Down(0, {150, 150});
    touch.MoveTo(0, {500, 150});
    // The finger travels far beyond the threshold, but nothing here handles drags, so no one takes
    // the press away from the button. The next test shows the opposite case.
    touch.MoveTo(0, {160, 150});
    touch.Up(0, {160, 150});
    Frame();
    EXPECT_EQ(clicks, 2);

    // A cancelled press and a right mouse button click nothing; not interactable neither.
    touch.Down(0, {150, 150});
    // Cancelling ends the press without a click even though the finger is still over the button.
    touch.Cancel(0);
    mouse.Down(MouseRightPointerId, {150, 150});
    mouse.Up(MouseRightPointerId, {150, 150});
    Frame();
    EXPECT_EQ(clicks, 2);
    button.SetInteractable(false);
    touch.Tap(0, {150, 150});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ADragHandledAboveTheButtonTakesThePressAwayFromIt) {
    // A scrolling panel that drags, with a button on it: dragging over the button must not click.
    Image& panel = BoxWith("panel", canvas.Transform(), 0, 0, 1000, 1000);
    // A listener for Drag on the parent makes the panel the one that handles drags begun on its
    // child, the button.
    auto& trigger = panel.GameObject().AddComponent<EventTrigger>();
    std::vector<glm::vec2> drags;
    Subscription onDrag =
        trigger.AddListener(EventTriggerType::Drag, [&](PointerEventData& e) { drags.push_back(e.Position); });
    Subscription onEnd = trigger.AddListener(
        EventTriggerType::EndDrag, [&](PointerEventData& e) { log.push_back("end#" + std::to_string(e.PointerId)); });
    auto& button = BoxWith("button", panel.Transform(), 100, 100, 300, 300).GameObject().AddComponent<Button>();
    int clicks = 0;
    Subscription onClick = button.OnClick().AddListener([&] { ++clicks; });
    Frame();

    // The drag ends at (200, 300), still on the button, which reaches to 400. Position alone would
    // therefore make this a click; it is none because the drag took the press over.
    touch.Drag(3, {200, 200}, {200, 300}, 4);
    Frame();
    EXPECT_EQ(clicks, 0);
    // The button must be let go as well, or it would keep its pressed look after the drag.
    EXPECT_FALSE(button.IsPointerDown());
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags.back(), glm::vec2(200, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"end#3"}));
}

// The parent has no image and cannot be hit itself; it is entered because the pointer is on one of
// its children.
TEST_F(EventSystemTest, MouseHoverEntersAndExitsAlongTheHierarchy) {
    RectTransform& parent = Box("parent", canvas.Transform(), 0, 0, 400, 400);
    parent.GameObject().AddComponent<PointerRecorder>(log);
    Image& a = BoxWith("a", parent, 0, 0, 100, 100);
    a.GameObject().AddComponent<PointerRecorder>(log);
    Image& b = BoxWith("b", parent, 200, 0, 100, 100);
    b.GameObject().AddComponent<PointerRecorder>(log);
    Frame();

    mouse.Hover({50, 50});
    mouse.Hover({250, 50}); // from child a to its sibling b: the parent stays entered
    mouse.Hover({700, 700});
    Frame();
    // Entering is told from the child upwards, and so is leaving. The step from a to b brings no
    // event for the parent, as it lies above both.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Enter#-1", "parent.Enter#-1", "a.Exit#-1", "b.Enter#-1", "b.Exit#-1",
                                             "parent.Exit#-1"}));
    EXPECT_FALSE(events.IsPointerOverGameObject(MouseLeftPointerId));
}

// The event system remembers what was pressed between frames, so it must drop that memory when the
// object dies.
TEST_F(EventSystemTest, ADestroyedPressTargetIsForgottenWithoutTouchingIt) {
    Image& image = BoxWith("target", canvas.Transform(), 0, 0, 100, 100);
    image.GameObject().AddComponent<PointerRecorder>(log);
    Frame();
    touch.Down(0, {50, 50});
    Frame();
    Object::Destroy(image.GameObject());
    // This frame passes between the destruction and the next touch, so the move and the release
    // find the object gone.
    Frame();
    touch.MoveTo(0, {60, 60});
    touch.Up(0, {60, 60});
    Frame();
    // The move of about 14 pixels would begin a drag on a living target. Here neither a drag nor
    // Up, Click or Exit follows.
    EXPECT_EQ(log, (std::vector<std::string>{"target.Enter#0", "target.Down#0"}));
}

} // namespace
} // namespace engine::ui::testing
