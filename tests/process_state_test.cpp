//  process_state_test.cpp
//  The program's one AppState holds the decisions' start values before main
//  runs, with the 800 by 600 window's projection and the panel closed.
#include <cstring>

#include <gtest/gtest.h>

#include "entry/process_state.h"
#include "tests/light_expectations.h"

namespace {

// Compares the global app with a fresh Camera and InteractionState from the start functions, by
// raw bytes through sameBytes or field by field, then checks its clocks, projection, size and
// panel against fixed values. sameBytes also compares padding, so it suits only records whose
// every byte is set alike on both sides. As app is shared by the whole process, a test that
// changed it earlier in the same run would break this one.
template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ProcessStateTest, TheProcessWideStateStartsAsTheDecisionsStart) {
    const Camera startCamera = makeStartCamera();
    EXPECT_TRUE(sameBytes(app.camera, startCamera));
    const InteractionState startInteraction = makeStartInteractionState();
    const SceneSettings& scene = app.interaction.scene;
    const SceneSettings& start = startInteraction.scene;
    EXPECT_EQ(scene.wireframeKeyHeld, start.wireframeKeyHeld);
    EXPECT_EQ(scene.cubeMeshSelected, start.cubeMeshSelected);
    EXPECT_EQ(scene.surface, start.surface);
    EXPECT_EQ(scene.shading, start.shading);
    EXPECT_TRUE(sameBytes(scene.lighting, start.lighting));
    expectLightsEq(scene.lights, start.lights);
    EXPECT_EQ(scene.ambientColor.has_value(), start.ambientColor.has_value());
    EXPECT_EQ(scene.lightGuidesShown, start.lightGuidesShown);
    EXPECT_EQ(scene.shownTerm, start.shownTerm);
    // The value is an exponent of two, so 5 means a shininess of 32.
    EXPECT_EQ(app.interaction.specularShiny_log, 5);
    EXPECT_TRUE(app.interaction.firstMouse);
    EXPECT_EQ(app.frameClock.lastFrame, 0.0f);
    EXPECT_EQ(app.frameClock.deltaTime, 0.0f);
    // The comparison is exact, and 800.0f / 600.0f is a different float from this literal.
    EXPECT_EQ(app.projectionAspect, 1.333333f);
    EXPECT_EQ(app.framebufferWidth, 800);
    EXPECT_EQ(app.framebufferHeight, 600);
    EXPECT_TRUE(sameBytes(app.panel, closedPanel));
    EXPECT_FALSE(app.pauseClock.paused);
    EXPECT_NE(app.spinClock, nullptr);
}

}  // namespace
