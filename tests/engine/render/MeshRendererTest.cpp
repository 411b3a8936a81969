// Mesh renderers built from data: parts become one shared mesh, blend shapes give a renderer its
// own deformed copy, materials are inline or shared, and broken data names the field.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/io/Resources.h"
#include "engine/render/CameraView.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace eng;
using namespace enginetest;

namespace {

// Each test writes scene JSON into a temporary resource folder, loads it and looks at the
// renderers that come out, found by object name. Most go through LoadObjects, which rewrites one
// scene file, drops unused resources and loads the scene; BuildError does the same but builds
// through the Loader to get at the error text. Comparing pointers is how the tests tell a shared
// mesh, material or image from a separate one. Shared materials outlive a scene, so they are
// cleared before and after each test.
class MeshRendererTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(folder.Path());
    Material::ClearShared();
  }
  void TearDown() override {
    Material::ClearShared();
    EngineTest::TearDown();
  }
  // Loads a scene of the given objects; returns the load's success.
  bool LoadObjects(const std::string& objects) {
    // The callers pass only the array of objects; this wraps it into a whole scene document.
    folder.Write("Scenes/Test.json", R"({"objects": )" + objects + "}");
    // The path is the same for every scene, so a document kept from an earlier load has to go
    // before the rewritten file is read.
    Resources::UnloadUnused();
    return Engine::LoadSceneNow("Test");
  }
  std::string BuildError(const std::string& objects) {
    folder.Write("Scenes/Test.json", R"({"objects": )" + objects + "}");
    Resources::UnloadUnused();
    std::string error;
    const auto built = Loader::BuildScene("Test", error);
    // An expectation and not an assertion, so the error text is still returned for the caller to
    // check.
    EXPECT_TRUE(built.empty());
    return error;
  }
  // The name must belong to an object of the loaded scene, since Find's result is used at once.
  MeshRenderer* RendererOf(const char* name) { return Engine::Find(name)->GetComponent<MeshRenderer>(); }

  // GoogleTest makes a new fixture for each test, so each one starts with its own folder.
  TempFolder folder;
};

TEST_F(MeshRendererTest, EqualPartsShareOneMeshAndPartsCombine) {
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "A", "components": [{"type": "MeshRenderer", "parts": [{"shape": "box", "size": [1, 2, 3]}]}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "parts": [{"shape": "box", "size": [1, 2, 3]}]}]},
    {"name": "Tree", "components": [{"type": "MeshRenderer", "parts": [
      {"shape": "cylinder", "size": [0.4, 2, 0.4], "color": "#8B5A2B"},
      {"shape": "cone", "size": [2, 3, 2], "position": [0, 2.5, 0], "color": "#2E8B57"}]}]}])"));
  MeshRenderer* a = RendererOf("A");
  MeshRenderer* b = RendererOf("B");
  // Stops the test here if anything is missing, because the lines below follow these pointers.
  ASSERT_TRUE(a && b && a->GetMesh());
  EXPECT_EQ(a->GetMesh(), b->GetMesh());
  // Six faces with four corners each: corners are not shared between faces.
  EXPECT_EQ(a->GetMesh()->VertexCount(), 24u);
  EXPECT_NEAR(a->GetMesh()->BoundsMax().z, 1.5f, 1e-5f);

  // The reference holds no share in the mesh; the renderer keeps it alive while the test reads it.
  const Mesh& tree = *RendererOf("Tree")->GetMesh();
  EXPECT_EQ(tree.Check(), "");
  EXPECT_NEAR(tree.BoundsMax().y, 4.f, 1e-5f) << "the cone's point: 2.5 + 3 / 2";
  // Parts are joined in the order of the data. The first vertex is the cylinder's, with red 8B,
  // and the last is the cone's, with green 8B.
  EXPECT_NEAR(tree.colors.front().r, 0x8B / 255.f, 1e-5f);
  EXPECT_NEAR(tree.colors.back().g, 0x8B / 255.f, 1e-5f);
}

// A camera of the game's shape (60° high, 960 pixels): a unit at distance d covers about 831 / d
// pixels. Far props get coarser copies, near ones and meshes set from code never do.
TEST_F(MeshRendererTest, FarPartsDrawCoarserCopiesAndNearOnesTheAuthoredMesh) {
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Flowers", "components": [{"type": "MeshRenderer", "parts": [
      {"shape": "sphere", "size": [2.2, 2.2, 2.2]}, {"shape": "sphere", "size": [2.2, 2.2, 2.2], "position": [4, 0, 0]}]}]},
    {"name": "Hill", "components": [{"type": "MeshRenderer", "parts": [{"shape": "sphere", "size": [300, 60, 160]}]}]}])"));
  MeshRenderer* flowers = RendererOf("Flowers");
  MeshRenderer* hill = RendererOf("Hill");
  // Filled in by hand, with no camera object: the level is worked out from the projection, the
  // target size and the position.
  CameraView view;
  view.projection = glm::perspective(glm::radians(60.f), 540.f / 960.f, 0.3f, 5000.f);
  view.targetSize = {540, 960};
  struct DistanceCase {
    float distance;
    int level;
    size_t flowerTriangles;
  };
  // Levels step where 8 / 2^L pixels a unit reach the nearest point of the bounds (radius ≈ 3.5).
  // A flower keeps 8 segments near, 5 at 4 pixels a unit, and 4 (16 triangles) from 1 down.
  for (const DistanceCase c : {DistanceCase{30, 0, 2 * 80}, DistanceCase{300, 1, 2 * 30},
                               DistanceCase{900, 3, 2 * 16}, DistanceCase{40000, 6, 2 * 16}}) {
    // x = 2 is the middle between the two spheres, so the distance is measured straight from the
    // centre of their bounds. At 300 the nearest point is about 296.5 away: 831 / 296.5 ≈ 2.8
    // pixels a unit, which level 1 (4) still covers and level 2 (2) does not.
    view.position = {2, 0, -c.distance};
    EXPECT_EQ(flowers->DetailLevel(view), c.level) << c.distance;
    EXPECT_EQ(flowers->MeshAtLevel(flowers->DetailLevel(view))->TriangleCount(), c.flowerTriangles)
        << c.distance;
  }
  // Level 0 is the shared mesh itself, not an equal copy.
  EXPECT_EQ(flowers->MeshAtLevel(0), flowers->GetMesh().get());
  // From the next chunk but two the hill's outline still needs every segment it has.
  view.position = {0, 0, -1500};
  // The nearest point is about 1330 away, or 0.6 pixels a unit, so a coarser level is chosen. Even
  // there a half width of 150 asks for π · √75 ≈ 27.2 segments, more than the 24 the sphere has,
  // so no triangle is dropped.
  EXPECT_GT(hill->DetailLevel(view), 0);
  EXPECT_EQ(hill->MeshAtLevel(hill->DetailLevel(view))->TriangleCount(), hill->GetMesh()->TriangleCount());

  // A mesh set from code is drawn as it is at any distance.
  auto own = std::make_shared<Mesh>(*flowers->GetMesh());
  // The copy has the same triangles as before, so only the level and the pointer can show that it
  // is drawn as set.
  flowers->SetMesh(own);
  view.position = {0, 0, -40000};
  EXPECT_EQ(flowers->DetailLevel(view), 0);
  EXPECT_EQ(flowers->MeshAtLevel(0), own.get());
}

TEST_F(MeshRendererTest, BlendShapeWeightsDeformOnlyTheirOwnRenderer) {
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Bow", "components": [{"type": "MeshRenderer", "parts": [{"shape": "box"}],
      "blendShapes": [{"name": "Draw", "offset": [0, 0, -2]}, {"name": "Shrink", "scale": [0, 0, 0]}]}]},
    {"name": "Plain", "components": [{"type": "MeshRenderer", "parts": [{"shape": "box"}]}]}])"));
  MeshRenderer* bow = RendererOf("Bow");
  MeshRenderer* plain = RendererOf("Plain");
  // Asserted because the indices used below need both shapes to exist.
  ASSERT_EQ(bow->BlendShapeCount(), 2);
  // Indices follow the order of the shapes in the data.
  EXPECT_EQ(bow->BlendShapeIndex("Shrink"), 1);
  EXPECT_NE(bow->GetMesh(), plain->GetMesh()) << "blend shapes need a copy of the shared mesh";
  // Copied by value, so it stays the undeformed corner whatever the weights do later.
  const Vec3 base = bow->GetMesh()->positions[0];
  EXPECT_EQ(bow->DrawnMesh(), bow->GetMesh().get()) << "all weights 0: the base mesh is drawn";

  struct Case {
    int shape;
    float weight;
    float clampedTo;
    Vec3 expected;
  };
  // Weights are percentages held within 0 to 100. Half of the offset -2 moves the corner by -1;
  // 250 counts as 100, and -10 as 0.
  const Case cases[] = {
      {0, 50.f, 50.f, base + Vec3(0, 0, -1)},
      {0, 100.f, 100.f, base + Vec3(0, 0, -2)},
      {0, 250.f, 100.f, base + Vec3(0, 0, -2)},
      {0, -10.f, 0.f, base},
  };
  for (const Case& c : cases) {
    bow->SetBlendShapeWeight(c.shape, c.weight);
    EXPECT_EQ(bow->BlendShapeWeight(c.shape), c.clampedTo);
    const Vec3 drawn = bow->DrawnMesh()->positions[0];
    EXPECT_NEAR(glm::distance(drawn, c.expected), 0.f, 1e-5f) << "weight " << c.weight;
  }
  // Draw goes back to 0 so that Shrink acts alone; any offset left over would move the collapsed
  // points away from the pivot.
  bow->SetBlendShapeWeight(0, 0.f);
  bow->SetBlendShapeWeight(1, 100.f);
  for (const Vec3& p : bow->DrawnMesh()->positions)
    EXPECT_NEAR(glm::length(p), 0.f, 1e-6f) << "scale 0 about the pivot collapses the mesh";
  // Both objects describe the same default box, so the plain mesh's first corner must still equal
  // the one stored above.
  EXPECT_EQ(plain->GetMesh()->positions[0], base) << "the shared mesh is never deformed";
  bow->SetBlendShapeWeight(5, 100.f); // out of range: ignored
  // Reading a shape that doesn't exist gives 0, so the ignored write has left nothing behind.
  EXPECT_EQ(bow->BlendShapeWeight(5), 0.f);
}

TEST_F(MeshRendererTest, SharedMaterialIsOneObjectUntilARendererChangesItsOwn) {
  // Written before the scene is loaded, as A and B name this file in their data.
  folder.Write("Materials/Star.json", R"({"type": "Material", "color": "#FFCC00", "lit": false})");
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "A", "components": [{"type": "MeshRenderer", "parts": [{}], "sharedMaterial": "Materials/Star"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "parts": [{}], "sharedMaterial": "Materials/Star"}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "parts": [{}],
      "material": {"color": [0, 0, 1, 0.5], "additive": true}}]}])"));
  MeshRenderer* a = RendererOf("A");
  MeshRenderer* b = RendererOf("B");
  ASSERT_EQ(a->SharedMaterial(), b->SharedMaterial());
  EXPECT_FALSE(a->SharedMaterial()->Lit());
  // Fading the shared material fades both.
  std::string error;
  // Asking by path gives the very object the two renderers hold, which is why B's alpha changes
  // without touching B.
  Material::Shared("Materials/Star", error)->SetAlpha(0.25f);
  EXPECT_EQ(b->TargetColor().a, 0.25f);
  EXPECT_TRUE(b->SharedMaterial()->Transparent()) << "alpha below 1 draws see-through";
  // A renderer's own change stays its own.
  a->GetMaterial().SetColor({1, 0, 0, 1});
  // GetMaterial gave A a material of its own before the colour was set, so B still holds the
  // shared one.
  EXPECT_NE(a->SharedMaterial(), b->SharedMaterial());
  EXPECT_EQ(b->TargetColor().r, 1.f);
  // Green tells the two apart: A's is now 0, while red is 1 in both.
  EXPECT_EQ(b->TargetColor().g, 0xCC / 255.f);

  // C has its material inline in the scene data, with no material file behind it.
  MeshRenderer* c = RendererOf("C");
  EXPECT_EQ(c->TargetColor().b, 1.f);
  EXPECT_TRUE(c->SharedMaterial()->Additive());
}

TEST_F(MeshRendererTest, BrokenDataNamesFileObjectAndField) {
  struct Case {
    const char* objects;
    const char* mentions;
  };
  // One case for each kind of mistake: an unknown shape, a missing material, a number out of
  // range, a missing texture and a misspelt member. The text beside it is what the message has to
  // contain.
  const Case cases[] = {
      {R"([{"name": "Rock", "components": [{"type": "MeshRenderer", "parts": [{"shape": "pyramid"}]}]}])",
       "\"pyramid\" is not one of box, sphere, cylinder, capsule, cone, quad"},
      {R"([{"name": "Rock", "components": [{"type": "MeshRenderer", "sharedMaterial": "Materials/None"}]}])",
       "MeshRenderer.sharedMaterial"},
      {R"([{"name": "Rock", "components": [{"type": "MeshRenderer", "layer": 40}]}])",
       "layer must be 0 to 31"},
      {R"([{"name": "Rock", "components": [{"type": "MeshRenderer", "material": {"texture": "Textures/None"}}]}])",
       "Textures/None"},
      {R"([{"name": "Rock", "components": [{"type": "MeshRenderer", "parts": [{"sise": [1, 1, 1]}]}]}])",
       "sise"},
  };
  for (const Case& c : cases) {
    const std::string error = BuildError(c.objects);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // Whatever the mistake, the message also has to name the scene and the object, so the place
    // can be found in the data.
    EXPECT_NE(error.find("Scenes/Test"), std::string::npos) << error;
    EXPECT_NE(error.find("Rock"), std::string::npos) << error;
  }
}

TEST_F(MeshRendererTest, TexturesLoadFromTheResourceFolderOnce) {
  // A 2 × 1 PNG: one red pixel and one blue one.
  Image picture(2, 1);
  auto& pixels = picture.MutablePixels();
  // Four bytes a pixel, in the order red, green, blue, alpha: 2 × 1 × 4 = 8 values.
  pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  // Saved at the root of the resource folder, so the data can refer to it as plain "Wood", without
  // the extension.
  ASSERT_TRUE(picture.SavePng((folder.Path() / "Wood.png").string()));
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "A", "components": [{"type": "MeshRenderer", "parts": [{}], "material": {"texture": "Wood"}}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "parts": [{}], "material": {"texture": "Wood"}}]}])"));
  const auto& image = RendererOf("A")->SharedMaterial()->GetImage();
  ASSERT_TRUE(image);
  // The same pointer in two separate materials: the file became a single image.
  EXPECT_EQ(image, RendererOf("B")->SharedMaterial()->GetImage());
  EXPECT_EQ(image->Width(), 2);
  // The second pixel starts at byte 4, and blue is the third of its four bytes.
  EXPECT_EQ(image->Pixels()[4 + 2], 255) << "the second pixel is blue";
}

} // namespace

namespace {

// Sharing is by everything that shapes a part: one difference anywhere gives a mesh of its own.
TEST_F(MeshRendererTest, PartsThatDifferInAnyOneThingDoNotShare) {
  const std::string base = R"("shape": "cylinder", "size": [1, 2, 1], "position": [0, 0, 0],
    "rotation": [0, 0, 0], "color": "#336699", "segments": 8)";
  // Each variant repeats the base with a single field changed, some by very little: 0.001 in
  // position, or one step of blue from 99 to 98. To cover a new field, add it to the base and to
  // every variant, then give it a variant of its own.
  const std::vector<std::pair<const char*, std::string>> variants = {
      {"Shape", R"("shape": "cone", "size": [1, 2, 1], "position": [0, 0, 0], "rotation": [0, 0, 0],
        "color": "#336699", "segments": 8)"},
      {"Size", R"("shape": "cylinder", "size": [1, 2.5, 1], "position": [0, 0, 0], "rotation": [0, 0, 0],
        "color": "#336699", "segments": 8)"},
      {"Position",
       R"("shape": "cylinder", "size": [1, 2, 1], "position": [0, 0, 0.001], "rotation": [0, 0, 0],
        "color": "#336699", "segments": 8)"},
      {"Rotation", R"("shape": "cylinder", "size": [1, 2, 1], "position": [0, 0, 0], "rotation": [0, 90, 0],
        "color": "#336699", "segments": 8)"},
      {"Colour", R"("shape": "cylinder", "size": [1, 2, 1], "position": [0, 0, 0], "rotation": [0, 0, 0],
        "color": "#336698", "segments": 8)"},
      {"Segments", R"("shape": "cylinder", "size": [1, 2, 1], "position": [0, 0, 0], "rotation": [0, 0, 0],
        "color": "#336699", "segments": 9)"},
  };
  // Twin repeats the base exactly. It shows that these parts do share when nothing differs,
  // without which the inequalities below would prove little.
  std::string objects = R"([{"name": "Base", "components": [{"type": "MeshRenderer", "parts": [{)" + base +
                        R"(}]}]}, {"name": "Twin", "components": [{"type": "MeshRenderer", "parts": [{)" +
                        base + "}]}]}";
  for (const auto& [name, part] : variants)
    objects += std::string(R"(, {"name": ")") + name +
               R"(", "components": [{"type": "MeshRenderer", "parts": [{)" + part + "}]}]}";
  ASSERT_TRUE(LoadObjects(objects + "]"));
  EXPECT_EQ(RendererOf("Base")->GetMesh(), RendererOf("Twin")->GetMesh());
  for (const auto& [name, part] : variants)
    EXPECT_NE(RendererOf(name)->GetMesh(), RendererOf("Base")->GetMesh()) << name;
}

} // namespace

// Parts are read once per place in a loaded document and copied for every later copy; a document
// read anew under the same path must give its own parts, even when it lands where the old one was.
TEST_F(MeshRendererTest, PartsFollowTheDocumentTheyWereReadFrom) {
  const auto scene = [](const char* shape) {
    return std::string(R"([{"name": "Rock", "components": [{"type": "MeshRenderer", "parts": [{"shape": ")") +
           shape + R"(", "size": [1, 1, 1]}]}]}])";
  };
  // Looks the object up anew on each call, because every load replaces the scene's objects.
  const auto vertices = [this] { return RendererOf("Rock")->GetMesh()->VertexCount(); };
  ASSERT_TRUE(LoadObjects(scene("box")));
  // Kept only to compare addresses; it holds no share in the mesh.
  const Mesh* first = RendererOf("Rock")->GetMesh().get();
  // The same document again: the copied parts build the same shared mesh.
  ASSERT_TRUE(Engine::LoadSceneNow("Test"));
  EXPECT_EQ(RendererOf("Rock")->GetMesh().get(), first);
  EXPECT_EQ(vertices(), 24u);
  // Box and quad take turns under one path, several times over, to give a new document the chance
  // to land in an old one's place. 24 or 4 vertices show whose parts were used.
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(LoadObjects(scene("quad")));
    EXPECT_EQ(vertices(), 4u) << "round " << round;
    ASSERT_TRUE(LoadObjects(scene("box")));
    EXPECT_EQ(vertices(), 24u) << "round " << round;
  }
}

// A document whose parts are broken stays broken on every load, not only the first.
TEST_F(MeshRendererTest, BrokenPartsFailEveryLoadOfTheirDocument) {
  folder.Write(
      "Scenes/Test.json",
      R"({"objects": [{"name": "Rock", "components": [{"type": "MeshRenderer", "parts": [{"shape": "pyramid"}]}]}]})");
  // Done once, before the loop. BuildError would unload before each build, and the second build
  // might then read a new document.
  Resources::UnloadUnused();
  std::string unused;
  // Holding the document keeps it in use, so both builds work from the same parsed data.
  const auto held = Resources::LoadDocument("Scenes/Test", unused); // the same document both times
  for (int load = 0; load < 2; ++load) {
    std::string error;
    EXPECT_TRUE(Loader::BuildScene("Test", error).empty()) << "load " << load;
    // The second build has to give the reason again, not merely come back empty.
    EXPECT_NE(error.find("pyramid"), std::string::npos) << "load " << load << ": " << error;
  }
}
