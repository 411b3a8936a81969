/*
 * Turns JSON documents into object hierarchies and data assets. A public builder loads a document,
 * BuildObject recurses through it with the constructing flag set so that no component wakes, and
 * then the fixups gathered in the LoadContext run once the objects they may point to exist. Wake
 * clears the flag afterwards and sends the activation. Errors travel upwards as LoadError; the
 * public builders catch it, destroy what was built, hand back the text and remember the first
 * failure of the run.
 */
#include "engine/core/Loader.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "engine/io/Resources.h"

#include <algorithm>

namespace eng {

namespace {

constexpr int MaxTemplateDepth = 16; // a template that includes itself must not recurse forever
// The object builder recurses once per level, templates included; the deepest authored hierarchy
// is 5 levels, and a damaged document must end in a message, not at the end of the stack.
constexpr int MaxObjectDepth = 32;

// Written as a pair by Remember; an empty path means nothing has failed so far.
RunWide<std::string> firstBroken{""};
RunWide<std::string> firstBrokenReason{""};

// The first failure wins. A broken data asset is remembered under its own path by LoadAsset, so
// the failure of the document that refers to it, which arrives later, does not replace it.
void Remember(const std::string& path, const std::string& reason) {
  if (!firstBroken.Get().empty())
    return;
  firstBroken = path;
  firstBrokenReason = reason;
}

// Counts the parent and its ancestors: 0 for a null parent, 2 for an object placed under a root's
// child. It walks the real parent chain, so levels that come from templates count too.
int DepthBelow(const Transform* parent) {
  int depth = 0;
  for (; parent; parent = parent->Parent())
    ++depth;
  return depth;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

} // namespace

// "/Root/A/B" picks the root named "Root" from context.roots and searches it for "A/B"; a path
// without the leading slash is searched from the given object. The first root with a matching name
// decides, even if the rest of the path is not found under it. The builders here fill
// context.roots only just before the fixups run, so absolute paths cannot resolve earlier.
GameObject* ResolveObjectPath(const LoadContext& context, GameObject* from, std::string_view path) {
  if (path.starts_with('/')) {
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : context.roots)
      if (root->Name() == rootName) {
        if (slash == std::string_view::npos)
          return root;
        Transform* found = root->GetTransform().Find(path.substr(slash + 1));
        return found ? &found->Owner() : nullptr;
      }
    return nullptr;
  }
  if (!from)
    return nullptr;
  Transform* found = from->GetTransform().Find(path);
  return found ? &found->Owner() : nullptr;
}

// A field that names an asset requires it to exist, so the missing case, which Loader::LoadAsset
// reports as null with an empty error, becomes a failure here.
std::shared_ptr<Asset> LoadAssetForField(const LoadContext& context, const std::string& path) {
  std::string error;
  auto asset = Loader::LoadAsset(path, error);
  if (!error.empty())
    context.Fail(error);
  if (!asset)
    context.Fail("data asset \"" + path + "\" does not exist");
  return asset;
}

// The depth parameter counts templates inside templates, not levels of children; DepthBelow
// measures those. An object with a parent is linked to it as soon as it is created, so on failure
// only the topmost call has to destroy anything.
GameObject* Loader::BuildObject(const nlohmann::json& json, LoadContext& context, Transform* parent,
                                int depth) {
  if (!json.is_object())
    context.Fail("expected an object");
  // A root has depth 0, so an object with 31 ancestors is still built and one with 32 fails.
  if (DepthBelow(parent) >= MaxObjectDepth)
    context.Fail("objects nest deeper than " + std::to_string(MaxObjectDepth) + " levels");
  const std::string parentPath = context.objectPath;
  std::string name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "";

  GameObject* object = nullptr;
  if (auto templ = json.find("template"); templ != json.end()) {
    // The object does not exist yet, but an error must still say which one it is: its own name,
    // else the name its template is likely to give it.
    context.field = "template";
    context.objectPath = JoinPath(parentPath, name.empty() ? "GameObject" : name);
    if (!templ->is_string())
      context.Fail("expected a resource path");
    const std::string path = templ->get<std::string>();
    // "UI/Button" gives "Button". Without a slash, rfind returns npos, and adding 1 wraps to 0,
    // which keeps the whole path.
    if (name.empty())
      context.objectPath = JoinPath(parentPath, path.substr(path.rfind('/') + 1));
    // An object outside any template has depth 0, so 16 templates may nest and the 17th fails.
    if (depth >= MaxTemplateDepth)
      context.Fail("templates nest too deep (a template includes itself?)");
    std::string error;
    auto document = Resources::LoadDocument(path, error);
    if (!error.empty())
      context.Fail(error);
    if (!document)
      context.Fail("template \"" + path + "\" does not exist");
    // This branch runs before the try block below, whose handler would restore the path, so the
    // provisional path is undone by hand before the nested build can throw.
    context.field.clear();
    context.objectPath = parentPath;
    // The template gets its own context: errors name its file, and its fixups see only its own
    // copy, so a path starting with "/" begins at the copy's root and not at the scene's.
    LoadContext inner;
    inner.file = path;
    inner.document = document;
    object = BuildObject(*document, inner, parent, depth + 1);
    inner.roots = {object};
    try {
      for (auto& fix : inner.fixups)
        fix();
    } catch (...) {
      // The nested BuildObject has already returned, so its own cleanup no longer covers the copy.
      ThrowAway(object);
      throw;
    }
    // Renaming waits until the template's fixups have run, because absolute paths inside the
    // template use the name the template gave its root.
    if (!name.empty())
      object->SetName(name);
  } else {
    object = Engine::CreateObject(name.empty() ? "GameObject" : name);
    // Must be set before components are added: AddComponent calls Awake at once on an active
    // object that is not constructing, which would be before the fixups have run.
    object->constructing = true;
    if (parent)
      object->GetTransform().SetParent(parent, false);
  }
  if (object->GetTransform().Parent() != parent)
    object->GetTransform().SetParent(parent, false);

  context.objectPath = JoinPath(parentPath, object->Name());
  try {
    // Checked before any member is applied, so a misspelt key fails the load instead of being
    // ignored.
    for (const auto& [key, value] : json.items()) {
      static const std::vector<std::string> known = {
          "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template"};
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        context.field = key;
        context.Fail("unknown member");
      }
    }
    context.field.clear();
    // Members are applied only when present, so a template copy keeps the template's values for
    // the others.
    if (auto tag = json.find("tag"); tag != json.end()) {
      context.field = "tag";
      std::string text;
      ReadValue(*tag, text, context);
      object->SetTag(text);
    }
    if (auto active = json.find("active"); active != json.end()) {
      context.field = "active";
      bool on = true;
      ReadValue(*active, on, context);
      // Set directly and not through SetActive, since nothing may be notified yet; Wake reports
      // the change to the engine later.
      object->activeSelf = on;
    }
    Transform& transform = object->GetTransform();
    if (auto position = json.find("position"); position != json.end()) {
      context.field = "position";
      Vec3 at{};
      ReadValue(*position, at, context);
      transform.SetLocalPosition(at);
    }
    if (auto rotation = json.find("rotation"); rotation != json.end()) {
      context.field = "rotation";
      Quat turn{};
      ReadValue(*rotation, turn, context);
      transform.SetLocalRotation(turn);
    }
    if (auto scale = json.find("scale"); scale != json.end()) {
      context.field = "scale";
      Vec3 size{};
      ReadValue(*scale, size, context);
      transform.SetLocalScale(size);
    }
    context.field.clear();

    if (auto components = json.find("components"); components != json.end()) {
      if (!components->is_array()) {
        context.field = "components";
        context.Fail("expected a list");
      }
      for (const auto& entry : *components) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
          context.field = "components";
          context.Fail("a component needs a \"type\"");
        }
        const std::string type = entry["type"].get<std::string>();
        std::unique_ptr<Component> component = Registry::CreateComponent(type);
        if (!component) {
          context.field = type;
          context.Fail("unknown component type");
        }
        GameObject* outerObject = context.object;
        context.object = object;
        Fields fields(entry, context, type);
        // The component has no owner set by AddComponent yet, so Reflect must not rely on one.
        component->Reflect(fields);
        // These two keys are read by the loader itself and not through Reflect, so they have to be
        // listed as known.
        fields.CheckUnknown({"type", "enabled"});
        context.object = outerObject;
        // Applied before AddComponent so that the first activation already sees the final value
        // and a disabled component gets no OnEnable.
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
          context.field = type + ".enabled";
          bool on = true;
          ReadValue(*enabled, on, context);
          component->SetEnabled(on);
        }
        context.field.clear();
        object->AddComponent(std::move(component));
      }
    }
    if (auto children = json.find("children"); children != json.end()) {
      if (!children->is_array()) {
        context.field = "children";
        context.Fail("expected a list");
      }
      for (const auto& child : *children)
        BuildObject(child, context, &transform, depth);
    }
  } catch (...) {
    context.objectPath = parentPath;
    // A nested object hangs below its parent and goes when the topmost object is destroyed;
    // freeing it here as well would pull it out from under the callers still unwinding.
    if (!parent)
      ThrowAway(object);
    throw;
  }
  context.objectPath = parentPath;
  return object;
}

void Loader::ThrowAway(GameObject* root) {
  if (root)
    Engine::DestroyImmediate(root);
}

std::vector<GameObject*> Loader::BuildScene(const std::string& name, std::string& error) {
  error.clear();
  const std::string path = "Scenes/" + name;
  auto document = Resources::LoadDocument(path, error);
  if (!error.empty()) {
    Remember(path, error);
    return {};
  }
  // Unlike a template, a missing scene counts as broken and is remembered.
  if (!document) {
    error = path + ": scene does not exist";
    Remember(path, error);
    return {};
  }
  LoadContext context;
  context.file = path;
  context.document = document;
  std::vector<GameObject*> roots;
  try {
    auto objects = document->find("objects");
    if (!document->is_object() || objects == document->end() || !objects->is_array())
      context.Fail("a scene needs an \"objects\" list");
    for (const auto& entry : *objects)
      roots.push_back(BuildObject(entry, context, nullptr, 0));
    // Must come before the fixups, which may look up absolute paths. Running them after all roots
    // are built lets an early object refer to a later one.
    context.roots = roots;
    for (auto& fix : context.fixups)
      fix();
  } catch (const LoadError& failure) {
    // Holds only the finished roots; the entry that failed was already destroyed by BuildObject.
    for (GameObject* root : roots)
      ThrowAway(root);
    error = failure.what();
    Remember(path, error);
    return {};
  }
  return roots;
}

bool Loader::TemplateExists(const std::string& path) { return Resources::Exists(path); }

GameObject* Loader::BuildTemplate(const std::string& path, std::string& error) {
  error.clear();
  auto document = Resources::LoadDocument(path, error);
  if (!error.empty()) {
    Remember(path, error);
    return nullptr;
  }
  if (!document)
    return nullptr;
  LoadContext context;
  context.file = path;
  context.document = document;
  GameObject* root = nullptr;
  try {
    root = BuildObject(*document, context, nullptr, 0);
    context.roots = {root};
    for (auto& fix : context.fixups)
      fix();
  } catch (const LoadError& failure) {
    // Null when BuildObject threw, as it cleaned up itself; set when a fixup failed.
    ThrowAway(root);
    error = failure.what();
    Remember(path, error);
    return nullptr;
  }
  return root;
}

GameObject* Loader::Instantiate(const std::string& path, Transform* parent) {
  std::string error;
  GameObject* root = BuildTemplate(path, error);
  if (!root) {
    if (!error.empty())
      Log::Error("template {} not loaded: {}", path, error);
    return nullptr;
  }
  // Attached before waking, so a copy placed under an inactive parent stays asleep until that
  // parent becomes active.
  if (parent)
    root->GetTransform().SetParent(parent, false);
  Ref<GameObject> alive(root);
  Wake({root});
  // A copy that destroyed itself while waking (a duplicate singleton) is not handed out: its
  // memory lasts only until the end of the frame.
  return alive.Get();
}

// Clears constructing in all the trees before the first Awake runs, because PropagateActivation
// ignores objects that still have it set. The Ref handles cover a root that is destroyed while
// another one wakes.
void Loader::Wake(const std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> alive;
  for (GameObject* root : roots) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* at = stack.back();
      stack.pop_back();
      at->constructing = false;
      Engine::FindingsChanged();
      for (Transform* child : at->GetTransform().Children())
        stack.push_back(&child->Owner());
    }
    alive.emplace_back(root);
  }
  // An inactive root is skipped; a later SetActive(true) wakes it, since its flag is now cleared.
  for (Ref<GameObject>& root : alive)
    if (root && root->ActiveInHierarchy())
      root->PropagateActivation(true);
}

std::shared_ptr<Asset> Loader::LoadAsset(const std::string& path, std::string& error) {
  auto document = Resources::LoadDocument(path, error);
  if (!error.empty())
    Remember(path, error);
  if (!document)
    return nullptr;
  LoadContext context;
  context.file = path;
  context.document = document;
  try {
    if (!document->is_object() || !document->contains("type") || !(*document)["type"].is_string())
      context.Fail("a data asset needs a \"type\"");
    const std::string type = (*document)["type"].get<std::string>();
    std::shared_ptr<Asset> asset = Registry::CreateAsset(type);
    if (!asset) {
      context.field = "type";
      context.Fail("unknown data asset type \"" + type + "\"");
    }
    const size_t slash = path.rfind('/');
    // "Data/Items/Sword" gives "Sword". The name is set before the fields are read.
    asset->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    ReadAsset(*asset, *document, context);
    return asset;
  } catch (const LoadError& failure) {
    error = failure.what();
    Remember(path, error);
    return nullptr;
  }
}

const std::string& Loader::FirstBroken() { return firstBroken.Get(); }
const std::string& Loader::FirstBrokenReason() { return firstBrokenReason.Get(); }

void Loader::ReadAsset(Asset& asset, const nlohmann::json& json, LoadContext& context) {
  Fields fields(json, context, std::string(asset.TypeName()));
  asset.Reflect(fields);
  fields.CheckUnknown({"type"});
  for (auto& fix : context.fixups)
    fix();
  // Emptied so that a caller reusing the context does not run the same fixups twice.
  context.fixups.clear();
}

} // namespace eng
