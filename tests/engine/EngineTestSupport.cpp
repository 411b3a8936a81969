/*
 * Gives the engine tests a scratch folder, a shared journal and a clean engine around each test.
 * Components note lines into the journal while frames are stepped, and tests read them back whole
 * or by prefix. Set-up and tear-down both reset the engine, the resource root and the journal.
 */
#include "EngineTestSupport.h"

#include "engine/core/Registry.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace enginetest {

ENG_REGISTER_COMPONENT(Recorder);

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in place, so it needs a string it may write to.
  std::string pattern = (std::filesystem::temp_directory_path() / "longshot-engine-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temp folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void TempFolder::Write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path file = path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::string> TempFolder::List(const std::string& relative) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path / relative))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so tests could not compare the names unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Note(std::string line) { Journal().push_back(std::move(line)); }

std::vector<std::string> JournalOf(std::string_view prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : Journal())
    if (line.starts_with(prefix))
      lines.push_back(line);
  return lines;
}

void EngineTest::SetUp() {
  eng::Engine::Reset();
  eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
  // Cleared after the reset, as objects ending there may still note lines.
  Journal().clear();
}

void EngineTest::TearDown() {
  eng::Engine::Reset();
  eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
  Journal().clear();
}

void StepFrames(int frames, double seconds) {
  for (int i = 0; i < frames; ++i)
    eng::Engine::Step(seconds);
}

} // namespace enginetest
