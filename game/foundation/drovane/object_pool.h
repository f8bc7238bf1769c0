#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/core/run_local.h"

namespace Drovane {

// Named pools of scene components of type T: each name has a template to copy and a stack of idle
// (inactive) objects, last in, first out. Copies are named after their template's object, so an object is
// returned under its own name. Entries whose object was destroyed while idle are skipped.
template <class T>
class ObjectPool {
public:
    static void AddObjectTemplate(const std::string& objectName, T* objectTemplate) {
        if (objectTemplate) tables().templates[objectName] = engine::Ref<T>(objectTemplate);
    }
    static bool HasObjectTemplate(std::string_view objectName) {
        auto& t = tables().templates;
        auto it = t.find(objectName);
        return it != t.end() && it->second;
    }
    static T* GetObjectTemplate(std::string_view objectName) {
        auto& t = tables().templates;
        auto it = t.find(objectName);
        return it == t.end() ? nullptr : it->second.get();
    }

    // An idle object of the name, or a new copy of its template; fails (std::runtime_error) when the name has
    // neither. The object is activated and, with a live `parent`, made its child keeping its local values.
    static T* PopObject(std::string_view objectName, engine::Transform* parent = nullptr) {
        T* item = TakeIdle(objectName);
        if (!item) {
            T* objectTemplate = GetObjectTemplate(objectName);
            if (!objectTemplate) throw std::runtime_error("no pooled object or template named '" + std::string(objectName) + "'");
            item = engine::Instantiate(*objectTemplate);
            if (!item) throw std::runtime_error("the template '" + std::string(objectName) + "' could not be copied");
            item->gameObject().SetName(objectTemplate->gameObject().name());
        }
        item->gameObject().SetActive(true);
        if (parent) item->transform().SetParent(parent, false);
        return item;
    }
    static bool TryPopObject(std::string_view objectName, T*& item, engine::Transform* parent = nullptr) {
        try {
            item = PopObject(objectName, parent);
        } catch (const std::runtime_error&) {
            item = nullptr;
        }
        return item != nullptr;
    }

    // Deactivates `item` and keeps it under `type`; an item already in that stack is not added twice.
    static void PushObject(std::string_view type, T* item) {
        if (!item) return;
        item->gameObject().SetActive(false);
        auto& stacks = tables().objectStacks;
        auto it = stacks.find(type);
        if (it == stacks.end()) {
            stacks.emplace(std::string(type), std::vector<engine::Ref<T>>{engine::Ref<T>(item)});
            return;
        }
        auto& stack = it->second;
        if (std::find(stack.begin(), stack.end(), item) == stack.end()) stack.emplace_back(item);
    }

    static void ClearByName(std::string_view poolName, bool isThorough) {
        auto& stacks = tables().objectStacks;
        if (auto it = stacks.find(poolName); it != stacks.end()) {
            for (auto& ref : it->second)
                if (ref) engine::Destroy(&ref->gameObject());
            it->second.clear();
        }
        if (isThorough) {
            auto& t = tables().templates;
            if (auto it = t.find(poolName); it != t.end()) t.erase(it);
        }
    }
    static void Clear(bool isThorough) {
        std::vector<std::string> names;
        for (auto& [name, stack] : tables().objectStacks) names.push_back(name);
        for (const auto& name : names) ClearByName(name, isThorough);
        tables().objectStacks.clear();
    }
    // Pushes every live idle object of the name again: destroyed entries disappear, the order reverses.
    static void RecycleByName(std::string_view name) {
        auto& stacks = tables().objectStacks;
        auto it = stacks.find(name);
        if (it == stacks.end()) return;
        std::vector<engine::Ref<T>> items;
        items.swap(it->second);
        for (auto rit = items.rbegin(); rit != items.rend(); ++rit)
            if (*rit) PushObject(name, rit->get());
    }

    static std::size_t IdleCount(std::string_view name) {
        auto& stacks = tables().objectStacks;
        auto it = stacks.find(name);
        return it == stacks.end() ? 0 : it->second.size();
    }

private:
    struct Tables {
        std::map<std::string, std::vector<engine::Ref<T>>, std::less<>> objectStacks;
        std::map<std::string, engine::Ref<T>, std::less<>> templates;
    };
    static Tables& tables() {
        static Core::RunLocal<Tables> t;
        return *t;
    }
    static T* TakeIdle(std::string_view name) {
        auto& stacks = tables().objectStacks;
        auto it = stacks.find(name);
        if (it == stacks.end()) return nullptr;
        auto& stack = it->second;
        while (!stack.empty()) {
            engine::Ref<T> ref = std::move(stack.back());
            stack.pop_back();
            if (ref) return ref.get();
        }
        return nullptr;
    }
};

}  // namespace Drovane
