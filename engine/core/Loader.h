#pragma once

#include "engine/core/Asset.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;
struct LoadContext;

// Builds objects and data assets from JSON documents in the resource folder.
//
// An object: {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//   "components": [{"type": "Name", "enabled": true, <fields>}], "children": [objects],
//   "template": "path"} — with "template" the object is a copy of that template, and the other
//   members override its name, tag, activity and placement and add components and children.
// A scene: {"objects": [objects]}. A template: one object. A data asset: {"type": "Name", <fields>}.
class Loader {
public:
  // Builds a scene's objects without waking them. On failure error names file, object and field,
  // and nothing stays behind.
  static std::vector<GameObject*> BuildScene(const std::string& name, std::string& error);
  // Builds a copy of a template at the top without waking it (nothing of its components runs).
  // Null when the template does not exist (error stays empty) or is broken (error names file,
  // object and field, and nothing stays behind).
  static GameObject* BuildTemplate(const std::string& path, std::string& error);
  // Creates a copy of a template under a parent (or at the top), woken. Null when the template
  // does not exist (silently), is broken (logged with file, object path and field), or the copy
  // destroyed itself while waking.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
  // Whether a template exists.
  static bool TemplateExists(const std::string& path);
  // Sends Awake and OnEnable through built objects, depth first.
  static void Wake(const std::vector<GameObject*>& roots);

  // A fresh copy of a data asset. Null when missing (error stays empty) or broken (error says why).
  static std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string& error);
  template <typename T>
  static std::shared_ptr<T> LoadAsset(const std::string& path) {
    std::string error;
    return std::dynamic_pointer_cast<T>(LoadAsset(path, error));
  }
  // The resource path of the first scene, template or data asset of this run that was broken (or
  // of a scene that was missing), or empty text. Whoever met it logged why; a failure inside a
  // frame cannot stop the frame, so the application loop reads this afterwards and ends the run
  // instead of leaving the player on a loading screen that never ends.
  static const std::string& FirstBroken();
  // Why it was broken: the loader's message, "file: Object/Path: Type.field: what" (the object
  // and field only where it got that far), or empty text.
  static const std::string& FirstBrokenReason();

  // Reads a data asset's fields from a JSON object; throws LoadError.
  static void ReadAsset(Asset& asset, const nlohmann::json& json, LoadContext& context);

private:
  static GameObject* BuildObject(const nlohmann::json& json, LoadContext& context, Transform* parent,
                                 int depth);
  static void ThrowAway(GameObject* root);
};

} // namespace eng
