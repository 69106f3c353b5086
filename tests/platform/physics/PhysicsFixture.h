/*
 * Steps the engine by hand with physics installed and turns the events that reach a recorder into
 * strings, so a test can compare a whole sequence in one check. Tests derive from the fixture or
 * alias it, attach recorders that share one vector, step, and read the vector afterwards,
 * filtering out the entries they do not count.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "tests/support/SteppedEngineTest.h"

// A stepped engine with the overlap pass installed; fixed step = one frame.
struct PhysicsFixture : testsupport::SteppedEngineTest {
  void SetUp() override {
    SteppedEngineTest::SetUp();
    // Equal to the frame time that Step passes, so at time scale 1 n frames make n fixed steps.
    engine::Time::SetFixedDeltaTime(0.02f);
    physics::InstallPhysics();
  }
  void Step(int n = 1) { SteppedEngineTest::Step(n, 0.02); }
};

// Writes "<object>.<event>:<other object>" for every trigger and contact event.
struct Recorder : engine::Component,
                  physics::ITriggerHandler,
                  physics::ICollisionHandler,
                  physics::ITriggerHandler2D,
                  physics::ICollisionHandler2D {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Put(const char* what, engine::Component& other) { log->push_back(name() + "." + what + ":" + other.name()); }
  void OnTriggerEnter(physics::Collider& o) override { Put("TriggerEnter", o); }
  void OnTriggerStay(physics::Collider& o) override { Put("TriggerStay", o); }
  void OnTriggerExit(physics::Collider& o) override { Put("TriggerExit", o); }
  void OnCollisionEnter(physics::Collision& c) override { Put("CollisionEnter", *c.collider); }
  void OnCollisionExit(physics::Collision& c) override { Put("CollisionExit", *c.collider); }
  void OnTriggerEnter2D(physics::Collider2D& o) override { Put("TriggerEnter2D", o); }
  void OnTriggerExit2D(physics::Collider2D& o) override { Put("TriggerExit2D", o); }
  void OnCollisionEnter2D(physics::Collision2D& c) override { Put("CollisionEnter2D", *c.collider); }
};

// Matches a plain substring anywhere in the entry, object names included: "Stay" drops
// "gate.TriggerStay:hero", and an empty part would drop everything.
inline std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& part) {
  std::vector<std::string> out;
  for (auto& l : log)
    if (l.find(part) == std::string::npos) out.push_back(l);
  return out;
}
