// Animators: clips pose objects over time, bool parameters move between clips, Reset goes back
// to the start, and names that do not resolve are caught when the data is read.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/io/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace eng;
using namespace enginetest;

namespace {

// A cloud panel: hidden at rest, slides in when "On" is set, out again when "Off" is set; its
// child fades in while it slides.
constexpr const char* CloudPanel = R"({"objects": [{"name": "Cloud Panel", "components": [{"type": "Animator",
  "parameters": [{"name": "On"}, {"name": "Off"}],
  "clips": [
    {"name": "Idle", "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, -10, 0]}]}]},
    {"name": "In", "tracks": [
      {"property": "position", "keys": [{"time": 0, "value": [0, -10, 0]}, {"time": 1, "value": [0, 0, 0]}]},
      {"target": "Cloud", "property": "alpha", "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [1]}]}]},
    {"name": "Out", "tracks": [
      {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 10, 0]}]}]},
    {"name": "Spin", "loop": true, "tracks": [
      {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 360, 0]}]}]}],
  "transitions": [
    {"from": "Idle", "to": "In", "conditions": [{"parameter": "On"}]},
    {"from": "In", "to": "Out", "conditions": [{"parameter": "Off"}], "afterEnd": true},
    {"to": "Idle", "conditions": [{"parameter": "On", "value": false}, {"parameter": "Off", "value": false}]}]}],
  "children": [{"name": "Cloud", "components": [{"type": "MeshRenderer", "parts": [{}]}]}]}]})";

// Drives animators built from scene JSON by stepping frames of a fixed length and reading back the
// clip, the pose and the parameters. Load must come first in a test: it writes the scene under the
// temporary resource root, loads it and fills the panel and animator pointers that the helpers and
// checks use. Since every step has a known length, each expected pose follows from the key values
// by linear interpolation. The last test bypasses Load and builds broken scenes directly to read
// their error text.
class AnimatorTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(folder.Path());
  }
  void Load(const std::string& scene) {
    folder.Write("Scenes/Test.json", scene);
    // The scene name is the same in each test, so this comes between writing and loading to keep
    // an earlier text from being reused.
    Resources::UnloadUnused();
    ASSERT_TRUE(Engine::LoadSceneNow("Test"));
    panel = Engine::Find("Cloud Panel");
    ASSERT_TRUE(panel);
    animator = panel->GetComponent<Animator>();
  }
  Vec3 Position() const { return panel->GetTransform().LocalPosition(); }
  // Needs a scene whose panel has a "Cloud" child with a MeshRenderer; nothing on the way is
  // checked for null.
  float CloudAlpha() const {
    return panel->GetTransform().Find("Cloud")->Owner().GetComponent<MeshRenderer>()->TargetColor().a;
  }

  TempFolder folder;
  // Borrowed from the loaded scene, and null until Load has run.
  GameObject* panel = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultClipWithItsPoseApplied) {
  Load(CloudPanel);
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  EXPECT_EQ(Position(), Vec3(0, -10, 0)) << "the pose is applied on enable, before any update";
  // Both parameters are false, so the move to In stays shut; the any-clip move does match, but it
  // leads to Idle itself.
  StepFrames(10, 0.1);
  EXPECT_EQ(animator->CurrentClip(), "Idle");
}

TEST_F(AnimatorTest, ParameterMovesToTheNextClipWhichPlaysOverTime) {
  Load(CloudPanel);
  StepFrames(1, 0.1);
  EXPECT_TRUE(animator->SetBool("On", true));
  EXPECT_TRUE(animator->GetBool("On"));
  // A quarter of the way from -10 to 0 gives y = -7.5, and alpha has gone from 0 to 0.25.
  StepFrames(1, 0.25); // takes the transition, then plays a quarter second
  EXPECT_EQ(animator->CurrentClip(), "In");
  EXPECT_NEAR(Position().y, -7.5f, 1e-4f);
  EXPECT_NEAR(CloudAlpha(), 0.25f, 1e-4f) << "a child's track drives its colour target";
  StepFrames(3, 0.25);
  EXPECT_NEAR(Position().y, 0.f, 1e-4f);
  // These frames run half a second past the last key at 1, where y must stay 0.
  StepFrames(2, 0.25);
  EXPECT_NEAR(Position().y, 0.f, 1e-4f) << "a clip that does not loop holds its last pose";
  EXPECT_TRUE(animator->ClipFinished());
}

TEST_F(AnimatorTest, AfterEndWaitsForTheClipToFinish) {
  Load(CloudPanel);
  animator->SetBool("On", true);
  // In has played 0.5 s after these two frames, the first of which also took the transition.
  StepFrames(2, 0.25);
  animator->SetBool("Off", true);
  StepFrames(1, 0.25);
  EXPECT_EQ(animator->CurrentClip(), "In") << "In has not played to its end yet";
  StepFrames(1, 0.25);
  EXPECT_EQ(animator->CurrentClip(), "In") << "at its end now; the move comes with the next frame";
  // Out starts and plays 0.25 s of its 0.5 s within this frame, so y is halfway from 0 to 10.
  StepFrames(1, 0.25);
  EXPECT_EQ(animator->CurrentClip(), "Out");
  EXPECT_NEAR(Position().y, 5.f, 1e-4f);
}

TEST_F(AnimatorTest, AnyStateTransitionAndResetReturnToTheStart) {
  Load(CloudPanel);
  animator->SetBool("On", true);
  StepFrames(3, 0.25);
  ASSERT_EQ(animator->CurrentClip(), "In");
  animator->SetBool("On", false);
  // In is only 0.75 s into its one second. The any-clip transition has no "afterEnd", so it cuts
  // the clip short.
  StepFrames(1, 0.1);
  EXPECT_EQ(animator->CurrentClip(), "Idle") << "both switches off: back to rest from any clip";

  animator->SetBool("On", true);
  StepFrames(3, 0.25);
  // No frame is stepped before the checks, so Reset itself must restore the clip, the parameters
  // and the pose.
  animator->Reset();
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  EXPECT_FALSE(animator->GetBool("On")) << "Reset puts parameters back to their starting values";
  EXPECT_EQ(Position(), Vec3(0, -10, 0));
}

TEST_F(AnimatorTest, UnknownParametersAndClipsAreRefusedQuietly) {
  Load(CloudPanel);
  // GetBool gives false both for an unknown name and for a parameter that is off; HasParameter
  // tells them apart.
  EXPECT_FALSE(animator->SetBool("Love", true));
  EXPECT_FALSE(animator->GetBool("Love"));
  EXPECT_FALSE(animator->HasParameter("Love"));
  EXPECT_FALSE(animator->Play("Dance"));
  EXPECT_EQ(animator->CurrentClip(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipWrapsAndEulerKeysSpinAllTheWay) {
  Load(CloudPanel);
  animator->SetBool("Off", true); // keeps the any-clip move to rest from taking over
  ASSERT_TRUE(animator->Play("Spin"));
  // Half a second of a two-second turn: 360 * 0.5 / 2 = 90 degrees. The keys 0 and 360 are the
  // same orientation, so the turn shows only if the angles themselves are interpolated.
  StepFrames(2, 0.25);
  EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().y, 90.f, 1e-2f);
  // Ten frames make 2.5 s in all, which wraps at 2 to a clip time of 0.5 and the same 90 degrees.
  StepFrames(8, 0.25);
  EXPECT_NEAR(animator->ClipTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().y, 90.f, 1e-2f);
  EXPECT_FALSE(animator->ClipFinished());
}

TEST_F(AnimatorTest, DeactivatingAndActivatingStartsAfresh) {
  Load(CloudPanel);
  animator->SetBool("On", true);
  StepFrames(2, 0.25);
  // No frame runs between switching and checking, so the fresh start cannot come from an update.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(animator->CurrentClip(), "Idle");
  EXPECT_FALSE(animator->GetBool("On"));
}

TEST_F(AnimatorTest, NamesThatDoNotResolveAreLoadErrors) {
  // Pairs a fragment of the Animator's JSON with text that the load error must contain.
  struct Case {
    const char* animator;
    const char* mentions;
  };
  const Case cases[] = {
      {R"("clips": [{"name": "A"}], "defaultClip": "B")", "no clip is named \"B\""},
      {R"("clips": [{"name": "A"}], "transitions": [{"to": "C"}])", "Animator.transitions[0]"},
      {R"("clips": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "Love"}]}])",
       "no parameter is named \"Love\""},
      {R"("clips": [{"name": "A", "tracks": [{"property": "color", "keys": [{"value": [1, 1]}]}]}])",
       "expected 4 numbers"},
      {R"("clips": [{"name": "A", "tracks": [{"property": "size"}]}])", "\"size\" is not one of"},
  };
  for (const Case& c : cases) {
    // The fragment is spliced in after the component's type, so it must be bare members without
    // enclosing braces.
    folder.Write("Scenes/Bad.json",
                 std::string(R"({"objects": [{"name": "Panel", "components": [{"type": "Animator", )") +
                     c.animator + "}]}]}");
    Resources::UnloadUnused();
    std::string error;
    // A bad name must yield no objects at all, and the error has to name the owning object as well
    // as the fault.
    EXPECT_TRUE(Loader::BuildScene("Bad", error).empty());
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("Panel"), std::string::npos) << error;
  }
}

} // namespace
