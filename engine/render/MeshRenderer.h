#pragma once

#include "engine/render/MeshPart.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Material;
class Mesh;

// A target pose a renderer's mesh can lean towards, authored beside the mesh: each vertex moves to
// pivot + (vertex − pivot) × scale + offset, or to its entry of positions when those are given.
struct AuthoredBlendShape {
  std::string name;
  Vec3 scale{1.f};
  Vec3 offset{0.f};
  Vec3 pivot{0.f};
  std::vector<Vec3> positions; // empty, or one per vertex of the mesh
  float weight = 0.f;          // the starting weight, 0..100

  void Reflect(Fields& fields);
};

// A solid thing in the world: a mesh (procedural parts, or one set from code) drawn with a
// material. Meshes built from equal parts are shared between renderers; blend shapes give a
// renderer its own deformed copy (the bow's draw, the arrow's hidden tip).
class MeshRenderer : public Renderer {
  ENG_TYPE(MeshRenderer)
public:
  MeshRenderer();
  ~MeshRenderer() override;

  // The mesh as authored (before blend shapes), or null when there is none.
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<Mesh> value);
  // Rebuilds the mesh from procedural parts.
  void SetParts(std::vector<MeshPart> value);
  // The mesh as drawn now: blend shapes applied.
  const Mesh* DrawnMesh();

  // The material this renderer draws with. GetMaterial gives a copy of its own to change (as a
  // shared material is copied on first change); SharedMaterial may be shared with other renderers.
  Material& GetMaterial();
  const std::shared_ptr<Material>& SharedMaterial() const { return material; }
  void SetSharedMaterial(std::shared_ptr<Material> value);

  // Blend shapes, by index in authored order. Weights are 0..100 and clamped.
  int BlendShapeCount() const;
  int BlendShapeIndex(std::string_view name) const;
  float BlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  // The colour an animation drives: the material's.
  Color TargetColor() const override;
  void SetTargetColor(const Color& color) override;

  bool WorldBounds(Vec3& center, float& radius) const override;
  void Collect(const CameraView& view, RenderQueue& queue) override;

  // Data: "layer", "sortingOrder", "parts" (list of MeshPart), "material" (an inline Material),
  // "sharedMaterial" (a Material asset path, wins over "material"), "blendShapes".
  void Reflect(Fields& fields) override;
  void Awake() override;

  // How coarse a copy of the parts this camera needs: 0 is the mesh as authored; each level
  // after it halves the pixels a unit covers at the bounds' nearest point. Always 0 for a mesh
  // set from code or deformed by blend shapes.
  int DetailLevel(const CameraView& view) const;
  // The mesh drawn at a level (built on first use and shared like the authored one).
  const Mesh* MeshAtLevel(int level);

private:
  void Rebuild();

  std::vector<MeshPart> parts;
  std::vector<AuthoredBlendShape> blendShapes;
  std::shared_ptr<Material> material;         // never null
  bool materialShared = false;                // material is a shared asset: copy it before changing it
  std::shared_ptr<Mesh> mesh;                 // shared unless blend shapes are defined
  std::unique_ptr<Mesh> deformed;             // mesh with the weights applied; only with blend shapes
  std::vector<std::shared_ptr<Mesh>> farther; // levels 1, 2, … of the parts, built when first seen
  bool meshFromParts = false;                 // mesh is the parts' level 0 (not one set from code)
  std::vector<float> weights;                 // one per blend shape of mesh
  bool deformedDirty = true;
};

} // namespace eng
