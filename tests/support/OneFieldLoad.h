// Stands in for a scene file's load when a test reads single fields: no references resolve, and what waits
// for the object tree runs when Finish is called.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace platform {

class OneFieldLoad : public FieldLoadContext {
public:
    SceneObject* ResolveObject(std::string_view, SceneObject&) override { return nullptr; }
    Component* ResolveComponent(std::string_view, std::string_view, SceneObject&) override { return nullptr; }
    void AfterTree(std::function<bool(std::string&)> resolve) override {
        deferred_.push_back(std::move(resolve));
    }
    // Runs the waiting steps in order, stopping at the first that fails (its reason is left in `error`).
    bool Finish(std::string& error) {
        return std::ranges::all_of(deferred_, [&error](const auto& resolve) { return resolve(error); });
    }

private:
    std::vector<std::function<bool(std::string&)>> deferred_;
};

}  // namespace platform
