// Hierarchy and placement: re-parenting that keeps world or local placement, sibling order,
// Euler angles, and RectTransform layout.
#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Checks hierarchy and layout against numbers worked out by hand. The transform tests start from
// two unrelated roots and re-parent them, the rectangle tests lay out a panel inside a canvas of
// known size, and the last ones replace a Transform with a RectTransform and look at what
// survives. Each fixture declares its Runtime first, because the objects are created in it.
// Vectors are compared with a tolerance, since rotations leave small float errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime runtime;
    Transform& parent = GameObject::Create("parent").Transform();
    Transform& child = GameObject::Create("child").Transform();

    // Both objects are still roots here, so the local angles and scales set below are also their
    // world values.
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({10, 4, 0});
        child.SetLocalEulerAngles({0, 0, 30});
    }
};

TEST_F(TransformTest, ReparentingKeepingWorldPlacement) {
    // True keeps the world placement and recomputes the local one.
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {10, 4, 0});
    ExpectSameRotation(child.Rotation(), glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    ExpectNear(child.LossyScale(), {1, 1, 1});
    // In the parent's frame: 4 up in world is 2 along the parent's rotated -x, at half scale.
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    // 30 in world minus the parent's 90 is -60, which is read back as 300.
    ExpectNear(child.LocalEulerAngles(), {0, 0, 300});
    // World scale 1 under a parent of scale 2 needs a local scale of 0.5.
    ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});

    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), {10, 4, 0});
    ExpectNear(child.LocalScale(), {1, 1, 1});
}

TEST_F(TransformTest, ReparentingKeepingLocalPlacementMovesTheObjectWithItsParent) {
    // False keeps the local numbers and lets the world placement change: (10, 4) doubled is (20,
    // 8), turned by 90 degrees is (-8, 20), and moved by 10 along x is (2, 20).
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {10, 4, 0});
    // Parent: rotate 90 degrees about z, scale 2, translate by (10, 0, 0).
    ExpectNear(child.Position(), {10 - 8, 20, 0});
    // The parent's 90 plus the child's own 30.
    ExpectNear(child.EulerAngles(), {0, 0, 120});

    // The step follows the world axes: the child's y goes from 20 to 25. Along the parent's own
    // turned y axis, x would have dropped to -3 instead.
    parent.Translate({0, 5, 0});
    ExpectNear(child.Position(), {2, 25, 0});
    EXPECT_TRUE(child.HasChanged());
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    child.SetParent(&parent);
    LogCapture log;
    // Would close a loop, since child already hangs under parent. The call logs an error and
    // leaves both links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside it"));
}

TEST_F(TransformTest, ParentActivityFollowsTheNewParent) {
    // Only the parent's flag is changed; the child follows through the hierarchy and is active
    // again once detached.
    parent.GameObject().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(child.GameObject().ActiveInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(child.GameObject().ActiveInHierarchy());
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& a = GameObject::Create("a", parent).Transform();
    Transform& b = GameObject::Create("b", parent).Transform();
    Transform& c = GameObject::Create("c", parent).Transform();
    // The order goes from a, b, c to c, a, b here, and to c, b, a after a moves last.
    c.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &c);
    EXPECT_EQ(&parent.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(b.GetSiblingIndex(), 1u);
    EXPECT_EQ(a.GetSiblingIndex(), 2u);
    // Three children make 2 the last valid index. A bad index throws, while an unknown name gives
    // null.
    EXPECT_THROW(parent.GetChild(3), std::out_of_range);
    EXPECT_EQ(parent.Find("b"), &b);
    EXPECT_EQ(parent.Find("missing"), nullptr);
}

TEST(EulerAngles, RoundTripInTheOrderZThenXThenY) {
    Runtime runtime;
    Transform& t = GameObject::Create("t").Transform();
    // Each axis alone, then all three together. 270 has to come back as 270, not -90, and x stays
    // clear of 90, where the y and z angles can no longer be told apart.
    for (const glm::vec3 e : {glm::vec3(0, 0, 45), glm::vec3(30, 0, 0), glm::vec3(0, 270, 0), glm::vec3(20, 40, 60)}) {
        t.SetLocalEulerAngles(e);
        ExpectNear(t.LocalEulerAngles(), e, 1e-3f);
    }
    // z turns first, then x: (1, 0, 0) -> (0, 1, 0) -> (0, 0, 1).
    t.SetLocalEulerAngles({90, 0, 90});
    // With x at 90 the angles read back would be ambiguous, so a turned direction is compared
    // instead.
    ExpectNear(t.TransformDirection({1, 0, 0}), {0, 0, 1});
}

class RectTransformTest : public ::testing::Test {
protected:
    Runtime runtime;
    RectTransform& canvas = GameObject::CreateUI("canvas").AddComponent<RectTransform>();
    RectTransform& panel = GameObject::CreateUI("panel", &canvas).AddComponent<RectTransform>();

    // With its pivot in the centre, the canvas spans -540 to 540 across and -960 to 960 up.
    void SetUp() override { canvas.SetSizeDelta({1080, 1920}); }
};

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentSize) {
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 0.5f});
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-10, -20});
    // The anchors span 1080 by 960. The offsets take 10 from each side and 20 from top and bottom,
    // leaving 1060 by 920. The rectangle is measured from the central pivot, so it starts at minus
    // half of each.
    EXPECT_EQ(panel.GetRect(), (Rect{-530, -460, 1060, 920}));
    // The size relative to the anchors: offset max minus offset min, (-10 - 10, -20 - 20).
    EXPECT_EQ(panel.SizeDelta(), glm::vec2(-20, -40));
    // The pivot (centre) sits at the middle of the lower half of the canvas.
    ExpectNear(panel.LocalPosition(), {0, -480, 0});

    // Only the canvas changes; the panel follows: 1000 - 20 is 980, and 500 - 40 is 460.
    canvas.SetSizeDelta({1000, 1000});
    EXPECT_EQ(panel.GetRect(), (Rect{-490, -230, 980, 460}));
    ExpectNear(panel.LocalPosition(), {0, -250, 0});
}

TEST_F(RectTransformTest, FixedAnchorsWithPivotAndAnchoredPosition) {
    panel.SetAnchorMin({1, 1});
    panel.SetAnchorMax({1, 1});
    panel.SetPivot({1, 1});
    // Both anchors are the same point, so the size delta is the full size.
    panel.SetSizeDelta({200, 100});
    panel.SetAnchoredPosition({-30, -40});
    // The anchor is the canvas's top right corner, (540, 960), and the pivot is the panel's own
    // top right corner.
    ExpectNear(panel.LocalPosition(), {540 - 30, 960 - 40, 0});
    // The pivot corner lies at (-30, -40) from the anchor; the opposite corner is a further 200
    // left and 100 down.
    EXPECT_EQ(panel.OffsetMin(), glm::vec2(-230, -140));
    EXPECT_EQ(panel.OffsetMax(), glm::vec2(-30, -40));
    glm::vec3 corners[4];
    panel.GetWorldCorners(corners);
    // Corner 0 is the bottom left, (510 - 200, 920 - 100), and corner 2 the top right. The canvas
    // sits unscaled at the origin, so world and local values agree.
    ExpectNear(corners[0], {310, 820, 0});
    ExpectNear(corners[2], {510, 920, 0});

    panel.SetLocalPosition({0, 0, 0}); // moving the transform moves the anchored position
    // The anchor stays at (540, 960), so a pivot at the origin is that far back from it.
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(-540, -960));
}

TEST(RectTransformSwap, AddingARectTransformReplacesThePlainOneKeepingPlacement) {
    Runtime runtime;
    GameObject& object = GameObject::Create("o");
    GameObject& child = GameObject::Create("c", object.Transform());
    object.Transform().SetLocalPosition({3, 4, 5});
    // The new component takes the old one's place, so Transform() has to be asked again after this
    // call.
    auto& rect = object.AddComponent<RectTransform>();
    EXPECT_EQ(&object.Transform(), &rect);
    EXPECT_EQ(object.ComponentCount(), 1u);
    ExpectNear(rect.LocalPosition(), {3, 4, 5});
    // The object has no parent rectangle to offset the anchor, so the anchored position is simply
    // local x and y.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(3, 4));
    // The child has to be linked to the replacement, or its parent would be the transform that was
    // replaced.
    EXPECT_EQ(child.Transform().Parent(), &rect);
}

// Two systems listen to one object's placement; both hear its own and its parent's moves, each
// stops hearing when it leaves, and the listeners stay with the object when a RectTransform
// replaces its Transform.
TEST(PlacementListeners, EveryListenerHearsMovesAndKeepsHearingAfterARectTransformSwap) {
    Runtime runtime;
    GameObject& parent = GameObject::Create("p");
    GameObject& object = GameObject::Create("o", parent.Transform());
    int first = 0;
    int second = 0;
    // Captures nothing, so it can serve as a plain function pointer; the counter comes in through
    // the void pointer.
    auto count = [](void* counter, const Transform&) { ++*static_cast<int*>(counter); };
    object.Transform().SetPlacementListener(count, &first);
    object.Transform().AddPlacementListener(count, &second);
    object.Transform().AddPlacementListener(count, &second); // kept once
    object.Transform().SetPosition({1, 0, 0});
    parent.Transform().SetPosition({0, 2, 0});
    // One call for the object's own move and one for its parent's. The second counter would read 4
    // if the repeated registration had counted.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);

    object.AddComponent<RectTransform>();
    object.Transform().SetLocalPosition({5, 5, 0});
    // One more than before: the move after the swap was heard, and the swap itself added no call.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);

    // A listener is identified by its function and counter together, so the first one, with the
    // same function, stays.
    object.Transform().RemovePlacementListener(count, &second);
    object.Transform().SetLocalPosition({6, 6, 0});
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 3);
}

} // namespace
} // namespace engine
