// The window manager: making windows from templates, the global stacking order, closing with and
// without destroy, Clear's survivors, time held while a window asks for it, and analytics.

#include "../GameTestSupport.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsBackends.h"
#include "engine/ui/Canvas.h"
#include "game/services/AnalyticsService.h"
#include "game/services/TimeManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowManager.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

// Windows of the test's own that count what the manager tells them.
class ProbeWindow : public ZK_WindowBase {
  ENG_TYPE(ProbeWindow)
public:
  void OnShow(const ZK_WindowManager::ZK_WindowSettings& settings) override {
    ZK_WindowBase::OnShow(settings);
    ++shows;
  }
  void OnBecameCurrent() override { ++becameCurrent; }
  void OnClose() override {
    ZK_WindowBase::OnClose();
    ++closes;
  }
  // Separate counters tell a fresh show from a repeated one: a show of a window that is already
  // open raises becameCurrent and leaves shows alone.
  int shows = 0;
  int becameCurrent = 0;
  int closes = 0;
};
// A distinct class gives the manager a second window to stack, since it keeps one window per
// class. It inherits the counters, and being derived from ProbeWindow it also tests that a
// template is matched by exact class.
class OtherProbeWindow : public ProbeWindow {
  ENG_TYPE(OtherProbeWindow)
};
class SystemProbeWindow : public ProbeWindow {
  ENG_TYPE(SystemProbeWindow)
};
// Registration lets the JSON templates below create these components from their "type" strings.
ENG_REGISTER_COMPONENT(ProbeWindow);
ENG_REGISTER_COMPONENT(OtherProbeWindow);
ENG_REGISTER_COMPONENT(SystemProbeWindow);

namespace {

class WindowManagerTest : public GameTest {
protected:
  // The base set-up comes first because the templates go under dataFolder. The resource root is
  // switched only after they are written.
  void SetUp() override {
    GameTest::SetUp();
    ResetSingletons();
    root = dataFolder / "resources";
    // Two canvases with authored orders 0 and 3: the order of a show offsets both.
    Write("ProbeWindow", R"({"name": "Probe", "components": [{"type": "Canvas"}, {"type": "ProbeWindow"}],
                             "children": [{"name": "Top", "active": false,
                                           "components": [{"type": "Canvas", "sortingOrder": 3}]}]})");
    Write("OtherProbeWindow", R"({"name": "Other", "components": [{"type": "OtherProbeWindow"}]})");
    // The tag on the root object is what sets this window apart from the other two when Clear
    // picks its survivors.
    Write("SystemProbeWindow",
          R"({"name": "System", "tag": "UiWindowSystem", "components": [{"type": "SystemProbeWindow"}]})");
    eng::Resources::SetRoot(root);
  }
  void TearDown() override {
    ResetSingletons();
    GameTest::TearDown();
  }
  static void ResetSingletons() { eng::EventLogBackend::ResetForTests(); }
  void Write(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(root / "ZK_Resources" / "Windows");
    // The stream is a temporary, so the file is flushed and closed before the next statement can
    // load it. Opening it truncates, which lets a test replace a template written by SetUp.
    std::ofstream(root / "ZK_Resources" / "Windows" / (name + ".json")) << json;
  }
  // Instance() returns null after Engine::Quit, so this must not be called from then on.
  ZK_WindowManager& Manager() { return *ZK_WindowManager::Instance(); }
  // Waits for the first analytics back end, which writes nothing until it is ready.
  static bool AnalyticsReady() {
    AnalyticsService* analytics = AnalyticsService::Instance();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Each turn both sleeps for real time and steps a frame, so readiness may depend on either.
    // The five-second limit turns a back end that never gets ready into a failed assertion instead
    // of a hang.
    while (!analytics->IsReady() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      eng::Engine::Step(1.0 / 60);
    }
    return analytics->IsReady();
  }
  // The custom events written so far: their names and the window each names.
  static std::vector<std::pair<std::string, std::string>> Reported() {
    std::vector<std::pair<std::string, std::string>> events;
    std::ifstream in(eng::EventLogBackend::File());
    // One JSON object per line, in the order written. If the file does not exist the loop never
    // runs and the result is empty; a missing "event" or "Window" key reads as an empty string.
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line);
      events.emplace_back(event.value("event", ""), event["parameters"].value("Window", ""));
    }
    return events;
  }

  std::filesystem::path root;
};

TEST_F(WindowManagerTest, ShowingTheSameClassTwiceKeepsOneWindowAndRaisesTheOrder) {
  ProbeWindow* first = Manager().Show<ProbeWindow>();
  ASSERT_NE(first, nullptr);
  // The order rests at 1 with nothing shown, and each show raises it before the window takes it: 1
  // + 1 = 2.
  EXPECT_EQ(first->SortingOrder, 2);
  ProbeWindow* second = Manager().Show<ProbeWindow>();
  EXPECT_EQ(second, first);
  EXPECT_EQ(Manager().Windows().size(), 1u);
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 3);
  // The second show reached the open window as OnBecameCurrent, not as another OnShow.
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(first->becameCurrent, 1);
  // Both canvases, the inactive one too, keep their authored order offset by the show's.
  ASSERT_EQ(first->Canvases.size(), 2u);
  // The second show has order 3, so the authored 0 and 3 become 0 + 3 = 3 and 3 + 3 = 6. Adding to
  // the previous result instead would give 5 and 8.
  EXPECT_EQ(first->Canvases[0]->SortingOrder(), 3);
  EXPECT_EQ(first->Canvases[1]->SortingOrder(), 6);
  EXPECT_TRUE(first->IsReady);
  EXPECT_EQ(first->GetTransform().Parent(), &Manager().GetTransform());
}

TEST_F(WindowManagerTest, ClosingFromTheWindowKeepsItForTheNextShow) {
  ProbeWindow* window = Manager().Show<ProbeWindow>();
  window->Close();
  EXPECT_FALSE(window->Owner().ActiveSelf());
  EXPECT_TRUE(window->IsClosing);
  EXPECT_TRUE(Manager().IsClosed<ProbeWindow>());
  // A closed window stays cached but is hidden from Get, so callers see null until it is shown
  // again.
  EXPECT_EQ(Manager().Get<ProbeWindow>(), nullptr);
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 1);
  // Closing again does nothing: no second close notification.
  Manager().Close(window);
  EXPECT_EQ(window->closes, 1);

  EXPECT_EQ(Manager().Show<ProbeWindow>(), window);
  EXPECT_TRUE(Manager().IsOpen<ProbeWindow>());
  EXPECT_FALSE(window->IsClosing);
  EXPECT_EQ(window->shows, 2);
  // Reopening a closed window counts as a full show, so OnShow ran twice and OnBecameCurrent not
  // at all.
  EXPECT_EQ(window->becameCurrent, 0);
}

TEST_F(WindowManagerTest, OnlyClosingTheTopWindowLowersTheOrder) {
  ProbeWindow* low = Manager().Show<ProbeWindow>();
  OtherProbeWindow* high = Manager().Show<OtherProbeWindow>();
  EXPECT_EQ(Manager().GetActiveWindow(), high);
  EXPECT_TRUE(Manager().IsCurrent(*high));
  EXPECT_FALSE(low->IsCurrent());
  // The comparison is strict: low sits at order 2 and is left out, high sits at 3.
  EXPECT_EQ(Manager().GetAllWindowsWithLayerMore(2), (std::vector<ZK_WindowBase*>{high}));

  Manager().Close<ProbeWindow>();
  // Closing a window below the top leaves the order at 3, because high still occupies it.
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 3);
  // The window left on top hears that it is current again.
  EXPECT_EQ(high->becameCurrent, 1);
  Manager().Close<OtherProbeWindow>();
  // The order drops by one for the top window only, so it ends at 2 although nothing is open. The
  // gap left by low is not reclaimed here.
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 2);
  EXPECT_EQ(Manager().GetActiveWindow(), nullptr);
}

TEST_F(WindowManagerTest, ClosingWithDestroyForgetsTheWindow) {
  ProbeWindow* window = Manager().Show<ProbeWindow>();
  // Taken before the close so that the destruction can be observed without touching the freed
  // window.
  eng::Ref<eng::GameObject> object = &window->Owner();
  Manager().Close<ProbeWindow>(true, false);
  EXPECT_TRUE(Manager().Windows().empty());
  // The manager forgets the window at once; the object itself is checked only after a frame has
  // passed.
  eng::Engine::Step(1.0 / 60);
  EXPECT_FALSE(object);
  ProbeWindow* again = Manager().Show<ProbeWindow>();
  ASSERT_NE(again, nullptr);
  // A count of 1 shows that this is a new instance built from the template, not the old one
  // reused.
  EXPECT_EQ(again->shows, 1);
}

TEST_F(WindowManagerTest, ClearKeepsSystemWindowsAndResetsTheOrder) {
  Manager().Show<ProbeWindow>();
  Manager().Show<OtherProbeWindow>();
  SystemProbeWindow* system = Manager().Show<SystemProbeWindow>();
  Manager().Clear();
  EXPECT_EQ(Manager().Windows(), (std::vector<ZK_WindowBase*>{system}));
  // Three shows had raised the order to 4. It returns to 1 even though the system window stays
  // open.
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 1);
  EXPECT_EQ(system->closes, 0);
}

TEST_F(WindowManagerTest, APausingWindowHoldsTimeUntilItCloses) {
  const ZK_WindowManager::ZK_WindowSettings pausing{.Pause = true};
  ProbeWindow* window = Manager().Show<ProbeWindow>(&pausing);
  EXPECT_EQ(eng::Time::Scale(), 0.f);
  // A plain window on top leaves the time held; closing it makes the pausing one current again.
  Manager().Show<OtherProbeWindow>();
  Manager().Close<OtherProbeWindow>();
  EXPECT_EQ(eng::Time::Scale(), 0.f);
  window->Close();
  EXPECT_EQ(eng::Time::Scale(), 1.f);
}

TEST_F(WindowManagerTest, AMissingOrMismatchedTemplateShowsNothing) {
  Write("OtherProbeWindow", R"({"name": "Wrong", "components": [{"type": "ProbeWindow"}]})");
  eng::LogCapture log;
  EXPECT_EQ(Manager().Show<OtherProbeWindow>(), nullptr);
  // The template loads, but its root carries only the base class ProbeWindow, which does not
  // satisfy a request for OtherProbeWindow.
  EXPECT_TRUE(log.Contains("has no OtherProbeWindow"));
  std::filesystem::remove(root / "ZK_Resources" / "Windows" / "ProbeWindow.json");
  EXPECT_EQ(Manager().Show<ProbeWindow>(), nullptr);
  EXPECT_TRUE(Manager().Windows().empty());
}

TEST_F(WindowManagerTest, ABrokenTemplateNamesItsFileAndField) {
  // The order is a string where a number is needed. The log must give both the resource path and
  // the component's field, so that the bad value can be found.
  Write("ProbeWindow", R"({"name": "Probe", "components": [{"type": "Canvas", "sortingOrder": "high"}]})");
  eng::LogCapture log;
  EXPECT_EQ(Manager().Show<ProbeWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("ZK_Resources/Windows/ProbeWindow"));
  EXPECT_TRUE(log.Contains("Canvas.sortingOrder"));
}

TEST_F(WindowManagerTest, ManagerIsOneKeptObjectAndNoneAfterQuit) {
  ZK_WindowManager* manager = ZK_WindowManager::Instance();
  EXPECT_EQ(ZK_WindowManager::Instance(), manager);
  EXPECT_EQ(manager->Owner().Name(), "ZK_WindowManager");
  EXPECT_TRUE(manager->Owner().KeptAlive());
  eng::GameObject* duplicate = eng::Engine::CreateObject("Duplicate");
  eng::Ref<eng::GameObject> held = duplicate;
  duplicate->AddComponent<ZK_WindowManager>();
  // No frame is stepped: adding a second manager destroys its object during AddComponent.
  EXPECT_FALSE(held);
  eng::Engine::Quit();
  // After quitting, Instance() must not create a new manager.
  EXPECT_EQ(ZK_WindowManager::Instance(), nullptr);
}

TEST_F(WindowManagerTest, ShowsAndClosesAreReportedByClassName) {
  // Events sent before the back end is ready would not be written, and the list below would come
  // up short.
  ASSERT_TRUE(AnalyticsReady());
  Manager().Show<ProbeWindow>();
  Manager().Show<ProbeWindow>();
  Manager().Close<ProbeWindow>(false, false);
  // The manager tells analytics which window is on top: none before the first show is made.
  EXPECT_EQ(Reported(),
            (std::vector<std::pair<std::string, std::string>>{{"ShowWindow_ProbeWindow", "None"},
                                                              {"ShowWindow_ProbeWindow", "Probe"},
                                                              {"CloseWindow_ProbeWindow", "Probe"}}));
}

TEST_F(WindowManagerTest, ClearingAPausingWindowGivesTheTimeBack) {
  const ZK_WindowManager::ZK_WindowSettings pausing{.Pause = true};
  Manager().Show<ProbeWindow>(&pausing);
  Manager().Show<OtherProbeWindow>();
  ASSERT_EQ(eng::Time::Scale(), 0.f);
  // The pausing window lies under a plain one, so Clear has to release the time for any window it
  // removes, not just for the top one.
  Manager().Clear();
  EXPECT_EQ(eng::Time::Scale(), 1.f);
}

TEST_F(WindowManagerTest, ClearLeavesTheTimeHeldByAKeptSystemWindow) {
  const ZK_WindowManager::ZK_WindowSettings pausing{.Pause = true};
  Manager().Show<ProbeWindow>(&pausing);
  Manager().Show<SystemProbeWindow>(&pausing);
  // Both windows asked for the pause. Removing the first must not release it while the surviving
  // system window still needs it.
  Manager().Clear();
  EXPECT_EQ(eng::Time::Scale(), 0.f);
}

TEST_F(WindowManagerTest, ClearWithNoPausingWindowLeavesAPauseFromElsewhere) {
  Manager().Show<ProbeWindow>();
  // This pause is set directly on the time manager. No window asked for it, so Clear has no claim
  // to release it.
  ZK_TimeManager::Instance()->SetPause(true);
  Manager().Clear();
  EXPECT_EQ(eng::Time::Scale(), 0.f);
}

// A window that fails to show, by each way a show can fail.
struct FailedShow {
  // Also used as the suffix of the generated test name, so it must be unique and hold only letters
  // and digits.
  std::string name;
  std::string probeTemplate; // empty: the template file is missing
  bool byObject;             // shown through Show<T>(nullptr) rather than by class
};

// The fixture already derives from the test base class, so only the parameter interface is added.
class FailedShowTest : public WindowManagerTest, public ::testing::WithParamInterface<FailedShow> {};

TEST_P(FailedShowTest, IsNeitherStackedNorReported) {
  ASSERT_TRUE(AnalyticsReady());
  Manager().Show<OtherProbeWindow>();
  // A window that does show sets the baseline: order 2 and one event. The failed show must leave
  // both as they are.
  ASSERT_EQ(ZK_WindowManager::SortingOrder, 2);
  if (GetParam().probeTemplate.empty())
    std::filesystem::remove(root / "ZK_Resources" / "Windows" / "ProbeWindow.json");
  else
    Write("ProbeWindow", GetParam().probeTemplate);
  eng::LogCapture log;
  // The cast picks the form that takes a window; a bare nullptr could also stand for the settings
  // pointer.
  const ZK_WindowBase* shown = GetParam().byObject
                                   ? Manager().Show<ProbeWindow>(static_cast<ZK_WindowBase*>(nullptr))
                                   : Manager().Show<ProbeWindow>();
  EXPECT_EQ(shown, nullptr);
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 2);
  EXPECT_EQ(Reported(),
            (std::vector<std::pair<std::string, std::string>>{{"ShowWindow_OtherProbeWindow", "None"}}));
  // The next show stacks right above the window that did show.
  Manager().Show<SystemProbeWindow>();
  // If the failed show had used up an order, this would be 4.
  EXPECT_EQ(ZK_WindowManager::SortingOrder, 3);
}

// The first two cases remove the template file. WrongRoot offers a class derived from the one
// requested, which must still be refused, and the BrokenField cases fail while a component's
// fields are read. The missing and broken templates run through both forms of Show.
INSTANTIATE_TEST_SUITE_P(
    Templates, FailedShowTest,
    ::testing::Values(
        FailedShow{"Missing", "", false}, FailedShow{"MissingByObject", "", true},
        FailedShow{"WrongRoot", R"({"name": "Wrong", "components": [{"type": "OtherProbeWindow"}]})", false},
        FailedShow{"BrokenField",
                   R"({"name": "Probe", "components": [{"type": "Canvas", "sortingOrder": "high"}]})", false},
        FailedShow{"BrokenFieldByObject",
                   R"({"name": "Probe", "components": [{"type": "Canvas", "sortingOrder": "high"}]})", true}),
    [](const ::testing::TestParamInfo<FailedShow>& info) { return info.param.name; });

} // namespace
