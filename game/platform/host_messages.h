#pragma once

#include <string>

// Answers of the native host (video results, server time) arrive as messages: a target scene object's
// name, a method name and a text. They are queued and delivered between frames, on the main thread, to the
// components of the named object (Component::ReceiveMessage). An unknown target or method is logged and
// dropped.
class HostMessages {
public:
    // Safe to call from any thread.
    static void Post(const std::string& target, const std::string& method, const std::string& text);
    // Delivers what is queued now; the engine calls it at the start of every frame (see Install).
    static void DeliverPending();
    // Hooks delivery into the current engine's frame; done by the bridge at start-up. Idempotent per engine.
    static void Install();
    static std::size_t pendingCount();
};
