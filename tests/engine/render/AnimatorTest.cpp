/*
 * Drives an animator's state machine frame by frame and checks states, events, poses and culling.
 * LabelController builds the two-state controller that the tests share, and the fixture puts it on
 * one object and records event names in the order they arrive. Tests change parameters or call
 * Play, then run frames of 0.1 s, because transitions, clip time and events move on inside a
 * frame. The culling tests add a camera and further objects, and depend on a frame's culling
 * result reaching the animators in the next frame.
 */
#include "engine/render/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// Idle (looping, still) --"Play" true--> Show (0.5 s, rises by 2 units, "End" event at its end)
// --exit time--> Idle. A "Kick" trigger jumps to Show from any state.
std::shared_ptr<AnimatorController> LabelController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Play", AnimatorParameterType::Bool);
    controller->AddParameter("Kick", AnimatorParameterType::Trigger);
    // The default is given as a float for an Int too: it reads back as 1, and a reset returns to
    // it.
    controller->AddParameter("Level", AnimatorParameterType::Int, 1.0f);
    controller->AddParameter("Distance", AnimatorParameterType::Float, 0.5f);
    const auto idle = controller->AddState("Idle", AnimationClip::Create("Idle", 1.0f, true, nullptr));
    // The events are listed with End first, yet they are reported by time: Begin at 0, then End at
    // 0.5.
    const auto show =
        controller->AddState("Show", AnimationClip::Create("Show", 0.5f, false,
                                                           [](GameObject& target, float t) {
                                                               // Writes the height from clip time alone: 0.1 s
                                                               // gives 0.4, and the clip's end at 0.5 s gives 2.
                                                               target.Transform().SetLocalPosition({0, 4.0f * t, 0});
                                                           },
                                                           {{0.5f, "End"}, {0.0f, "Begin"}}));
    controller->AddTransition(idle, show).When("Play", AnimatorConditionMode::If);
    // The exit time is a fraction of the clip: 1.0 means its end, 0.5 s in.
    controller->AddTransition(show, idle).AfterExitTime(1.0f);
    controller->AddAnyStateTransition(show).When("Kick", AnimatorConditionMode::If);
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = GameObject::Create("Label");
        _animator = &object.AddComponent<Animator>(LabelController());
        _subscription = _animator->OnEvent([this](const AnimationEvent& e) { _events.push_back(e.Name); });
    }
    // Declared first, so it exists before SetUp creates objects and outlives the subscription and
    // the event list.
    Runtime _runtime;
    Animator* _animator = nullptr;
    Subscription _subscription;
    std::vector<std::string> _events;
};

} // namespace

TEST_F(AnimatorTest, ClipPlaysToItsEndEventOnceAndReturnsThroughExitTime) {
    EXPECT_TRUE(_animator->IsInState("Idle"));
    _animator->SetBool("Play", true);
    // One frame both takes the transition and plays 0.1 s of Show, hence the height of 4 * 0.1 =
    // 0.4 below.
    _runtime.RunFrame(0.1);
    EXPECT_TRUE(_animator->IsInState("Show"));
    EXPECT_NEAR(_animator->Transform().LocalPosition().y, 0.4f, 1e-4f);
    EXPECT_EQ(_events, (std::vector<std::string>{"Begin"}));

    // The end-of-clip handler clears "Play", as the game's label does.
    Subscription clear = _animator->OnEvent([this](const AnimationEvent& e) {
        // Cleared while End is being reported: with Play still true, Idle would go straight back
        // to Show and a third event would arrive.
        if (e.Name == "End") _animator->SetBool("Play", false);
    });
    _runtime.RunFrames(5, 0.1); // past the clip's end
    EXPECT_EQ(_events, (std::vector<std::string>{"Begin", "End"}));
    EXPECT_FALSE(_animator->GetBool("Play"));
    EXPECT_TRUE(_animator->IsInState("Idle"));
    // Idle has no pose function, so nothing overwrites the height of 4 * 0.5.
    EXPECT_NEAR(_animator->Transform().LocalPosition().y, 2.0f, 1e-4f); // left at the clip's last pose
    _runtime.RunFrames(20, 0.1);
    EXPECT_EQ(_events.size(), 2u);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndParametersKeepTheirTypes) {
    _animator->SetTrigger("Kick");
    _runtime.RunFrame(0.1);
    EXPECT_TRUE(_animator->IsInState("Show"));
    // With the frame above this makes 0.7 s, past Show's 0.5 s end, so the exit transition has
    // been taken.
    _runtime.RunFrames(6, 0.1);
    EXPECT_TRUE(_animator->IsInState("Idle")); // the trigger was used up: no second jump

    EXPECT_EQ(_animator->GetInteger("Level"), 1);
    // The hash stands in for the name in later calls on the same parameter.
    const std::int32_t distance = Animator::StringToHash("Distance");
    _animator->SetFloat(distance, 2.25f);
    _animator->SetInteger("Level", 3);
    EXPECT_FLOAT_EQ(_animator->GetFloat(distance), 2.25f);
    EXPECT_EQ(_animator->GetInteger("Level"), 3);

    LogCapture capture;
    _animator->SetBool("Missing", true);
    // Level is an Int, so writing a Bool is refused with a log line, like the unknown name above,
    // and the value stays 3.
    _animator->SetBool("Level", true);
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(_animator->GetInteger("Level"), 3);
}

TEST_F(AnimatorTest, CullCompletelyStopsAnimatingWhatNoCameraSees) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(5.0f);

    GameObject& hurdle = GameObject::Create("Hurdle");
    hurdle.Transform().SetPosition({0, 50, 0}); // far above the view
    // The renderer sits on a child, so culling has to consider renderers below the animator, not
    // just its own object.
    GameObject& body = GameObject::Create("Body", hurdle.Transform());
    body.AddComponent<MeshFilter>(Meshes::CreateBox(glm::vec3(0.84f), 0.06f));
    body.AddComponent<MeshRenderer>();
    Animator& animator = hurdle.AddComponent<Animator>(LabelController());
    animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
    animator.SetBool("Play", true);

    _runtime.RunFrames(3, 0.1);
    EXPECT_TRUE(animator.IsCulled());
    EXPECT_TRUE(animator.IsInState("Idle")); // nothing advanced, not even the transition

    hurdle.Transform().SetPosition({0, 0, 0});
    _runtime.RunFrame(0.1); // seen at this frame's culling pass
    _runtime.RunFrame(0.1);
    EXPECT_FALSE(animator.IsCulled());
    EXPECT_TRUE(animator.IsInState("Show"));

    // CullUpdateTransforms: time and events go on unseen, the pose is not written.
    animator.SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    cameraObject.Transform().SetPosition({0, 100, -10});
    _runtime.RunFrame(0.1); // still seen at the start of this frame: posed, then found unseen
    const float y = hurdle.Transform().LocalPosition().y;
    // Show has run for about 0.2 s, so the next frame stays inside the clip and StateTime can't
    // fall back through the return to Idle.
    const float before = animator.StateTime();
    _runtime.RunFrame(0.1);
    EXPECT_GT(animator.StateTime(), before);
    EXPECT_FLOAT_EQ(hurdle.Transform().LocalPosition().y, y);
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateWithoutReportingTheEventsItSkipped) {
    // The second argument is a fraction of the clip: 0.5 of 0.5 s starts at 0.25 s. The next frame
    // reaches 0.35 s, a height of 1.4.
    _animator->Play("Show", 0.5f);
    EXPECT_TRUE(_animator->IsInState("Show"));
    EXPECT_FLOAT_EQ(_animator->StateTime(), 0.25f);
    _runtime.RunFrame(0.1);
    EXPECT_EQ(_events, std::vector<std::string>{}); // "Begin" at 0 was skipped
    EXPECT_NEAR(_animator->Transform().LocalPosition().y, 1.4f, 1e-4f);
    LogCapture capture;
    _animator->Play("Nowhere");
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(_animator->IsInState("Show"));
}

TEST_F(AnimatorTest, ADeactivatedAnimatorComesBackAfreshUnlessItKeepsItsState) {
    _animator->SetBool("Play", true);
    _animator->SetInteger("Level", 4);
    _runtime.RunFrame(0.1);
    ASSERT_TRUE(_animator->IsInState("Show"));
    // Without KeepStateOnDisable, turning the object off and on goes back to Idle and to the
    // parameter defaults: Play false, Level 1.
    _animator->GameObject().SetActive(false);
    _animator->GameObject().SetActive(true);
    EXPECT_TRUE(_animator->IsInState("Idle"));
    EXPECT_FALSE(_animator->GetBool("Play"));
    EXPECT_EQ(_animator->GetInteger("Level"), 1);

    // Set while the object is active, ahead of the next deactivation; both the state and Level = 4
    // then survive it.
    _animator->KeepStateOnDisable = true;
    _animator->SetInteger("Level", 4);
    _animator->SetTrigger("Kick");
    _runtime.RunFrame(0.1);
    _animator->GameObject().SetActive(false);
    _animator->GameObject().SetActive(true);
    EXPECT_TRUE(_animator->IsInState("Show"));
    EXPECT_EQ(_animator->GetInteger("Level"), 4);
}

TEST_F(AnimatorTest, UnseenAnimatorsLeaveTheUpdateListUntilACameraSeesThemAgain) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(5.0f);
    _runtime.RunFrame(0.1);
    // Baseline taken before the hurdles exist; the later counts are measured against it.
    const std::size_t others = _runtime.UpdateCount(); // the fixture's label animator
    std::vector<Animator*> animators;
    for (int i = 0; i < 50; ++i) {
        GameObject& hurdle = GameObject::Create("Hurdle");
        // Heights run from 100 to 149 in steps of 1, all outside the view of -5 to 5.
        hurdle.Transform().SetPosition({0, 100.0f + static_cast<float>(i), 0});
        hurdle.AddComponent<MeshFilter>(Meshes::CreateBox(glm::vec3(0.84f), 0.06f));
        hurdle.AddComponent<MeshRenderer>();
        Animator& animator = hurdle.AddComponent<Animator>(LabelController());
        animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
        animators.push_back(&animator);
    }
    // The first frame's culling finds the hurdles unseen, and the next frame gives their animators
    // the chance to leave the update list.
    _runtime.RunFrames(2, 0.1);
    for (Animator* a : animators) EXPECT_TRUE(a->IsSleeping());
    EXPECT_EQ(_runtime.UpdateCount(), others);

    // The camera climbs to the first ten: they wake, animate, and the rest sleep on.
    cameraObject.Transform().SetPosition({0, 104.0f, -10});
    // Set while the animator sleeps: the value is kept and takes effect once the camera wakes it.
    // Show's pose then puts the hurdle near y = 0, well below the camera's new view of 99 to 109.
    animators[0]->SetBool("Play", true);
    _runtime.RunFrames(2, 0.1);
    EXPECT_TRUE(animators[0]->IsInState("Show"));
    EXPECT_FALSE(animators[9]->IsSleeping());
    EXPECT_TRUE(animators[20]->IsSleeping());
    EXPECT_EQ(_runtime.UpdateCount(), others + 10); // the cubes at y 100 .. 109 lie in the view

    // Another culling mode wakes a sleeper; destroying a watched renderer leaves its animator
    // with nothing to be culled by.
    animators[30]->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    // Checked with no frame in between: the setter itself wakes the animator.
    EXPECT_FALSE(animators[30]->IsSleeping());
    Object::Destroy(*animators[40]->GetComponent<MeshRenderer>());
    _runtime.RunFrames(2, 0.1);
    // Its height of 140 is still out of view, so it is awake because it has no renderer left, not
    // because it is seen.
    EXPECT_FALSE(animators[40]->IsCulled());
    EXPECT_FALSE(animators[40]->IsSleeping());
}
