// Listener lists bound in scene files: a button's click or a slider's change calls operations by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace platform {

class Component;

// One binding: call `operation` of `target` with a fixed `argument`.
struct Listener {
    Ref<Component> target;
    std::string operation;
    Value argument;
};

// The scene-bound listeners are called first, in order, then the ones code added. A bound listener whose
// target was destroyed is skipped.
class Listeners {
public:
    std::vector<Listener> bound;

    void Invoke();
    Connection AddListener(std::function<void()> handler) { return runtime_.Add(std::move(handler)); }
    bool IsEmpty() const { return bound.empty() && !runtime_.HasSubscribers(); }

private:
    Event<void()> runtime_;
};

}  // namespace platform
