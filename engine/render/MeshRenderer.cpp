#include "engine/render/MeshRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>

namespace eng {

ENG_REGISTER_COMPONENT(MeshRenderer);

namespace {

// Chunks repeat the same few shapes hundreds of times; one mesh per distinct list of parts keeps
// memory and GPU uploads down. Weak, so a shape no renderer uses any more goes.
// Level 0 is the parts as authored; level L is for a view where a unit of the mesh covers at
// most NearPixelsPerUnit / 2^L pixels. A chunk's props seen from the next chunk but two are a few
// pixels each, and drawing them with the segments of a close view costs the frame most of its time.
constexpr float NearPixelsPerUnit = 8.f;
constexpr int FarthestLevel = 6;

float LevelPixelsPerUnit(int level) { return NearPixelsPerUnit / static_cast<float>(1 << level); }

std::shared_ptr<Mesh> SharedMeshFor(const std::vector<MeshPart>& parts, int level) {
  static std::map<std::string, std::weak_ptr<Mesh>> cache;
  std::string key = std::to_string(level) + "@";
  for (const MeshPart& part : parts)
    key += part.Key() + ";";
  if (auto found = cache.find(key); found != cache.end())
    if (auto mesh = found->second.lock())
      return mesh;
  std::vector<Mesh> built;
  built.reserve(parts.size());
  std::vector<MeshPiece> pieces;
  for (const MeshPart& part : parts) {
    built.push_back(level == 0 ? part.Build() : part.BuildFor(LevelPixelsPerUnit(level)));
    pieces.push_back({&built.back(), glm::translate(Mat4(1.f), part.position) * glm::mat4_cast(part.rotation),
                      part.color});
  }
  auto mesh = std::make_shared<Mesh>(Shapes::Combine(pieces));
  cache[key] = mesh;
  return mesh;
}

} // namespace

void AuthoredBlendShape::Reflect(Fields& fields) {
  fields.Field("name", name);
  fields.Field("scale", scale);
  fields.Field("offset", offset);
  fields.Field("pivot", pivot);
  fields.Field("positions", positions);
  fields.Field("weight", weight);
}

MeshRenderer::MeshRenderer() : material(std::make_shared<Material>()) {}
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Reflect(Fields& fields) {
  Renderer::Reflect(fields);
  // Chunks and props are instantiated hundreds of times a try from the same few templates.
  fields.SharedField("parts", parts);
  fields.Field("material", *material);
  std::string sharedPath;
  fields.Field("sharedMaterial", sharedPath);
  if (!sharedPath.empty()) {
    std::string error;
    auto shared = Material::Shared(sharedPath, error);
    if (!shared) {
      LoadContext& context = fields.Context();
      context.field = "MeshRenderer.sharedMaterial";
      context.Fail(error);
    }
    material = std::move(shared);
    materialShared = true;
  }
  fields.Field("blendShapes", blendShapes);
}

void MeshRenderer::Awake() {
  if (!parts.empty() && !mesh)
    Rebuild();
}

void MeshRenderer::SetParts(std::vector<MeshPart> value) {
  parts = std::move(value);
  Rebuild();
}

void MeshRenderer::Rebuild() {
  SetMesh(parts.empty() ? nullptr : SharedMeshFor(parts, 0));
  meshFromParts = !parts.empty();
}

int MeshRenderer::DetailLevel(const CameraView& view) const {
  Vec3 center;
  float radius = 0.f;
  if (!meshFromParts || !blendShapes.empty() || !WorldBounds(center, radius))
    return 0;
  // The nearest point of the bounds sets the level, so no part of the mesh is coarser than its
  // own distance allows.
  const float nearest = glm::length(center - view.position) - radius;
  if (nearest <= 0.f)
    return 0;
  const Vec3 scale = glm::abs(GetTransform().LossyScale());
  const float pixelsPerUnit = view.PixelsPerUnitAt(nearest) * std::max({scale.x, scale.y, scale.z});
  int level = 0;
  while (level < FarthestLevel && LevelPixelsPerUnit(level + 1) >= pixelsPerUnit)
    ++level;
  return level;
}

const Mesh* MeshRenderer::MeshAtLevel(int level) {
  if (level == 0)
    return DrawnMesh();
  if (farther.size() < static_cast<size_t>(level))
    farther.resize(static_cast<size_t>(level));
  std::shared_ptr<Mesh>& built = farther[static_cast<size_t>(level - 1)];
  if (!built)
    built = SharedMeshFor(parts, level);
  return built.get();
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
  mesh = std::move(value);
  meshFromParts = false;
  farther.clear();
  deformed.reset();
  weights.clear();
  deformedDirty = true;
  if (!mesh || blendShapes.empty())
    return;
  // Blend shapes belong to this renderer, so it takes a copy of the shared mesh to hold them.
  auto own = std::make_shared<Mesh>(*mesh);
  for (const AuthoredBlendShape& authored : blendShapes) {
    std::vector<Vec3> target = authored.positions;
    if (target.size() != own->VertexCount()) {
      target.resize(own->VertexCount());
      for (size_t i = 0; i < target.size(); ++i)
        target[i] = authored.pivot + (own->positions[i] - authored.pivot) * authored.scale + authored.offset;
    }
    own->AddBlendShape(authored.name, target);
    weights.push_back(std::clamp(authored.weight, 0.f, 100.f));
  }
  own->RecalculateBounds();
  mesh = std::move(own);
}

const Mesh* MeshRenderer::DrawnMesh() {
  if (!mesh)
    return nullptr;
  if (std::none_of(weights.begin(), weights.end(), [](float w) { return w > 0.f; }))
    return mesh.get();
  if (!deformed)
    deformed = std::make_unique<Mesh>(*mesh);
  if (deformedDirty) {
    deformed->positions = mesh->BlendedPositions(weights);
    deformed->Touch();
    deformedDirty = false;
  }
  return deformed.get();
}

Material& MeshRenderer::GetMaterial() {
  if (materialShared) {
    material = std::make_shared<Material>(*material);
    materialShared = false;
  }
  return *material;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
  if (!value)
    value = std::make_shared<Material>();
  material = std::move(value);
  materialShared = true;
}

int MeshRenderer::BlendShapeCount() const { return static_cast<int>(weights.size()); }

int MeshRenderer::BlendShapeIndex(std::string_view name) const {
  return mesh ? mesh->BlendShapeIndex(name) : -1;
}

float MeshRenderer::BlendShapeWeight(int index) const {
  return index >= 0 && index < BlendShapeCount() ? weights[static_cast<size_t>(index)] : 0.f;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= BlendShapeCount())
    return;
  const float clamped = std::clamp(weight, 0.f, 100.f);
  float& current = weights[static_cast<size_t>(index)];
  if (current != clamped) {
    current = clamped;
    deformedDirty = true;
  }
}

Color MeshRenderer::TargetColor() const { return material->GetColor(); }
void MeshRenderer::SetTargetColor(const Color& color) { GetMaterial().SetColor(color); }

bool MeshRenderer::WorldBounds(Vec3& center, float& radius) const {
  if (!mesh || mesh->indices.empty())
    return false;
  const Transform& transform = GetTransform();
  center = transform.TransformPoint(mesh->BoundsCenter());
  const Vec3 scale = glm::abs(transform.LossyScale());
  radius = mesh->BoundsRadius() * std::max({scale.x, scale.y, scale.z});
  return true;
}

void MeshRenderer::Collect(const CameraView& view, RenderQueue& queue) {
  const Mesh* drawn = MeshAtLevel(DetailLevel(view));
  if (!drawn)
    return;
  DrawItem item;
  item.mesh = drawn;
  item.model = GetTransform().WorldMatrix();
  item.color = material->GetColor();
  item.image = material->GetImage().get();
  item.lit = material->Lit();
  item.transparent = material->Transparent() || material->Additive();
  item.additive = material->Additive();
  item.doubleSided = material->DoubleSided();
  item.fogged = material->Fogged();
  item.sortingOrder = SortingOrder();
  item.depth = view.Depth(GetTransform().TransformPoint(drawn->BoundsCenter()));
  queue.Add(item);
}

} // namespace eng
