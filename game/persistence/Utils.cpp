#include "game/persistence/Utils.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The file name without what follows its last dot, as the game's data tools name assets.
std::string WithoutExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

} // namespace

eng::SaveReader Utils::Parse(std::string_view text) {
  // A text with nothing in it reads as null: an empty file is an absent value, not a damaged one.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return nullptr;
  // The parser takes a zero byte for the end of the text, so "5" followed by zeros and garbage
  // would read as 5; JSON text never holds one, and a file that does is damaged.
  if (text.find('\0') != std::string_view::npos)
    throw JsonError("text holds a zero byte");
  try {
    return eng::SaveReader::parse(text);
  } catch (const eng::SaveReader::exception& error) {
    throw JsonError(error.what());
  }
}

bool Utils::IsNullText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return true;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1) == "null";
}

eng::SaveReader Utils::ParseListKeepingItsStart(std::string_view text, bool& cut) {
  cut = false;
  try {
    return Parse(text);
  } catch (const JsonError&) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '[' || text.find('\0') != std::string_view::npos)
      throw;
    // Closing the list at each item boundary before the break, latest first, finds the longest
    // readable start. A comma inside a text is no boundary, but then the attempt fails and the
    // next one is tried; the number of attempts is bounded so a large damaged file stays cheap.
    constexpr int MaxAttempts = 64;
    std::size_t comma = text.size();
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
      comma = text.rfind(',', comma - 1);
      if (comma == std::string_view::npos || comma < start)
        break;
      std::string closed(text.substr(0, comma));
      closed += ']';
      eng::SaveReader document = eng::SaveReader::parse(closed, nullptr, false);
      if (document.is_array()) {
        cut = true;
        return document;
      }
      if (comma == 0)
        break;
    }
    throw;
  }
}

std::string Utils::Dump(const eng::SaveWriter& document, JsonFormatting formatting) {
  const int indent = formatting == JsonFormatting::Indented ? 2 : -1;
  return document.dump(indent, ' ', false, eng::SaveWriter::error_handler_t::replace);
}

std::vector<std::string> Utils::GetAllFilesInInnerDictionary(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  if (!fs::is_directory(path, error))
    return names;

  std::vector<fs::path> files;
  fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    if (!it->is_directory(typeError))
      files.push_back(it->path());
  }
  if (error)
    eng::Log::Error("folder {} not fully listed: {}", path, error.message());

  // The file system's own order differs between machines; a sorted list keeps runs repeatable.
  std::sort(files.begin(), files.end());
  names.reserve(files.size());
  for (const fs::path& file : files)
    names.push_back(WithoutExtension(file.filename().string()));
  return names;
}

void Utils::RotateZExtraOffset(eng::Transform& transform, const eng::Vec3& pos, float offset) {
  const eng::Vec3 own = transform.Position();
  const float degrees = glm::degrees(std::atan2(pos.y - own.y, pos.x - own.x));
  transform.SetRotation(eng::QuatFromEuler({0.f, 0.f, degrees + offset}));
}

void Utils::ClearChildObjects(eng::Transform& transform) {
  for (eng::Transform* child : transform.Children())
    eng::Engine::Destroy(&child->Owner());
}

eng::Vec3 Utils::WorldToUISpace(const eng::ui::Canvas& canvas, const eng::Vec3& worldPos) {
  const eng::Camera* camera = eng::Camera::Main();
  if (!camera)
    return eng::Vec3(0.f);
  const eng::Vec3 screen = camera->WorldToScreenPoint(worldPos);
  const eng::Vec2 local = (eng::Vec2(screen) - eng::Input::ScreenSize() * 0.5f) / canvas.ScaleFactor();
  return {local.x, local.y, 0.f};
}
