#pragma once

#include <filesystem>

#include "engine/core/resources.h"

namespace mf::test {

// Points the resources at another folder for the rest of the scope, then back where they were.
class ScopedResourceRoot {
public:
    explicit ScopedResourceRoot(const std::filesystem::path& root) : previous_(engine::Resources::root()) {
        engine::Resources::SetRoot(root);
    }
    ~ScopedResourceRoot() { engine::Resources::SetRoot(previous_); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace mf::test
