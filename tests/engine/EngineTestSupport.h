#pragma once

// Shared pieces of the engine tests: a fresh engine per test, a scratch folder, and a component that
// writes every notification it gets into one journal so a test can compare the exact order.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace enginetest {

// A folder of its own under the system's temp folder, removed with everything in it at the end.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  // Writes a file under the folder, making the folders on its way.
  void Write(const std::string& relative, std::string_view bytes) const;
  // The names of the files directly in a folder under this one ("" for this one), sorted.
  std::vector<std::string> List(const std::string& relative = "") const;

private:
  std::filesystem::path path;
};

// Everything the test components noticed, in the order they noticed it.
std::vector<std::string>& Journal();
void Note(std::string line);
// The journal lines that start with a prefix (one object's lines, say).
std::vector<std::string> JournalOf(std::string_view prefix);

// Every engine test starts and ends on an empty engine with the real resource folder.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

void StepFrames(int frames, double seconds);

// Writes "<object name>.<notification>" for each notification it receives.
class Recorder : public eng::Component {
  ENG_TYPE(Recorder)
public:
  void Awake() override { Note(Owner().Name() + ".Awake"); }
  void OnEnable() override { Note(Owner().Name() + ".OnEnable"); }
  void Start() override { Note(Owner().Name() + ".Start"); }
  void FixedUpdate() override { Note(Owner().Name() + ".FixedUpdate"); }
  void Update() override { Note(Owner().Name() + ".Update"); }
  void LateUpdate() override { Note(Owner().Name() + ".LateUpdate"); }
  void OnDisable() override { Note(Owner().Name() + ".OnDisable"); }
  void OnDestroy() override { Note(Owner().Name() + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(Owner().Name() + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { Note(Owner().Name() + ".Quit"); }
};

} // namespace enginetest
