// Transforms: world placement through turned and scaled parents, re-parenting with and without
// keeping the world placement, paths and sibling order.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

// Checks the arithmetic and the tree rules of transforms on small hierarchies with results that
// can be worked out by hand. Make builds the trees, and the helpers compare vectors within a
// tolerance and rotations by their effect. The tests set local values and read world ones, or the
// other way round, then change a parent and read again. Later tests turn to paths, sibling order,
// Euler angles and the search for a component up the tree.
class TransformTest : public EngineTest {
protected:
  // Attaches without keeping the world placement, so the new transform's local values stay as
  // created and the parent's placement applies to it in full.
  Transform& Make(const char* name, Transform* parent = nullptr) {
    Transform& made = Engine::CreateObject(name)->GetTransform();
    if (parent)
      made.SetParent(parent, false);
    return made;
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same turn when they move the axes alike (q and -q are one rotation).
void ExpectSameTurn(const Quat& actual, const Quat& expected) {
  // Two axes are enough: a rotation carries the third along as their cross product.
  ExpectNear(actual * Vec3(1, 0, 0), expected * Vec3(1, 0, 0));
  ExpectNear(actual * Vec3(0, 1, 0), expected * Vec3(0, 1, 0));
}

// Lists the names in sibling order, so a test can check membership and order in one comparison.
std::vector<std::string> ChildNames(const Transform& parent) {
  std::vector<std::string> names;
  for (const Transform* child : parent.Children())
    names.push_back(child->Owner().Name());
  return names;
}

TEST_F(TransformTest, WorldPlacementGoesThroughTurnedAndScaledParents) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vec3(2));
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalEulerAngles({0, 90, 0});

  // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
  ExpectNear(child.Position(), {10, 0, -2});
  ExpectNear(child.Forward(), {0, 0, -1}); // two quarter turns about y
  // The parent's scale of 2 times the child's own 1.
  ExpectNear(child.LossyScale(), Vec3(2));
  // Compared as turns, because different Euler triples can describe the same rotation.
  ExpectSameTurn(QuatFromEuler(child.EulerAngles()), QuatFromEuler({0, 180, 0}));
  // Scale, then turn, then move: (0,0,1) becomes (0,0,2), the quarter turn takes it to (2,0,0),
  // and the parent's position makes it (12,0,0).
  ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child.SetPosition({10, 4, 0});
  // The world offset from the parent is (0,4,0). The turn about y leaves it alone and the scale
  // halves it.
  ExpectNear(child.LocalPosition(), {0, 2, 0});
  // The identity, with w first. To face as the world does, the child must undo its parent's 90
  // degrees, hence -90 locally.
  child.SetRotation(Quat(1, 0, 0, 0));
  ExpectSameTurn(child.LocalRotation(), QuatFromEuler({0, -90, 0}));
  child.Translate({0, 0, -2});
  // The child now stands at (10,4,-2) in the world, an offset of (0,4,-2). Undoing the turn gives
  // (2,4,0), and halving gives (1,2,0).
  ExpectNear(child.LocalPosition(), {1, 2, 0});
}

// Reads the leaf after each change, so that a cached matrix which missed a change in an ancestor
// would give the old position.
TEST_F(TransformTest, TheCachedWorldMatrixFollowsEveryAncestor) {
  Transform& top = Make("Top");
  Transform& middle = Make("Middle", &top);
  Transform& leaf = Make("Leaf", &middle);
  leaf.SetLocalPosition({0, 1, 0});
  ExpectNear(leaf.Position(), {0, 1, 0}); // fills the caches

  top.SetLocalPosition({5, 0, 0});
  ExpectNear(leaf.Position(), {5, 1, 0});
  middle.SetLocalScale(Vec3(3));
  // The middle's scale stretches the leaf's offset from 1 to 3; the top still adds 5 in x.
  ExpectNear(leaf.Position(), {5, 3, 0});
  top.SetLocalEulerAngles({0, 0, 90});
  // The quarter turn about z takes the offset (0,3,0) to (-3,0,0), and 5 - 3 leaves 2.
  ExpectNear(leaf.Position(), {2, 0, 0});
  ExpectNear(middle.Position(), {5, 0, 0}); // reading a child leaves its parent's cache right

  Transform& elsewhere = Make("Elsewhere");
  elsewhere.SetLocalPosition({0, 0, 7});
  leaf.SetParent(&elsewhere, false);
  // The local offset is (0,1,0) again in effect, since the old parents' scale and turn no longer
  // apply.
  ExpectNear(leaf.Position(), {0, 1, 7});
  // A second move of the new parent shows that the leaf now follows it, beyond the one refresh
  // caused by the re-parenting.
  elsewhere.SetLocalPosition({0, 0, 8});
  ExpectNear(leaf.Position(), {0, 1, 8});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({3, -1, 2});
  parent.SetLocalEulerAngles({30, 45, 10});
  parent.SetLocalScale(Vec3(2));
  Transform& mover = Make("Mover");
  mover.SetLocalPosition({1, 2, 3});
  mover.SetLocalEulerAngles({0, 20, 0});
  mover.SetLocalScale(Vec3(4));
  const Vec3 position = mover.Position();
  const Quat rotation = mover.Rotation();

  mover.SetParent(&parent, true);
  EXPECT_EQ(mover.Parent(), &parent);
  ExpectNear(mover.Position(), position);
  ExpectSameTurn(mover.Rotation(), rotation);
  ExpectNear(mover.LossyScale(), Vec3(4));
  // World scale 4 under a parent of scale 2 leaves a local scale of 2.
  ExpectNear(mover.LocalScale(), Vec3(2));

  mover.SetParent(nullptr, true);
  EXPECT_EQ(mover.Parent(), nullptr);
  // Without a parent, local and world values are the same, so the original placement must come
  // back as local values.
  ExpectNear(mover.LocalPosition(), position);
  ExpectSameTurn(mover.LocalRotation(), rotation);
  ExpectNear(mover.LocalScale(), Vec3(4));
}

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldKeepsTheLocalValues) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale(Vec3(2));
  Transform& mover = Make("Mover");
  mover.SetLocalPosition({1, 0, 0});

  mover.SetParent(&parent, false);
  ExpectNear(mover.LocalPosition(), {1, 0, 0});
  // The parent's scale doubles the local offset of 1, and its position adds 10.
  ExpectNear(mover.Position(), {12, 0, 0});
  EXPECT_EQ(parent.ChildCount(), 1);
  EXPECT_TRUE(mover.IsChildOf(parent));
  EXPECT_EQ(&mover.Root(), &parent);
}

TEST_F(TransformTest, ReparentingRefusesLoops) {
  Transform& top = Make("Top");
  Transform& middle = Make("Middle", &top);
  Transform& bottom = Make("Bottom", &middle);
  // Top would hang below its own grandchild here and below itself on the next line. Both calls
  // must leave the tree as it was.
  top.SetParent(&bottom);
  top.SetParent(&top);
  EXPECT_EQ(top.Parent(), nullptr);
  EXPECT_EQ(bottom.Parent(), &middle);
  EXPECT_THAT(ChildNames(top), ElementsAre("Middle"));
}

TEST_F(TransformTest, MovingUnderASleepingParentSendsOnDisable) {
  Transform& sleeping = Make("Sleeping");
  sleeping.Owner().SetActive(false);
  Transform& mover = Make("Mover");
  mover.Owner().AddComponent<Recorder>();
  Journal().clear();

  // The mover's own switch is not touched; its state in the hierarchy follows the new parent, and
  // the Recorder is told once per change.
  mover.SetParent(&sleeping);
  EXPECT_FALSE(mover.Owner().ActiveInHierarchy());
  mover.SetParent(nullptr);
  EXPECT_TRUE(mover.Owner().ActiveInHierarchy());
  EXPECT_THAT(Journal(), ElementsAre("Mover.OnDisable", "Mover.OnEnable"));
}

// Names match direct children only, so "Hand" is not found from the root. "." and empty parts stay
// in place, ".." goes up, and climbing above the root gives null.
TEST_F(TransformTest, FindFollowsAPathOfNames) {
  Transform& root = Make("Root");
  Transform& arm = Make("Arm", &root);
  Transform& hand = Make("Hand", &arm);
  Transform& leg = Make("Leg", &root);
  struct Case {
    const Transform* from;
    const char* path;
    const Transform* found;
  };
  for (const Case& c :
       {Case{&root, "Arm/Hand", &hand}, Case{&root, "Leg", &leg}, Case{&root, "", &root},
        Case{&root, ".", &root}, Case{&hand, "..", &arm}, Case{&hand, "../..", &root},
        Case{&hand, "../../Leg", &leg}, Case{&root, "Arm/./Hand", &hand}, Case{&root, "Arm//Hand", &hand},
        Case{&root, "Arm/Foot", nullptr}, Case{&root, "Hand", nullptr}, Case{&root, "..", nullptr},
        Case{&arm, "../../Arm", nullptr}}) {
    SCOPED_TRACE(std::string(c.from->Owner().Name()) + " " + c.path);
    EXPECT_EQ(c.from->Find(c.path), c.found);
  }
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform& parent = Make("Parent");
  Transform& a = Make("A", &parent);
  Transform& b = Make("B", &parent);
  Transform& c = Make("C", &parent);
  EXPECT_THAT(ChildNames(parent), ElementsAre("A", "B", "C"));
  EXPECT_EQ(b.SiblingIndex(), 1);
  EXPECT_EQ(parent.GetChild(2), &c);
  // An index past either end gives null.
  EXPECT_EQ(parent.GetChild(3), nullptr);
  EXPECT_EQ(parent.GetChild(-1), nullptr);

  c.SetSiblingIndex(0);
  EXPECT_THAT(ChildNames(parent), ElementsAre("C", "A", "B"));
  a.SetAsLastSibling();
  EXPECT_THAT(ChildNames(parent), ElementsAre("C", "B", "A"));
  // Too large an index means the last place and a negative one the first, so 99 gives C, A, B and
  // -5 gives B, C, A.
  b.SetSiblingIndex(99);
  EXPECT_THAT(ChildNames(parent), ElementsAre("C", "A", "B"));
  b.SetSiblingIndex(-5);
  EXPECT_THAT(ChildNames(parent), ElementsAre("B", "C", "A"));
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_EQ(parent.SiblingIndex(), 0) << "a root is first of its own";
}

TEST_F(TransformTest, EulerAnglesReadBackInDegrees) {
  Transform& turned = Make("Turned");
  for (const Vec3& degrees : {Vec3(0, 90, 0), Vec3(30, 45, 60), Vec3(10, 200, 350), Vec3(0, 0, 270)}) {
    turned.SetLocalEulerAngles(degrees);
    SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
    // The angles read back may differ from those set as long as they describe the same turn.
    ExpectSameTurn(QuatFromEuler(turned.LocalEulerAngles()), QuatFromEuler(degrees));
    const Vec3 read = turned.LocalEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.f);
      // Angles are reported from 0 up to but not including 360.
      EXPECT_LT(read[i], 360.f);
    }
  }
  turned.SetLocalEulerAngles({30, 45, 60});
  // For this triple the very numbers must return, within a wider tolerance for the conversion to a
  // rotation and back.
  ExpectNear(turned.LocalEulerAngles(), {30, 45, 60}, 1e-3f);
}

} // namespace

namespace {

class ParentLookupTest : public EngineTest {};

struct Marker : Component {
  ENG_TYPE(Marker)
};

// Markers are added from the root downwards, so each new one is nearer to the leaf and must take
// over from the one before.
TEST_F(ParentLookupTest, GetComponentInParentFindsTheNearestOwnerUpTheTree) {
  GameObject* root = Engine::CreateObject("Root");
  GameObject* middle = Engine::CreateObject("Middle");
  GameObject* leaf = Engine::CreateObject("Leaf");
  middle->GetTransform().SetParent(&root->GetTransform());
  leaf->GetTransform().SetParent(&middle->GetTransform());
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), nullptr);

  Marker* top = root->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), top);
  Marker* near = middle->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), near) << "the nearest one wins";
  Marker* own = leaf->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), own) << "the object itself counts";
  // This also puts the leaf to sleep through its parent, yet the leaf still finds its own marker.
  middle->SetActive(false);
  EXPECT_EQ(root->GetComponentInParent<Marker>(), top) << "never looks down";
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), own);
}

} // namespace
