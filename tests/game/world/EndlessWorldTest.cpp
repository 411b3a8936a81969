/*
 * Exercises the endless world, which lays chunks in a row ahead of a flying arrow, takes them from
 * a sequence of biomes and fades the scene's fog when the sequence enters a new one. The fixture
 * writes small JSON assets to a temporary data folder and loads them through the real loader, so a
 * test describes its world as text. Tests then move a plain object as the arrow, run the engine
 * for a while and inspect the active chunks, the fog and the skip notices. Skip distance and
 * current fog colour are static, so tests that build several worlds reset the engine between them.
 */
#include "game/world/EndlessWorld.h"
#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/Pause.h"
#include "game/core/GameSettings.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

const eng::Color Red{1.f, 0.f, 0.f, 1.f};
const eng::Color Blue{0.f, 0.f, 1.f, 1.f};

// The location manager's answer, set by the test.
class TestSpace : public ZK_SpaceState {
  // Waking registers the object as the space service. It answers "in space" until a test clears
  // inSpace.
  ENG_TYPE(TestSpace)
public:
  bool inSpace = true;
  void Awake() override { eng::Services::Provide<ZK_SpaceState>(this); }
  bool InSpace() const override { return inSpace; }
};

class EndlessWorldTest : public GameTest {
protected:
  // The three chunk templates differ only in name, and that name is what Names reports. A test can
  // therefore read the built order as a list of letters.
  void SetUp() override {
    GameTest::SetUp();
    root = dataFolder / "assets";
    for (const char* name : {"A", "B", "C"})
      Write(root / "Chunks" / (std::string(name) + ".json"),
            std::string(R"({"name": ")") + name + R"(", "components": [{"type": "ZK_Chunk"}]})");
  }

  // Missing folders are created and an existing file is overwritten, so a test can build one world
  // after another under the same file names.
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // A level with red scene fog and a world over the given biomes, each a {"FogColor", "Chunks"} body.
  ZK_EndlessWorld* MakeWorld(const std::vector<std::string>& biomes, float chunkSize, int startChunks) {
    // Every biome body goes to its own file, B0, B1 and so on, and the list collects the quoted
    // paths in order. Two biomes give "Data/B0", "Data/B1", which becomes the Biomes array of the
    // world data.
    std::string list;
    for (size_t i = 0; i < biomes.size(); ++i) {
      Write(root / "Data" / ("B" + std::to_string(i) + ".json"),
            R"({"type": "ZK_BiomeData", )" + biomes[i] + "}");
      list += (i ? ", " : "") + std::string("\"Data/B") + std::to_string(i) + "\"";
    }
    Write(root / "Data" / "W.json", R"({"type": "ZK_WorldData", "Biomes": [)" + list + "]}");
    // The scene's own fog is green, while the tests' first biomes use red. Reading red later
    // therefore proves that the world applied its biome's colour, not that the scene kept its own.
    Write(root / "Level.json", R"({"name": "Level", "children": [
      {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogColor": "#00FF00"}]},
      {"name": "World", "components": [{"type": "ZK_EndlessWorld", "_QV_world": "Data/W", "_chunkSize": )" +
                                   std::to_string(chunkSize) + R"(, "_startChunks": )" +
                                   std::to_string(startChunks) + R"(, "_chunksContainer": "Chunks"}],
       "children": [{"name": "Chunks"}]}]})");
    // The resource root must point at the written folder before the level is instantiated, because
    // the level names its data and templates by paths relative to it.
    eng::Resources::SetRoot(root);
    eng::GameObject* level = eng::Loader::Instantiate("Level");
    // A level that fails to load gives null, which is why callers assert on the result before
    // using it.
    return level ? level->GetComponentInChildren<ZK_EndlessWorld>() : nullptr;
  }

  static std::vector<std::string> Names(const ZK_EndlessWorld& world) {
    std::vector<std::string> names;
    for (const auto& chunk : world.ActiveChunks())
      names.push_back(chunk ? chunk->Name() : "<none>");
    return names;
  }

  // The world reads only the arrow's position in these tests, so a bare object without an arrow
  // component is enough.
  eng::GameObject* MakeArrow(float x) {
    eng::GameObject* arrow = eng::Engine::CreateObject("Arrow");
    arrow->GetTransform().SetLocalPosition({x, 0.f, 0.f});
    return arrow;
  }

  // The scene's tuning with the three values the chunk skip reads.
  ZK_GameSettings* MakeSettings(int skipDistance, int skipStep, int stepForFirstSpace) {
    // All three values are whole numbers. The skip is ChunksSkipDistance plus ChunksSkipStep for
    // each power step above StepForFirstSpace, counted in chunks.
    Write(root / "Data" / "Tuning.json", R"({"type": "ZK_GameSettingsData", "ChunksSkipDistance": )" +
                                             std::to_string(skipDistance) + R"(, "ChunksSkipStep": )" +
                                             std::to_string(skipStep) + R"(, "StepForFirstSpace": )" +
                                             std::to_string(stepForFirstSpace) + "}");
    // Both fields of the settings component refer to the same tuning file, so whichever is read
    // gives the same numbers.
    Write(root / "Settings.json", R"({"name": "Settings", "components": [{"type": "ZK_GameSettings",
      "_QV_GameSettings": "Data/Tuning", "_ZK_GameSettings": "Data/Tuning"}]})");
    eng::Resources::SetRoot(root);
    eng::GameObject* settings = eng::Loader::Instantiate("Settings");
    return settings ? settings->GetComponent<ZK_GameSettings>() : nullptr;
  }

  // The shot the level master reports with the next tracked arrow.
  void MakeBow(bool highPower, int powerStep) { shot = {highPower, powerStep}; }
  // Passes on the stored shot. Unless MakeBow was called the shot is a low-power one, so tests
  // about recycling alone cause no skip.
  bool Track(ZK_EndlessWorld* world, eng::GameObject* arrow) {
    return world->TrackArrow(arrow, shot.high, shot.step);
  }

  // Records what the monster spawner and the boss are told (both listen to the same notice).
  void ListenToSkips(ZK_EndlessWorld* world) {
    // The callback captures the fixture, so notices from successive worlds collect in the same
    // lists. A test that loops over cases expecting notices must clear them after each case.
    world->OnSkipNoticeEvent.Subscribe([this](float d) {
      monsterSkips.push_back(d);
      bossSkips.push_back(d);
    });
  }

  struct Shot {
    bool high = false;
    int step = 1;
  } shot;
  std::filesystem::path root;
  std::vector<float> monsterSkips;
  std::vector<float> bossSkips;
};

// Biome bodies in the form MakeWorld takes, with the chunk names expected from six start chunks.
struct SequenceCase {
  std::vector<std::string> biomes;
  std::vector<std::string> built;
};

TEST_F(EndlessWorldTest, ChunksFollowTheSequenceAndTheLastEntryRepeatsForEver) {
  // QuantityRepetitions counts the uses after the first, so B with 2 appears three times and an
  // entry without it once. The last entry of the last biome then goes on filling: in the first
  // case A, B, B, B is followed by two more B.
  const SequenceCase cases[] = {
      {{R"("Chunks": [{"Template": "Chunks/A"}, {"Template": "Chunks/B", "QuantityRepetitions": 2}])"},
       {"A", "B", "B", "B", "B", "B"}},
      {{R"("Chunks": [{"Template": "Chunks/A", "QuantityRepetitions": 1}])",
        R"("Chunks": [{"Template": "Chunks/B"}, {"Template": "Chunks/C"}])"},
       {"A", "A", "B", "C", "C", "C"}},
  };
  // The first chunk sits at x = 300 and the others follow one chunk size apart, here at 400, 500
  // and so on.
  for (const SequenceCase& c : cases) {
    ZK_EndlessWorld* world = MakeWorld(c.biomes, 100.f, 6);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Names(*world), c.built);
    for (size_t i = 0; i < world->ActiveChunks().size(); ++i)
      EXPECT_FLOAT_EQ(world->ActiveChunks()[i]->GetTransform().LocalPosition().x, 300.f + 100.f * i);
    // Removes the finished case's world, so the next one is built in an empty engine.
    eng::Engine::Reset();
  }
}

TEST_F(EndlessWorldTest, AWorldWithoutUsableDataSaysWhyAndBuildsNothing) {
  eng::LogCapture log;
  ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/Missing"}])"}, 100.f, 3);
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(world->ActiveChunks().empty());
  // With no usable template the world disables itself and logs the missing path once, so the fault
  // is reported a single time and not on each frame.
  EXPECT_FALSE(world->Enabled());
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Chunks/Missing"), 1);
  world->SkipChunk(); // must not touch the absent sequence
  RunFor(0.1);
}

TEST_F(EndlessWorldTest, TheWorldNeverShowsAGapAndKeepsItsChunkCount) {
  const float size = 300.f;
  ZK_EndlessWorld* world =
      MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}, {"Template": "Chunks/B"}])"}, size, 10);
  ASSERT_NE(world, nullptr);
  eng::GameObject* arrow = MakeArrow(0.f);
  ASSERT_TRUE(Track(world, arrow));
  // The second arrow is refused because the first is still alive. A refusal returns false and
  // leaves the tracked arrow as it was.
  EXPECT_FALSE(world->TrackArrow(MakeArrow(0.f))) << "a live tracked arrow is kept";
  // Raw pointers are kept here and read after the loop. That depends on recycled chunks being
  // switched off and not destroyed.
  std::vector<eng::GameObject*> seen;
  // The arrow covers 9000 units, thirty chunk lengths, in steps of 40. Steps much shorter than a
  // chunk let the checks see the moments just before and after a chunk is recycled.
  for (float x = 0.f; x < 30.f * size; x += 40.f) {
    arrow->GetTransform().SetLocalPosition({x, 0.f, 0.f});
    RunFor(2.0 / 60.0);
    const auto& chunks = world->ActiveChunks();
    ASSERT_EQ(chunks.size(), 10u) << x;
    for (size_t i = 0; i < chunks.size(); ++i) {
      ASSERT_TRUE(chunks[i]) << x;
      EXPECT_TRUE(chunks[i]->ActiveInHierarchy()) << x;
      if (i > 0) {
        // Neighbours must be exactly one chunk size apart, which rules out both gaps and overlaps.
        ASSERT_FLOAT_EQ(chunks[i]->GetTransform().LocalPosition().x,
                        chunks[i - 1]->GetTransform().LocalPosition().x + size)
            << "gap at arrow x " << x;
      }
      if (std::find(seen.begin(), seen.end(), chunks[i].Get()) == seen.end())
        seen.push_back(chunks[i].Get());
    }
    const float first = chunks.front()->GetTransform().LocalPosition().x;
    const float last = chunks.back()->GetTransform().LocalPosition().x;
    EXPECT_GE(first, x - ZK_EndlessWorld::RecycleDistanceBehind - 2.f * size) << "stale chunks behind";
    // The first chunk starts at 300 and cannot lie further back at the beginning. From x = 600 on,
    // the bound x - size takes over and demands a chunk at least one length behind the arrow.
    EXPECT_LE(first, std::max(300.f, x - size)) << "the world behind the arrow is covered";
    EXPECT_GE(last, x + size / 3.f) << "the world ahead of the arrow is covered";
  }
  int switchedOff = 0;
  // Ten of the chunks seen are still active, so the number switched off must be the total less
  // ten.
  for (eng::GameObject* chunk : seen)
    switchedOff += chunk->ActiveSelf() ? 0 : 1;
  EXPECT_EQ(switchedOff, static_cast<int>(seen.size()) - 10) << "chunks behind are switched off, not kept";
  // More than thirty distinct objects means that fresh chunks are built ahead, and old ones are
  // not moved to the front.
  EXPECT_GT(seen.size(), 30u);
}

TEST_F(EndlessWorldTest, AChunkGoesOnlyOnceTheArrowIsMoreThanTheRecycleDistanceAhead) {
  ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}])"}, 350.f, 10);
  ASSERT_NE(world, nullptr);
  eng::GameObject* first = world->ActiveChunks().front().Get();
  ASSERT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 300.f);
  // The arrow is exactly the recycle distance past the chunk at 300. The comparison is strict, so
  // the chunk stays until the arrow is half a unit further on.
  eng::GameObject* arrow = MakeArrow(300.f + ZK_EndlessWorld::RecycleDistanceBehind);
  Track(world, arrow);
  RunFor(0.2);
  EXPECT_TRUE(first->ActiveSelf()) << "exactly at the distance it stays";
  arrow->GetTransform().SetLocalPosition({300.5f + ZK_EndlessWorld::RecycleDistanceBehind, 0.f, 0.f});
  RunFor(0.2);
  EXPECT_FALSE(first->ActiveSelf());
  ASSERT_EQ(world->ActiveChunks().size(), 10u);
  // The ten start chunks end at 300 + 9 × 350 = 3450, so the replacement belongs at 3800.
  EXPECT_FLOAT_EQ(world->ActiveChunks().back()->GetTransform().LocalPosition().x, 300.f + 350.f * 10);
  world->StopTrackArrow();
  // The arrow is moved far past the whole world. Were it still followed, the front chunk would not
  // remain at 650, the place of the original second chunk.
  arrow->GetTransform().SetLocalPosition({1e6f, 0.f, 0.f});
  RunFor(0.2);
  EXPECT_FLOAT_EQ(world->ActiveChunks().front()->GetTransform().LocalPosition().x, 650.f)
      << "without a tracked arrow nothing is recycled";
}

TEST_F(EndlessWorldTest, SkippingMovesTheSequenceNotTheBuiltWorld) {
  ZK_EndlessWorld* world =
      MakeWorld({R"("FogColor": "#FF0000", "Chunks": [{"Template": "Chunks/A", "QuantityRepetitions": 3}])",
                 R"("FogColor": "#0000FF", "Chunks": [{"Template": "Chunks/B"}])"},
                1000.f, 2);
  ASSERT_NE(world, nullptr);
  RunFor(0.1);
  EXPECT_EQ(eng::RenderSettings::Current()->FogColor(), Red) << "the first biome's fog at once";
  // Four uses of A are available and two were built at the start. Two skips consume the rest,
  // which moves the cursor to the second biome.
  for (int i = 0; i < 2; ++i)
    world->SkipChunk();
  EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, 2 * ZK_EndlessWorld::SkippedChunkDistance);
  EXPECT_EQ(ZK_EndlessWorld::CurrentFogColor, Blue) << "the cursor is in the second biome";
  RunFor(0.5);
  EXPECT_EQ(eng::RenderSettings::Current()->FogColor(), Red) << "a skip does not fade the shown fog";
  ASSERT_EQ(world->ActiveChunks().size(), 2u) << "nothing is built";

  // One unit past the limit of the chunk at 300 recycles that chunk alone, since the next stands
  // at 1300. The new chunk takes B from the moved cursor but the next free place, 300 + 2 × 1000.
  Track(world, MakeArrow(300.f + ZK_EndlessWorld::RecycleDistanceBehind + 1.f));
  RunFor(0.1);
  EXPECT_EQ(Names(*world), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(world->ActiveChunks().back()->GetTransform().LocalPosition().x, 2300.f) << "no jump";
}

// Sums the differences of the three colour channels and leaves alpha out. Red to blue is 2, and
// equal colours give 0.
float Distance(const eng::Color& a, const eng::Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(EndlessWorldTest, EnteringABiomeFadesTheFogTowardsItsColourOverThreeSeconds) {
  ZK_EndlessWorld* world =
      MakeWorld({R"("FogColor": "#FF0000", "Chunks": [{"Template": "Chunks/A", "QuantityRepetitions": 1}])",
                 R"("FogColor": "#0000FF", "Chunks": [{"Template": "Chunks/B"}])",
                 R"("FogColor": "#0000FF", "Chunks": [{"Template": "Chunks/C"}])"},
                1000.f, 1);
  ASSERT_NE(world, nullptr);
  RunFor(0.1);
  eng::RenderSettings* look = eng::RenderSettings::Current();
  ASSERT_EQ(look->FogColor(), Red);

  // Recycling the first chunk builds the first biome's last use; the cursor enters the second.
  eng::GameObject* arrow = MakeArrow(300.f + ZK_EndlessWorld::RecycleDistanceBehind + 1.f);
  // A has two uses, one of them built at the start. This recycling builds the other, which is when
  // the fog begins to move towards blue.
  Track(world, arrow);
  const float start = Distance(look->FogColor(), Blue);
  RunFor(0.2);
  float previous = Distance(look->FogColor(), Blue);
  EXPECT_LT(previous, start) << "the fog moves towards the next biome's colour";
  EXPECT_GT(previous, 0.01f) << "it fades rather than jumps";
  // Twenty-eight steps of 0.1 s after the first 0.2 s reach the full three seconds. The half
  // second that follows is a margin for frame rounding.
  for (int step = 0; step < 28; ++step) {
    RunFor(0.1);
    const float now = Distance(look->FogColor(), Blue);
    EXPECT_LE(now, previous) << "never back towards the old colour, step " << step;
    previous = now;
  }
  RunFor(0.5);
  EXPECT_LT(Distance(look->FogColor(), Blue), 1e-4f);
  EXPECT_EQ(ZK_EndlessWorld::CurrentFogColor, Blue);

  // Building the second biome's only chunk enters the third, of the same fog: no fade.
  look->SetFogColor(Red);
  // The arrow passes the second A at 1300. The fog was set to red by hand just before, so any fade
  // towards blue would be visible; none starts because the new biome's colour equals the recorded
  // one.
  arrow->GetTransform().SetLocalPosition({1300.f + ZK_EndlessWorld::RecycleDistanceBehind + 1.f, 0.f, 0.f});
  RunFor(1.0);
  EXPECT_EQ(world->ActiveChunks().back()->Name(), "B");
  EXPECT_EQ(look->FogColor(), Red);
}

TEST_F(EndlessWorldTest, AHighPowerShotSkipsChunksAndTellsTheMonstersAndTheBossThreeSecondsLater) {
  // Eight uses of A, then B: one is built, six skipped, so the next two built are A then B.
  ZK_EndlessWorld* world =
      MakeWorld({R"("FogColor": "#FF0000", "Chunks": [{"Template": "Chunks/A", "QuantityRepetitions": 7}])",
                 R"("FogColor": "#0000FF", "Chunks": [{"Template": "Chunks/B"}])"},
                1000.f, 1);
  ASSERT_NE(world, nullptr);
  // The tuning must exist before the arrow is tracked, because the skip is worked out inside that
  // call.
  ASSERT_NE(MakeSettings(4, 2, 5), nullptr);
  MakeBow(true, 6);
  ListenToSkips(world);
  RunFor(0.1);

  eng::GameObject* arrow = MakeArrow(0.f);
  ASSERT_TRUE(Track(world, arrow));
  // The skip is 4 + 2 × (6 - 5) = 6 chunks of 550 units each, 3300 in total. This length is
  // separate from the chunk size of 1000 used to place the built chunks.
  EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, 3300.f);
  EXPECT_EQ(world->ActiveChunks().size(), 1u) << "skipped chunks are not built";

  // Both new chunks are built inside the notice's wait; entering the blue biome starts a fade,
  // which must not cancel the pending notice.
  arrow->GetTransform().SetLocalPosition({300.f + ZK_EndlessWorld::RecycleDistanceBehind + 1.f, 0.f, 0.f});
  RunFor(0.5);
  EXPECT_EQ(Names(*world), std::vector<std::string>{"A"}) << "the last use of A";
  EXPECT_EQ(ZK_EndlessWorld::CurrentFogColor, Blue);
  arrow->GetTransform().SetLocalPosition({1300.f + ZK_EndlessWorld::RecycleDistanceBehind + 1.f, 0.f, 0.f});
  RunFor(0.5);
  EXPECT_EQ(Names(*world), std::vector<std::string>{"B"});

  // Together with the two half seconds above this makes 2.9 s since tracking began, just short of
  // the notice. The next 0.2 s brings it to 3.1 s.
  RunFor(1.9);
  EXPECT_TRUE(monsterSkips.empty()) << "not before three seconds of game time";
  EXPECT_TRUE(bossSkips.empty());
  RunFor(0.2);
  EXPECT_EQ(monsterSkips, std::vector<float>{3300.f});
  EXPECT_EQ(bossSkips, std::vector<float>{3300.f});
}

TEST_F(EndlessWorldTest, TheNoticeWaitsForGameTimeNotRealTime) {
  ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_NE(MakeSettings(4, 2, 5), nullptr);
  MakeBow(true, 6);
  ListenToSkips(world);
  eng::Time::SetScale(0.5f);
  Track(world, MakeArrow(0.f));
  // At half speed five real seconds are 2.5 s for the game. The further 1.1 s gives 3.05 s, just
  // past the wait.
  RunFor(5.0);
  EXPECT_TRUE(monsterSkips.empty()) << "2.5 s of game time";
  RunFor(1.1);
  EXPECT_EQ(monsterSkips, std::vector<float>{3300.f});
  eng::Time::SetScale(1.f);
}

// One row of tuning values and shot strength with the distance it must produce. A negative
// distance is a legal result.
struct SkipCase {
  int skipDistance, skipStep, powerStep, stepForFirstSpace;
  float distance; // told to the monsters and the boss, and added to SkipDistance when above 0
};

TEST_F(EndlessWorldTest, TheSkipGrowsWithEveryPowerStepAboveTheFirstSpaceStep) {
  const SkipCase cases[] = {
      {4, 2, 6, 5, 3300.f}, // 4 + 2 × 1 chunks
      {4, 2, 5, 5, 2200.f}, // at the reference step
      {3, 1, 9, 5, 3850.f}, // 3 + 1 × 4
      {0, 0, 6, 5, 0.f},    // nothing to skip: still told
      {1, 2, 3, 5, -1650.f} // below the reference step: no chunk skipped, the negative distance told
  };
  for (const SkipCase& c : cases) {
    ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
    ASSERT_NE(world, nullptr);
    // World, tuning and shot are all in place before Track, which reads them in one go.
    ASSERT_NE(MakeSettings(c.skipDistance, c.skipStep, c.stepForFirstSpace), nullptr);
    MakeBow(true, c.powerStep);
    ListenToSkips(world);
    Track(world, MakeArrow(0.f));
    // The total skipped grows by positive distances only. The row with -1650 expects 0 here,
    // although listeners are still told -1650.
    EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, std::max(c.distance, 0.f)) << c.powerStep;
    RunFor(3.1);
    EXPECT_EQ(monsterSkips, std::vector<float>{c.distance}) << c.powerStep;
    EXPECT_EQ(bossSkips, std::vector<float>{c.distance}) << c.powerStep;
    monsterSkips.clear();
    bossSkips.clear();
    // The reset is needed for the next row, which compares SkipDistance with its own distance
    // alone and not with a running sum.
    eng::Engine::Reset();
  }
}

// Three conditions for a skip, and a label printed when a case fails.
struct NoSkipCase {
  bool bow, highPower, settings;
  const char* what;
};

TEST_F(EndlessWorldTest, WithoutAHighPowerShotOrItsPartsNothingIsSkipped) {
  // Each row switches off one condition and keeps the other two, so a skip in any row points to
  // the condition that was ignored.
  const NoSkipCase cases[] = {{true, false, true, "a shot below the high threshold"},
                              {false, true, true, "no bow"},
                              {true, true, false, "no tuning"}};
  for (const NoSkipCase& c : cases) {
    ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
    ASSERT_NE(world, nullptr);
    if (c.settings) {
      ASSERT_NE(MakeSettings(4, 2, 5), nullptr);
    }
    // Returns to the default low-power shot, so a row without a bow does not inherit the shot of
    // the row before.
    shot = {};
    if (c.bow)
      MakeBow(c.highPower, 6);
    ListenToSkips(world);
    eng::GameObject* arrow = MakeArrow(0.f);
    // Tracking succeeds whether or not a skip follows, so chunks can still be recycled after a
    // weak shot.
    EXPECT_TRUE(Track(world, arrow)) << c.what;
    EXPECT_EQ(world->TrackedArrow(), arrow) << c.what;
    // Four seconds is longer than the notice's three-second wait, so a late notice would also be
    // caught.
    RunFor(4.0);
    EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, 0.f) << c.what;
    EXPECT_TRUE(monsterSkips.empty()) << c.what;
    EXPECT_TRUE(bossSkips.empty()) << c.what;
    eng::Engine::Reset();
  }
}

TEST_F(EndlessWorldTest, TrackingTheSameLiveArrowAgainChangesNothing) {
  ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_NE(MakeSettings(4, 2, 5), nullptr);
  MakeBow(true, 6);
  ListenToSkips(world);
  eng::GameObject* arrow = MakeArrow(0.f);
  ASSERT_TRUE(Track(world, arrow));
  RunFor(1.0);
  EXPECT_FALSE(Track(world, arrow));
  EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, 3300.f) << "no second skip";
  // Five seconds have now passed since the first call, enough for a second notice from the
  // repeated call to have arrived.
  RunFor(4.0);
  EXPECT_EQ(monsterSkips.size(), 1u);
  EXPECT_EQ(bossSkips.size(), 1u);

  // Once the arrow is gone the next one is tracked and skips again.
  eng::Engine::Destroy(arrow);
  // The engine is run briefly so that the destroyed arrow is really gone before the next one is
  // offered.
  RunFor(0.1);
  EXPECT_TRUE(Track(world, MakeArrow(0.f)));
  // The distance accumulates over shots: 3300 from each of the two arrows.
  EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, 6600.f);
}

TEST_F(EndlessWorldTest, InSpaceAFogChangeIsOnlyRecorded) {
  eng::GameObject* monster = eng::Engine::CreateObject("Monster");
  eng::SpriteRenderer* fog = monster->AddComponent<eng::SpriteRenderer>();
  int asked = 0;
  TestSpace* space = eng::Engine::CreateObject("Location")->AddComponent<TestSpace>();
  // A reference to the service's own flag, so the test can bring the run back to earth later
  // without replacing the service.
  bool& inSpace = space->inSpace;
  ZK_EndlessWorld* world =
      MakeWorld({R"("FogColor": "#FF0000", "Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
  ASSERT_NE(world, nullptr);
  // The listener is added after the world is made but before the engine first runs, in time for
  // the first biome's fog to reach the sprite.
  world->OnCollectFogSprites.Subscribe([&](std::vector<eng::SpriteRenderer*>& found) {
    ++asked;
    found.push_back(fog);
  });
  RunFor(0.1);
  eng::RenderSettings* look = eng::RenderSettings::Current();
  ASSERT_EQ(look->FogColor(), Red);
  ASSERT_EQ(fog->GetColor(), Red) << "the fog sprites take the first biome's fog at once";
  // The first biome's fog has already asked for sprites, so the count starts again before the
  // change under test.
  asked = 0;

  // In space the recorded colour changes at once, but neither the scene nor the sprites follow and
  // no sprites are collected.
  world->ChangeFog(Blue);
  EXPECT_EQ(ZK_EndlessWorld::CurrentFogColor, Blue);
  RunFor(4.0);
  EXPECT_EQ(look->FogColor(), Red);
  EXPECT_EQ(fog->GetColor(), Red);
  EXPECT_EQ(asked, 0);

  // Back on earth the same colour is no news; a new one fades.
  inSpace = false;
  // Blue was already recorded in space, so this call counts as no change and the shown fog stays
  // red. A change is judged against the recorded colour, not the visible one.
  world->ChangeFog(Blue);
  RunFor(1.0);
  EXPECT_EQ(look->FogColor(), Red);
  const eng::Color green{0.f, 1.f, 0.f, 1.f};
  world->ChangeFog(green);
  // Half a second more than the fade's length, so the end colour must have been reached.
  RunFor(3.5);
  EXPECT_LT(Distance(look->FogColor(), green), 1e-4f);
}

TEST_F(EndlessWorldTest, AFadeColoursTheFogSpritesFoundAtItsStart) {
  ZK_EndlessWorld* world =
      MakeWorld({R"("FogColor": "#FF0000", "Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
  ASSERT_NE(world, nullptr);
  std::vector<eng::SpriteRenderer*> sprites;
  for (const char* name : {"Boss", "Slime", "Bomb"})
    sprites.push_back(eng::Engine::CreateObject(name)->AddComponent<eng::SpriteRenderer>());
  int asked = 0;
  world->OnCollectFogSprites.Subscribe([&](std::vector<eng::SpriteRenderer*>& found) {
    ++asked;
    found.insert(found.end(), sprites.begin(), sprites.end());
  });
  RunFor(0.1);
  asked = 0;
  world->ChangeFog(Blue);
  // The sprites are collected inside the call that starts the fade, before any frame has run.
  // Collecting again on later frames would raise this count.
  EXPECT_EQ(asked, 1);
  RunFor(0.5);
  EXPECT_EQ(asked, 1) << "found once per fade";
  const float start = Distance(Red, Blue);
  for (eng::SpriteRenderer* sprite : sprites) {
    // Half a second into the fade each sprite must lie strictly between the two colours, having
    // left red without reaching blue.
    EXPECT_LT(Distance(sprite->GetColor(), Blue), start) << sprite->Owner().Name();
    EXPECT_GT(Distance(sprite->GetColor(), Blue), 0.01f) << sprite->Owner().Name();
  }
  // A monster gone during the fade is simply left out.
  eng::Engine::Destroy(&sprites[1]->Owner());
  // The test's own list holds raw pointers, so the destroyed sprite is removed before the last
  // loop reads the remaining ones.
  sprites.erase(sprites.begin() + 1);
  RunFor(3.0);
  for (eng::SpriteRenderer* sprite : sprites)
    EXPECT_EQ(sprite->GetColor(), Blue) << sprite->Owner().Name();
  EXPECT_EQ(eng::RenderSettings::Current()->FogColor(), Blue);
}

TEST_F(EndlessWorldTest, TheFadeClockStandsStillWhileTheRunIsPaused) {
  ZK_EndlessWorld* world =
      MakeWorld({R"("FogColor": "#FF0000", "Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 1);
  ASSERT_NE(world, nullptr);
  RunFor(0.1);
  eng::RenderSettings* look = eng::RenderSettings::Current();
  ZK_Pause::IsActive = true;
  // The change is accepted during the pause, but its clock does not advance with the frames that
  // follow.
  world->ChangeFog(Blue);
  RunFor(5.0);
  // Half of the red to blue distance is 1. Five seconds of counted time would have finished the
  // fade and left 0.
  EXPECT_GT(Distance(look->FogColor(), Blue), 0.5f * Distance(Red, Blue))
      << "a paused fade barely starts, however long the pause";
  ZK_Pause::IsActive = false;
  // Only this half second counts towards the fade, so blue cannot be reached yet. The three
  // seconds after it complete the fade.
  RunFor(0.5);
  EXPECT_GT(Distance(look->FogColor(), Blue), 1e-2f) << "the fade goes on where it stood";
  RunFor(3.0);
  EXPECT_LT(Distance(look->FogColor(), Blue), 1e-4f);
}

TEST_F(EndlessWorldTest, OnceTheTrackedArrowIsGoneRecyclingFollowsTheLastOfferedArrow) {
  ZK_EndlessWorld* world = MakeWorld({R"("Chunks": [{"Template": "Chunks/A"}])"}, 550.f, 3);
  ASSERT_NE(world, nullptr);
  eng::GameObject* first = world->ActiveChunks().front().Get();
  eng::GameObject* old = MakeArrow(0.f);
  ASSERT_TRUE(Track(world, old));
  // The second wind launches a fresh arrow while the old one is still there.
  eng::GameObject* arrow = MakeArrow(300.f + ZK_EndlessWorld::RecycleDistanceBehind + 1.f);
  // The new arrow is refused while the old one lives, yet the world remembers it as the latest
  // offer.
  EXPECT_FALSE(Track(world, arrow));
  RunFor(0.2);
  EXPECT_TRUE(first->ActiveSelf()) << "the old arrow is still followed";
  EXPECT_EQ(world->TrackedArrow(), old);

  // No further Track call is made. The world must notice by itself that its arrow is gone and take
  // up the remembered one, which already stands past the first chunk's limit.
  eng::Engine::Destroy(old);
  RunFor(0.2);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(world->TrackedArrow(), arrow);
  ASSERT_EQ(world->ActiveChunks().size(), 3u);
  // Three start chunks stood at 300, 850 and 1400, so the one built by this recycling is placed at
  // 1950.
  EXPECT_FLOAT_EQ(world->ActiveChunks().back()->GetTransform().LocalPosition().x, 300.f + 3 * 550.f);
}

} // namespace
