/*
 * Simulates a spray of particles on the CPU and turns the live ones into camera-facing squares.
 * Update feeds Simulate, which ages and moves what is alive, then walks the cycle clock and lets
 * new particles out through EmitBursts and Emit, both ending in EmitOne. Awake seeds the generator
 * those draws rely on. Drawing is separate: WorldBounds places the cloud for culling, then Collect
 * rebuilds the mesh for one camera and hands it to QueueEffect.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/CameraView.h"
#include "engine/render/FieldChoice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem);

namespace {

// Particles draw from their own generator, never the game's: an effect added or removed must not
// change what a seeded run of the game does.
uint32_t nextSystemSeed = 1;

// SplitMix64: the state steps by an odd constant, so it passes through all 2^64 values before
// repeating and any seed will do, zero included.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A soft round dot, bright in the middle and fading to nothing at the rim.
std::shared_ptr<Image> DefaultDot() {
  // Built on first use and shared by the systems that have no image, so its pixels must not be
  // changed for one of them.
  static std::shared_ptr<Image> dot = [] {
    constexpr int Side = 32;
    auto image = std::make_shared<Image>(Side, Side);
    auto& pixels = image->MutablePixels();
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x) {
        // Pixel centres map to -1..1 around the middle: column 0 gives -0.96875, column 16 gives
        // 0.03125.
        const float dx = (static_cast<float>(x) + 0.5f) / Side * 2.f - 1.f;
        const float dy = (static_cast<float>(y) + 0.5f) / Side * 2.f - 1.f;
        const float fade = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        uint8_t* p = &pixels[static_cast<size_t>(y * Side + x) * 4];
        p[0] = p[1] = p[2] = 255;
        // Smoothstep flattens the slope at centre and rim, so no hard edge shows. A fade of 0.5
        // gives 0.25 * 2 = 0.5, an alpha of 128.
        p[3] = static_cast<uint8_t>(std::lround(255.f * fade * fade * (3.f - 2.f * fade)));
      }
    return image;
  }();
  return dot;
}

} // namespace

void ParticleBurst::Reflect(Fields& fields) {
  fields.Field("time", time);
  fields.Field("count", count);
}

void ParticleSystem::Reflect(Fields& fields) {
  Renderer::Reflect(fields);
  fields.Field("playOnAwake", playOnAwake);
  fields.Field("looping", looping);
  fields.Field("duration", duration);
  fields.Field("rate", rate);
  fields.Field("bursts", bursts);
  fields.Field("maxParticles", maxParticles);
  fields.Field("lifetime", lifetime);
  fields.Field("speed", speed);
  fields.Field("size", size);
  fields.Field("startColor", startColor);
  fields.Field("colorOverLife", colorOverLife);
  fields.Field("sizeOverLife", sizeOverLife);
  fields.Field("gravity", gravity);
  FieldChoice(fields, StaticTypeName, "shape", shape, {"point", "sphere", "cone"});
  fields.Field("radius", radius);
  fields.Field("angle", angle);
  fields.Field("worldSpace", worldSpace);
  fields.Field("unscaledTime", unscaledTime);
  ResourcePath texture;
  fields.Field("texture", texture);
  fields.Field("additive", additive);
  fields.Field("seed", seed);
  LoadContext& context = fields.Context();
  // Simulate moves the cycle on by at most duration per pass, so a positive duration is what lets
  // its loop end.
  if (duration <= 0.f) {
    context.field = "ParticleSystem.duration";
    context.Fail("duration must be above 0 seconds");
  }
  if (lifetime.x <= 0.f || lifetime.y < lifetime.x) {
    context.field = "ParticleSystem.lifetime";
    context.Fail("lifetime must be [shortest, longest] with 0 < shortest <= longest");
  }
  image = Textures::LoadField(fields, StaticTypeName, texture);
}

void ParticleSystem::Awake() {
  // A fixed seed repeats the same random numbers. Without one they depend on the order in which
  // systems wake.
  randomState = seed != 0 ? seed : nextSystemSeed++ * 0x2545F491u;
  if (!image)
    image = DefaultDot();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake)
    Restart();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // A hidden effect shown again starts afresh rather than with a cloud frozen from before.
  Stop(true);
}

void ParticleSystem::Play() {
  // Without this a repeated Play would wind the cycle back and fire the bursts at time 0 again.
  if (playing)
    return;
  playing = true;
  cycleTime = 0.f;
  rateCarry = 0.f;
  startOfCycle = true;
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  if (clear)
    particles.clear();
}

void ParticleSystem::Restart() {
  // Stop has to come first, since Play returns early while the system is playing.
  Stop(true);
  Play();
}

// The top 24 bits over 2^24: a float holds each such value exactly, so the result can be 0 but
// stays below 1.
float ParticleSystem::Random01() { return static_cast<float>(SplitMix(randomState) >> 40) / 16777216.f; }

float ParticleSystem::RandomRange(const Vec2& range) { return range.x + (range.y - range.x) * Random01(); }

void ParticleSystem::Emit(int count) {
  // Particles over the limit are dropped, not saved for later: with 498 alive and a limit of 500,
  // a burst of 10 lets out 2.
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i)
    EmitOne();
}

// Random numbers are drawn in a fixed order: shape first, then speed, lifetime and size.
// Reordering the draws changes how seeded effects look.
void ParticleSystem::EmitOne() {
  constexpr float Pi = std::numbers::pi_v<float>;
  Vec3 start(0.f);
  Vec3 direction(0.f, 0.f, 1.f);
  switch (shape) {
  case EmitShape::Point: {
    // Any direction, evenly over the sphere.
    const float z = Random01() * 2.f - 1.f;
    const float around = Random01() * 2.f * Pi;
    // Radius of the sphere's circle at height z: z = 0.6 gives 0.8, so the direction has length 1.
    const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
    direction = {ring * std::cos(around), ring * std::sin(around), z};
    break;
  }
  case EmitShape::Sphere: {
    const float z = Random01() * 2.f - 1.f;
    const float around = Random01() * 2.f * Pi;
    const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
    direction = {ring * std::cos(around), ring * std::sin(around), z};
    // The cube root fills the volume evenly. Half the radius holds an eighth of the volume, and a
    // draw of 0.125 lands exactly there.
    start = direction * (radius * std::cbrt(Random01()));
    break;
  }
  case EmitShape::Cone: {
    // Out of a disc of the radius, spreading up to the angle from the forward axis.
    const float around = Random01() * 2.f * Pi;
    // The square root fills the disc evenly: a draw of 0.25 lands at half the radius, which
    // encloses a quarter of the area.
    const float out = std::sqrt(Random01());
    const Vec2 disc(std::cos(around) * out, std::sin(around) * out);
    start = Vec3(disc * radius, 0.f);
    // A particle at the centre flies straight ahead, one at the rim at the full angle: 45 degrees
    // gives a spread of 1 and a rim direction along (1, 0, 1). The clamp stops short of 90, where
    // the tangent has no limit.
    const float spread = std::tan(glm::radians(std::clamp(angle, 0.f, 89.f)));
    direction = glm::normalize(Vec3(disc * spread, 1.f));
    break;
  }
  }
  Particle particle;
  const float pace = RandomRange(speed);
  // World-space particles take the system's place and rotation once, at birth, so moving it later
  // leaves them behind. Local ones are transformed in Collect and follow it.
  if (worldSpace) {
    const Transform& transform = GetTransform();
    particle.position = transform.TransformPoint(start);
    particle.velocity = transform.Rotation() * direction * pace;
  } else {
    particle.position = start;
    particle.velocity = direction * pace;
  }
  // SetLifetime does not check its values, so this floor keeps age / lifetime from dividing by
  // zero.
  particle.lifetime = std::max(1e-3f, RandomRange(lifetime));
  particle.size = RandomRange(size);
  particle.color = startColor;
  particles.push_back(particle);
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // Steps share their end points, so the start is left out except at the start of a cycle. With
    // steps 0..0.1 and 0.1..0.2, a burst at 0.1 fires in the first only, and one at 0 still fires.
    const bool due =
        startOfCycle ? burst.time >= from && burst.time <= to : burst.time > from && burst.time <= to;
    if (due)
      Emit(burst.count);
  }
}

void ParticleSystem::Update() { Simulate(unscaledTime ? Time::RealDelta() : Time::Delta()); }

void ParticleSystem::Simulate(float seconds) {
  // Age and move the live particles first, so those let out this frame start where they are born.
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  // The dead go before anything is let out, which frees their places under maxParticles.
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!playing)
    return;
  float remaining = seconds;
  // A long frame may run past the end of one cycle into the next.
  while (playing) {
    // With duration 5 and cycleTime 4.9, a frame of 0.3 takes a step of 0.1 to the end, then one
    // of 0.2 into the next cycle.
    const float step = std::min(remaining, duration - cycleTime);
    const float from = cycleTime;
    cycleTime += step;
    remaining -= step;
    if (emission) {
      EmitBursts(from, cycleTime);
      // The fraction is carried over so that slow rates are not lost to rounding: a rate of 10
      // over 0.25 seconds owes 2.5, lets out 2 and keeps 0.5.
      rateCarry += rate * step;
      const int owed = static_cast<int>(rateCarry);
      rateCarry -= static_cast<float>(owed);
      Emit(owed);
    }
    // Cleared with emission off as well, so bursts at time 0 missed that way are not made up later
    // in the cycle.
    startOfCycle = false;
    if (cycleTime < duration)
      break;
    if (!looping) {
      playing = false;
      break;
    }
    cycleTime = 0.f;
    startOfCycle = true;
    // A frame that ends exactly with the cycle leaves startOfCycle set, and the bursts at time 0
    // wait for the next one.
    if (remaining <= 0.f)
      break;
  }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const Color over = colorOverLife.Evaluate(particle.age / particle.lifetime);
  return {particle.color.r * over.r, particle.color.g * over.g, particle.color.b * over.b,
          particle.color.a * over.a};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  // No curve means a constant size. A curve dipping below zero is held at 0, as a negative size
  // would turn the square over.
  const float factor = sizeOverLife.Empty() ? 1.f : sizeOverLife.Evaluate(particle.age / particle.lifetime);
  return particle.size * std::max(0.f, factor);
}

bool ParticleSystem::WorldBounds(Vec3& center, float& radiusOut) const {
  if (particles.empty())
    return false;
  Vec3 low = particles.front().position, high = low;
  float largest = 0.f;
  for (const Particle& particle : particles) {
    low = glm::min(low, particle.position);
    high = glm::max(high, particle.position);
    largest = std::max(largest, particle.size);
  }
  center = (low + high) * 0.5f;
  // Half the diagonal of the box around the centres, plus a margin for the squares: centres 2
  // apart with size 1 give 1 + 1 = 2.
  radiusOut = glm::length(high - low) * 0.5f + largest;
  if (!worldSpace) {
    const Transform& transform = GetTransform();
    center = transform.TransformPoint(center);
    const Vec3 scale = glm::abs(transform.LossyScale());
    // Collect scales the centres but not the squares, so a factor below 1 would shrink the margin
    // they need.
    radiusOut *= std::max({scale.x, scale.y, scale.z, 1.f});
  }
  return true;
}

void ParticleSystem::Collect(const CameraView& view, RenderQueue& queue) {
  const Vec3 right = glm::normalize(glm::cross(view.up, view.forward));
  const Vec3 up = view.up;
  const Mat4 toWorld = worldSpace ? Mat4(1.f) : GetTransform().WorldMatrix();
  // Far ones first, so blended particles cover each other the right way round.
  std::vector<std::pair<float, const Particle*>> order;
  order.reserve(particles.size());
  for (const Particle& particle : particles)
    order.emplace_back(view.Depth(Vec3(toWorld * Vec4(particle.position, 1.f))), &particle);
  // Adding light gives the same sum in any order, so additive particles skip the sort.
  if (!additive)
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  // One mesh serves all cameras and the queue keeps only a pointer to it, so each camera's queue
  // must be drawn before the next Collect.
  quads.positions.clear();
  quads.normals.clear();
  quads.uvs.clear();
  quads.colors.clear();
  quads.indices.clear();
  for (const auto& [depth, particle] : order) {
    const Vec3 center = Vec3(toWorld * Vec4(particle->position, 1.f));
    const float half = SizeOf(*particle) * 0.5f;
    const Color color = ColorOf(*particle);
    const uint32_t first = static_cast<uint32_t>(quads.VertexCount());
    const Vec3 corners[4] = {center - right * half - up * half, center + right * half - up * half,
                             center + right * half + up * half, center - right * half + up * half};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      quads.positions.push_back(corners[i]);
      quads.normals.push_back(-view.forward);
      quads.uvs.push_back(uvs[i]);
      quads.colors.push_back(color);
    }
    // Two triangles share the diagonal from corner 0 to corner 2. For the second particle first is
    // 4, giving 4 5 6 and 4 6 7.
    quads.indices.insert(quads.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  quads.Touch();
  if (quads.indices.empty())
    return;
  QueueEffect(view, queue, quads, image.get(), additive);
}

} // namespace eng
