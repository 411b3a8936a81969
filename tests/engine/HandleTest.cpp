// Checked handles: a Ref reads empty once its object is gone, and never comes back to life when
// the slot is reused by a newer object.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace eng;
using namespace enginetest;

namespace {

class HandleTest : public EngineTest {};

TEST_F(HandleTest, DestroyEmptiesHandlesAtTheEndOfTheFrameNotBefore) {
  GameObject* object = Engine::CreateObject("Doomed");
  GameObject* child = Engine::CreateObject("Child");
  child->GetTransform().SetParent(&object->GetTransform());
  Ref<GameObject> objectRef(object);
  Ref<Recorder> componentRef(object->AddComponent<Recorder>());
  Ref<Recorder> childComponentRef(child->AddComponent<Recorder>());

  // Destroy only marks the object: in the three checks below it is still alive with DestroyPending
  // set, and its handles read true until the frame ends.
  Engine::Destroy(object);
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(componentRef);
  EXPECT_TRUE(object->DestroyPending());

  // One whole frame carries out the pending destruction. It takes the child too, though Destroy
  // was not called on it, because the child hangs under the object's transform.
  Engine::Step(0.02);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(childComponentRef) << "children go with their parent";
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(Engine::Find("Doomed"), nullptr);
  EXPECT_EQ(Engine::Find("Child"), nullptr);
}

TEST_F(HandleTest, DestroyImmediateEmptiesHandlesAtOnce) {
  GameObject* object = Engine::CreateObject("Doomed");
  GameObject* child = Engine::CreateObject("Child");
  child->GetTransform().SetParent(&object->GetTransform());
  Ref<GameObject> objectRef(object);
  Ref<GameObject> childRef(child);
  Ref<Recorder> componentRef(child->AddComponent<Recorder>());

  // Unlike with Destroy, the handles and Find must already read empty when this call returns, with
  // no Step in between.
  Engine::DestroyImmediate(object);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(Engine::Find("Doomed"), nullptr);
  EXPECT_TRUE(Engine::RootObjects().empty());
  Engine::Step(0.02); // frees the memory; nothing may touch it afterwards
  EXPECT_FALSE(objectRef);
}

TEST_F(HandleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* object = Engine::CreateObject("Keeper");
  Ref<Recorder> componentRef(object->AddComponent<Recorder>());
  // Destroying a single component follows the same delay: GetComponent still returns it until the
  // next Step. Only the component goes then; the object stays and can be found by name.
  Engine::Destroy(componentRef.Get());
  EXPECT_TRUE(componentRef);
  EXPECT_NE(object->GetComponent<Recorder>(), nullptr);

  Engine::Step(0.02);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(object->Components().empty());
  EXPECT_EQ(Engine::Find("Keeper"), object);
}

TEST_F(HandleTest, AReusedSlotDoesNotResurrectOldHandles) {
  GameObject* first = Engine::CreateObject("First");
  Recorder* firstComponent = first->AddComponent<Recorder>();
  const uint32_t objectSlot = first->Slot();
  const uint32_t componentSlot = firstComponent->Slot();
  Ref<GameObject> oldObject(first);
  Ref<Recorder> oldComponent(firstComponent);
  // A base-class handle made from a typed one does its own check, so it too must read empty after
  // the destruction.
  Ref<Component> oldBase(oldComponent);

  Engine::DestroyImmediate(first);
  Engine::Step(0.02);

  // Freed slots are handed out again; the newcomers must take them for the check to mean anything.
  GameObject* second = Engine::CreateObject("Second");
  Recorder* secondComponent = second->AddComponent<Recorder>();
  // Either newcomer may land in either old slot, so all four pairings count; the order in which
  // freed slots come back is not part of the check.
  const bool reused = second->Slot() == objectSlot || secondComponent->Slot() == objectSlot ||
                      second->Slot() == componentSlot || secondComponent->Slot() == componentSlot;
  // Stops the test if no slot was reused, since the checks below would then pass without testing
  // reuse.
  ASSERT_TRUE(reused);

  EXPECT_FALSE(oldObject);
  EXPECT_FALSE(oldComponent);
  EXPECT_FALSE(oldBase);
  // The two handles may share a slot number, yet they must compare unequal because they mean
  // different objects.
  EXPECT_FALSE(oldObject == Ref<GameObject>(second));
  EXPECT_TRUE(Ref<GameObject>(second));
  EXPECT_TRUE(Ref<Recorder>(secondComponent));
}

TEST_F(HandleTest, HandlesCompareByIdentityAndConvertToBases) {
  GameObject* object = Engine::CreateObject();
  Recorder* recorder = object->AddComponent<Recorder>();
  Ref<Recorder> typed(recorder);
  Ref<Component> base(typed);
  EXPECT_EQ(base.Get(), static_cast<Component*>(recorder));
  EXPECT_TRUE(typed == recorder);
  EXPECT_TRUE(Ref<Recorder>(recorder) == typed);
  EXPECT_FALSE(Ref<Recorder>() == typed);

  Ref<Recorder> empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(Ref<GameObject>(nullptr));
  typed.Reset();
  EXPECT_FALSE(typed);
  EXPECT_TRUE(base) << "resetting one handle leaves the object and other handles alone";
}

TEST_F(HandleTest, DestroyingAChildUnlinksItFromItsParent) {
  GameObject* parent = Engine::CreateObject("Parent");
  GameObject* first = Engine::CreateObject("First");
  GameObject* second = Engine::CreateObject("Second");
  GameObject* third = Engine::CreateObject("Third");
  for (GameObject* child : {first, second, third})
    child->GetTransform().SetParent(&parent->GetTransform());

  // Takes out the middle child, so third moves from index 2 to 1 while first stays at 0; a gap or
  // a stale index would fail the checks below.
  Engine::Destroy(second);
  Engine::Step(0.02);
  // An ASSERT, because GetChild(1) below relies on there being two children.
  ASSERT_EQ(parent->GetTransform().ChildCount(), 2);
  EXPECT_EQ(parent->GetTransform().GetChild(0), &first->GetTransform());
  EXPECT_EQ(parent->GetTransform().GetChild(1), &third->GetTransform());
  EXPECT_EQ(third->GetTransform().SiblingIndex(), 1);

  // The parent's list must shrink at once, before the next Step: third, moved from 2 to 1 earlier,
  // is now at 0.
  Engine::DestroyImmediate(first);
  ASSERT_EQ(parent->GetTransform().ChildCount(), 1);
  EXPECT_EQ(parent->GetTransform().GetChild(0), &third->GetTransform());
  EXPECT_EQ(parent->GetTransform().Find("First"), nullptr);
  Engine::Step(0.02);
  EXPECT_EQ(parent->GetTransform().Position(), Vec3(0.f)) << "the parent is intact after the frees";
}

} // namespace
