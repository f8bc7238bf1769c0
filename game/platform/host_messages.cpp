/*
 * Messages posted from other threads wait in a mutex-guarded queue until the engine's frame start,
 * when they are taken out together and handed to their target objects in posting order. Install
 * ties delivery to the current engine and must run for each new engine. A process-state reset
 * empties the queue, so messages left from one run don't reach the next.
 */
#include "game/platform/host_messages.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/scene.h"

namespace {
struct Message {
    std::string target, method, text;
};

struct Queue {
    std::mutex mutex;
    std::deque<Message> messages;
};

Queue& Q() {
    static Queue q;
    return q;
}

// Delivery belongs to one engine: it is an engine service, made once per engine.
class HostMessageDelivery : public engine::EngineService {
public:
    explicit HostMessageDelivery(engine::Engine& e) { e.AddSystem(engine::EnginePhase::FrameStart, &HostMessages::DeliverPending); }
};

bool resetRegistered = false;
}  // namespace

void HostMessages::Post(const std::string& target, const std::string& method, const std::string& text) {
    std::lock_guard lock(Q().mutex);
    Q().messages.push_back({target, method, text});
}

void HostMessages::Install() {
    if (!resetRegistered) {
        // The flag keeps repeated installs from adding another reset callback. The callback clears
        // it, so an Install after the reset registers again.
        resetRegistered = true;
        engine::ProcessState::OnReset([] {
            std::lock_guard lock(Q().mutex);
            Q().messages.clear();
            resetRegistered = false;
        });
    }
    engine::Engine::Current().Service<HostMessageDelivery>();
}

void HostMessages::DeliverPending() {
    std::vector<Message> batch;
    {
        // The lock covers just the move into the batch. A receiver may therefore call Post without
        // deadlocking on this non-recursive mutex; what it posts stays queued for the next
        // delivery.
        std::lock_guard lock(Q().mutex);
        batch.assign(std::make_move_iterator(Q().messages.begin()), std::make_move_iterator(Q().messages.end()));
        Q().messages.clear();
    }
    for (const Message& m : batch) {
        // The target is looked up right before its own message, after the earlier ones in the
        // batch have run.
        engine::GameObject* target = engine::SceneManager::Find(m.target);
        if (!target) {
            engine::Log::Warning("host message " + m.method + " for '" + m.target + "' dropped: no such object");
            continue;
        }
        if (!target->SendMessage(m.method, m.text))
            engine::Log::Warning("host message " + m.method + " for '" + m.target + "' dropped: no component accepts it");
    }
}

std::size_t HostMessages::pendingCount() {
    std::lock_guard lock(Q().mutex);
    return Q().messages.size();
}
