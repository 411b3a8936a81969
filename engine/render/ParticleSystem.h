#pragma once

#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Image;

// A number of particles let out at once, some time into each cycle of the system.
struct ParticleBurst {
  float time = 0.f; // seconds into the cycle
  int count = 10;

  void Reflect(Fields& fields);
};

// One live particle. Positions and velocities are in world space, or in the system's own space
// when it does not simulate in world space.
struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  float age = 0.f;      // seconds lived
  float lifetime = 1.f; // seconds it lives in all
  float size = 1.f;     // at birth, before size over life
  Color color;          // at birth, before colour over life
};

// A spray of small glowing dots: sparks at a bounce, coins showering, dust. Particles are let out
// at a steady rate and in bursts, live a while, fly, fall, change size and colour with age. They
// are simulated every Update (headless too, so effects can be tested) and drawn as camera-facing
// squares only when rendering.
class ParticleSystem : public Renderer {
  ENG_TYPE(ParticleSystem)
public:
  enum class EmitShape { Point, Sphere, Cone };

  // Playing: a playing system lets particles out over its cycles; a stopped one lets the live
  // ones finish. Play on a playing system does nothing.
  void Play();
  void Stop(bool clear = false);
  // Plays from the start of the cycle, with no particles left from before.
  void Restart();
  bool IsPlaying() const { return playing; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing || !particles.empty(); }
  // Emission on or off: while off a playing system keeps its cycle but lets nothing out.
  bool Emission() const { return emission; }
  void SetEmission(bool on) { emission = on; }
  // Lets particles out now, playing or not (up to the limit).
  void Emit(int count);
  void Clear() { particles.clear(); }

  // Live particles, and the time into the current cycle.
  const std::vector<Particle>& Particles() const { return particles; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  float CycleTime() const { return cycleTime; }
  // A particle's colour and size now, with the over-life changes applied.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  // Tuning from code.
  void SetRate(float perSecond) { rate = perSecond; }
  void SetLifetime(float shortest, float longest) { lifetime = {shortest, longest}; }
  void SetSpeed(float slowest, float fastest) { speed = {slowest, fastest}; }
  void SetBursts(std::vector<ParticleBurst> value) { bursts = std::move(value); }
  void SetLooping(bool value) { looping = value; }
  void SetDuration(float seconds) { duration = seconds; }
  void SetMaxParticles(int value) { maxParticles = value; }
  void SetColorOverLife(Gradient value) { colorOverLife = std::move(value); }
  void SetSizeOverLife(AnimationCurve value) { sizeOverLife = std::move(value); }

  Color TargetColor() const override { return startColor; }
  void SetTargetColor(const Color& value) override { startColor = value; }
  bool WorldBounds(Vec3& center, float& radius) const override;
  void Collect(const CameraView& view, RenderQueue& queue) override;

  // Data: "layer", "sortingOrder", "playOnAwake", "looping", "duration", "rate", "bursts",
  // "maxParticles", "lifetime" [min, max], "speed" [min, max], "size" [min, max], "startColor",
  // "colorOverLife" (Gradient), "sizeOverLife" (AnimationCurve, a factor over 0..1 of life),
  // "gravity" (acceleration), "shape" (point, sphere, cone), "radius", "angle" (cone, degrees),
  // "worldSpace", "unscaledTime", "texture", "additive", "seed".
  void Reflect(Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void Simulate(float seconds);
  void EmitBursts(float from, float to);
  void EmitOne();
  float RandomRange(const Vec2& range);
  float Random01();

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.f;
  float rate = 10.f;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  Vec2 lifetime{1.f, 1.f};
  Vec2 speed{5.f, 5.f};
  Vec2 size{1.f, 1.f};
  Color startColor;
  Gradient colorOverLife;
  AnimationCurve sizeOverLife;
  Vec3 gravity{0.f};
  EmitShape shape = EmitShape::Cone;
  float radius = 1.f;
  float angle = 25.f;
  bool worldSpace = true;
  bool unscaledTime = false;
  bool additive = false;
  uint32_t seed = 0; // 0: each system gets its own from the order systems are created in
  std::shared_ptr<Image> image;

  std::vector<Particle> particles;
  bool playing = false;
  bool emission = true;
  float cycleTime = 0.f;    // seconds into the current cycle
  float rateCarry = 0.f;    // fraction of a particle owed by the rate
  bool startOfCycle = true; // bursts at time 0 are due
  uint64_t randomState = 0;
  Mesh quads; // rebuilt for each camera that draws the system
};

} // namespace eng
