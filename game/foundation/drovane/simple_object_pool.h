/*
 * Reuses scene objects instead of creating and destroying them: pushed objects are deactivated and
 * stacked, and a pop reactivates the latest live one, copying the template only when none is left.
 * The template and stack are static state, separate for each T and shared by all users of that T.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/core/run_local.h"

namespace Drovane {

// One template and one stack of idle scene components of type T.
template <class T>
class SimpleObjectPool {
public:
    static void AddObjectTemplate(T* objectTemplate) {
        if (objectTemplate) state().simpleTemplate = engine::Ref<T>(objectTemplate);
    }
    static bool HasObjectTemplate() { return bool(state().simpleTemplate); }

    // An idle object, or a new copy of the template, or null without a template.
    static T* PopObject(engine::Transform* parent = nullptr) {
        auto& stack = state().objectStack;
        T* item = nullptr;
        // Destroyed objects leave null references behind; these are discarded until a live object
        // turns up or the stack is empty.
        while (!stack.empty() && !item) {
            engine::Ref<T> ref = std::move(stack.back());
            stack.pop_back();
            item = ref.get();
        }
        if (!item) {
            T* objectTemplate = state().simpleTemplate.get();
            if (!objectTemplate) return nullptr;
            item = engine::Instantiate(*objectTemplate);
            if (!item) return nullptr;
        }
        item->gameObject().SetActive(true);
        if (parent) item->transform().SetParent(parent, false);
        return item;
    }

    static void PushObject(T* item) {
        if (!item) return;
        auto& stack = state().objectStack;
        // Without this test an object pushed twice could be handed to two users at once.
        if (std::find(stack.begin(), stack.end(), item) != stack.end()) return;
        item->gameObject().SetActive(false);
        stack.emplace_back(item);
    }

    static void Clear(bool isThorough) {
        for (auto& ref : state().objectStack)
            if (ref) engine::Destroy(&ref->gameObject());
        state().objectStack.clear();
        // Otherwise the template stays, so PopObject can go on making copies after the idle
        // objects are gone.
        if (isThorough) state().simpleTemplate.reset();
    }

    // Entries whose object was destroyed while idle count too, until a pop or Clear removes them.
    static std::size_t IdleCount() { return state().objectStack.size(); }

private:
    struct State {
        engine::Ref<T> simpleTemplate;
        std::vector<engine::Ref<T>> objectStack;
    };
    static State& state() {
        static Core::RunLocal<State> s;
        return *s;
    }
};

}  // namespace Drovane
