/*
 * Checks how long event connections, services and run-wide values last. Listeners count what they
 * hear through callbacks that capture them, so a connection outliving its owner would touch a
 * destroyed object. The fixture resets the engine before and after each test, so no object or
 * provider carries over.
 */
#include "engine/core/Event.h"
#include "EngineTestSupport.h"
#include "engine/core/RunWide.h"
#include "engine/core/Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Listener : public eng::Component {
  ENG_TYPE(Listener)
public:
  int heard = 0;
};

class EventTest : public ::testing::Test {
protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override { eng::Engine::Reset(); }

  static Listener* MakeListener() { return eng::Engine::CreateObject("Listener")->AddComponent<Listener>(); }
};

TEST_F(EventTest, AnOwnedConnectionEndsWithItsComponent) {
  eng::Event<int> event;
  Listener* listener = MakeListener();
  event.Subscribe(listener, [listener](int n) { listener->heard += n; });
  event.Invoke(2);
  EXPECT_EQ(listener->heard, 2);
  // This destroys the listener along with its object, so from here on only the event may be asked.
  eng::Engine::DestroyImmediate(&listener->Owner());
  EXPECT_EQ(event.Count(), 0);
  // Raising after the owner went must not call into it (the sanitizer run would catch the use).
  event.Invoke(5);
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, AComponentHearsOnlyWhileEnabledAndActive) {
  eng::Event<> event;
  Listener* listener = MakeListener();
  event.Subscribe(listener, [listener] { ++listener->heard; });
  struct Case {
    bool enabled;
    bool active;
    int heard;
  };
  // Sums what each row should add, giving 1, 1, 1, 2. The last row switches everything back on and
  // shows that the connection outlasted the silent rows.
  int expected = 0;
  for (const Case& c :
       {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
    listener->SetEnabled(c.enabled);
    listener->Owner().SetActive(c.active);
    event.Invoke();
    expected += c.heard;
    EXPECT_EQ(listener->heard, expected) << c.enabled << c.active;
  }
  EXPECT_EQ(event.Count(), 1) << "a switched-off listener keeps its connection";
}

TEST_F(EventTest, AnObjectOwnerHearsWhileItExistsEvenHidden) {
  eng::Event<> event;
  Listener* listener = MakeListener();
  // The owner here is the object and not the component, so hiding the object does not silence the
  // callback as it does in the test above.
  event.Subscribe(&listener->Owner(), [listener] { ++listener->heard; });
  listener->Owner().SetActive(false);
  event.Invoke();
  EXPECT_EQ(listener->heard, 1);
  eng::Engine::DestroyImmediate(&listener->Owner());
  event.Invoke();
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, CancellingDuringARaiseSkipsTheRestAndAddingWaitsForTheNext) {
  eng::Event<> event;
  std::vector<int> order;
  // Declared ahead of the first callback, which captures it by reference and cancels it before its
  // turn comes.
  eng::Subscription second;
  event.Subscribe([&] {
    order.push_back(1);
    second.Cancel();
    event.Subscribe([&] { order.push_back(3); });
  });
  second = event.Subscribe([&] { order.push_back(2); });
  event.Invoke();
  EXPECT_EQ(order, std::vector<int>{1});
  EXPECT_FALSE(second.Connected());
  order.clear();
  // The first callback runs again and adds another 3, which also has to wait, so the order is 1, 3
  // and not 1, 3, 3.
  event.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(EventTest, AHandleOutlivingItsEventCancelsSafely) {
  eng::Subscription handle;
  {
    eng::Event<> event;
    handle = event.Subscribe([] {});
    EXPECT_TRUE(handle.Connected());
  }
  EXPECT_FALSE(handle.Connected());
  // Cancelling must do nothing once the event is gone, however often it is called.
  handle.Cancel();
  handle.Cancel();
}

class Answer : public eng::Component {
  ENG_TYPE(Answer)
public:
  int value = 0;
};

TEST_F(EventTest, AServiceIsFoundWhileItsProviderLives) {
  EXPECT_EQ(eng::Services::Find<Answer>(), nullptr);
  Answer* first = eng::Engine::CreateObject("First")->AddComponent<Answer>();
  eng::Services::Provide(first);
  EXPECT_EQ(eng::Services::Find<Answer>(), first);
  Answer* second = eng::Engine::CreateObject("Second")->AddComponent<Answer>();
  eng::Services::Provide(second);
  EXPECT_EQ(eng::Services::Find<Answer>(), second) << "the later provider answers";
  eng::Engine::DestroyImmediate(&second->Owner());
  EXPECT_EQ(eng::Services::Find<Answer>(), nullptr) << "a destroyed provider is not found, nor an older one";
  eng::Services::Provide(first);
  // The first provider is still alive here, so finding nothing is the work of the reset itself.
  eng::Services::Reset();
  EXPECT_EQ(eng::Services::Find<Answer>(), nullptr);
}

TEST_F(EventTest, RunWideValuesGoBackToTheirStartTogether) {
  // Starting at 3 tells a return to the start value apart from a plain zeroing.
  static eng::RunWide<int> counter{3};
  static eng::RunWide<bool> flag{false};
  counter = 9;
  ++counter;
  flag = true;
  EXPECT_EQ(counter.Get(), 10);
  eng::RunWideState::ResetAll();
  EXPECT_EQ(counter.Get(), 3);
  EXPECT_FALSE(flag);
}

} // namespace
