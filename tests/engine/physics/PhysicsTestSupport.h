#pragma once

// Shared pieces of the physics tests: a fixture that starts every test on an empty engine with the
// usual gravity, builders for the few objects the tests throw at each other, and a component that
// writes every contact notification it gets into the engine tests' journal.

#include "../EngineTestSupport.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Contact.h"

#include <string>
#include <vector>

namespace physicstest {

inline const eng::Vec3 StandardGravity{0.f, -9.81f, 0.f};

// Every test starts and ends with nothing in the simulation and the standard gravity.
class PhysicsTest : public enginetest::EngineTest {
protected:
  void SetUp() override;
  void TearDown() override;
};

// A dynamic ball with a sphere collider.
eng::GameObject* MakeBall(const std::string& name, const eng::Vec3& position, float radius = 0.5f);
// A fixed box (no Rigidbody).
eng::GameObject* MakeBlock(const std::string& name, const eng::Vec3& position, const eng::Vec3& size);
// Runs frames of 1/60 s.
void RunFrames(int frames);

// Notes "<object>/<label>.<notification>:<other object>" for each contact notification, and keeps
// what its contact enters said.
class ContactProbe : public eng::Component {
  ENG_TYPE(ContactProbe)
public:
  explicit ContactProbe(std::string label = "probe") : label(std::move(label)) {}
  void OnContactEnter(const eng::Contact& contact) override;
  void OnZoneEnter(eng::Collider& other) override;
  void OnZoneExit(eng::Collider& other) override;

  struct Seen {
    std::string other;
    eng::Vec3 point{0.f};
    eng::Vec3 normal{0.f};
    eng::Vec3 relativeVelocity{0.f};
    bool colliderIsOwn = false;        // contact.collider sits on the receiving object
    eng::Collider* collider = nullptr; // as the contact said; only for comparing
    eng::Collider* otherCollider = nullptr;
  };
  std::vector<Seen> contacts;

private:
  std::string Prefix() const;
  std::string label;
};

} // namespace physicstest
