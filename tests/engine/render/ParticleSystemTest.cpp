/*
 * Runs particle emitters through a Runtime with fixed frame times and checks how many particles
 * live after each stretch. Settings come from one helper and are adjusted per test; the fixture
 * attaches them to a new object, and the frames then advance emission and age. Times are mostly
 * chosen so that a burst or a death falls between two frames, which keeps rounding from deciding
 * the result.
 */
#include "engine/render/ParticleSystem.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;

namespace {

// A single burst at time zero with one fixed lifetime, so that counts can be predicted exactly.
// Emission lasts 0.2 s, shorter than the lifetimes used here, and nothing starts until a test
// calls Play or turns PlayOnAwake back on.
ParticleSettings Burst(std::uint32_t count, float lifetime) {
    ParticleSettings s;
    s.Bursts = {{0.0f, count}};
    s.LifetimeMin = s.LifetimeMax = lifetime;
    s.Duration = 0.2f;
    s.PlayOnAwake = false;
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Emitter(const ParticleSettings& settings, Transform* parent = nullptr) {
        GameObject& object = parent ? GameObject::Create("Emitter", *parent) : GameObject::Create("Emitter");
        return object.AddComponent<ParticleSystem>(settings);
    }
    Runtime _runtime;
};

} // namespace

TEST_F(ParticleSystemTest, BurstParticlesDieAtTheirLifetimeAndTheEmitterThenEnds) {
    // Lifetime 0.45 lies between the fourth frame's age of 0.4 and the fifth's of 0.5.
    ParticleSystem& p = Emitter(Burst(30, 0.45f));
    p.Play();
    _runtime.RunFrame(0.1);
    EXPECT_EQ(p.ParticleCount(), 30u);
    EXPECT_TRUE(p.IsAlive());
    _runtime.RunFrames(3, 0.1); // age 0.4
    EXPECT_EQ(p.ParticleCount(), 30u);
    _runtime.RunFrame(0.1); // age 0.5: every one has lived its lifetime
    EXPECT_EQ(p.ParticleCount(), 0u);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLoopingRepeatsTheBursts) {
    ParticleSettings s = Burst(5, 10.0f);
    s.RateOverTime = 20.0f;
    s.Duration = 0.5f;
    s.Looping = true;
    ParticleSystem& p = Emitter(s);
    p.Play();
    _runtime.RunFrames(9, 0.1); // 0.9 s: 18 from the rate, 5 + 5 from two cycles' bursts
    EXPECT_EQ(p.ParticleCount(), 28u);

    // Stop ends emission; the living particles go on until their lifetime.
    p.Stop();
    // Had emission gone on, half a second would have added 10 from the rate alone.
    _runtime.RunFrames(5, 0.1);
    EXPECT_EQ(p.ParticleCount(), 28u);
    EXPECT_TRUE(p.IsAlive());
    EXPECT_FALSE(p.IsPlaying());
    // With the second argument true the living particles are removed at once instead of living out
    // their time.
    p.Stop(true, true);
    EXPECT_EQ(p.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayStopAndIsAliveReachTheChildren) {
    ParticleSystem& parent = Emitter(Burst(2, 1.0f));
    ParticleSystem& child = Emitter(Burst(4, 2.0f), &parent.Transform());
    parent.Play();
    _runtime.RunFrame(0.1);
    EXPECT_EQ(child.ParticleCount(), 4u);
    _runtime.RunFrames(10, 0.1); // the parent's particles are gone, the child's live on
    EXPECT_EQ(parent.ParticleCount(), 0u);
    // Passing false asks about the parent alone; the default also counts the child, whose
    // particles live for 2 s.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndSizeAndColourFollowAge) {
    ParticleSettings s = Burst(500, 1.0f);
    s.MaxParticles = 100;
    s.SizeMin = s.SizeMax = 2.0f;
    s.EndSizeFactor = 0.0f;
    s.StartColor = {1, 0, 0, 1};
    s.EndColor = {0, 0, 1, 0};
    s.SpeedMin = s.SpeedMax = 0.0f;
    ParticleSystem& p = Emitter(s);
    p.Play();
    _runtime.RunFrames(2, 0.25); // born and aged half way through life
    EXPECT_EQ(p.ParticleCount(), 100u);
    std::vector<ParticleInstance> instances;
    p.AppendInstances(instances);
    ASSERT_EQ(instances.size(), 100u);
    // At half of a 1 s life the size is half way from 2 to 0, so 1, and red and blue are each half
    // way between their end values.
    EXPECT_NEAR(instances[0].Size, 1.0f, 1e-4f);
    EXPECT_NEAR(instances[0].Tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(instances[0].Tint.b, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsByItselfAndDelayHoldsTheFirstBurst) {
    ParticleSettings s = Burst(3, 5.0f);
    s.PlayOnAwake = true;
    s.StartDelay = 0.25f;
    s.Bursts = {{0.1f, 3}};
    ParticleSystem& p = Emitter(s);
    // True before a frame has run: waiting out the delay already counts as playing.
    EXPECT_TRUE(p.IsPlaying());
    // The burst is due at 0.25 + 0.1 = 0.35 s, between the third frame's 0.3 and the fourth's 0.4.
    _runtime.RunFrames(3, 0.1); // 0.3 s: 0.05 s past the delay, burst not due
    EXPECT_EQ(p.ParticleCount(), 0u);
    _runtime.RunFrame(0.1);
    EXPECT_EQ(p.ParticleCount(), 3u);
}
