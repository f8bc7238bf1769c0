#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

// Keeps one call registered at a phase of whichever engine is running. A subsystem (animators, particles,
// audio) holds one for the life of the process and calls Ensure() whenever something starts needing it;
// the first Ensure under a new engine (after a restart, or in the next test) registers the call again.
// The registration dies with its engine, which is how a new engine is told apart from the old one even
// when it is built at the same address.
class EngineSystemSlot {
  public:
    EngineSystemSlot(EnginePhase phase, std::function<void()> call) : phase_(phase), call_(std::move(call)) {}
    EngineSystemSlot(const EngineSystemSlot&) = delete;
    EngineSystemSlot& operator=(const EngineSystemSlot&) = delete;

    void Ensure() {
        if (!registration_.expired() || !Engine::HasCurrent()) return;
        auto token = std::make_shared<char>();
        Engine::Current().AddSystem(phase_, [this, token] { call_(); });
        registration_ = token;
    }
    bool registered() const { return !registration_.expired(); }

  private:
    EnginePhase phase_;
    std::function<void()> call_;
    std::weak_ptr<char> registration_;
};

}  // namespace engine
