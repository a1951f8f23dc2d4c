// Weak references to scene objects, components and transforms: absent once their target is destroyed.
#pragma once

#include <memory>

namespace platform {

// Every scene object and component owns a life token; a Ref watches it. The token is dropped when the
// target is destroyed, so every Ref to it reads as absent from then on and never dangles.
using LifeToken = std::shared_ptr<const bool>;

class Transform;
const LifeToken& LifeTokenOf(const Transform& transform);

template <typename T>
const LifeToken& LifeTokenOf(const T& target) requires requires {
    target.GetLifeToken();
}
{ return target.GetLifeToken(); }

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null Ref converts like a null pointer
    Ref(T* target) {        // NOLINT: taking a reference from a pointer is the common case
        if (target != nullptr) {
            target_ = target;
            life_ = LifeTokenOf(*target);
        }
    }
    template <typename U>
    Ref(const Ref<U>& other)  // NOLINT: upcast like pointers do
        requires std::is_convertible_v<U*, T*> : Ref(static_cast<T*>(other.Get())) {}

    // The target, or nullptr when it never existed or has been destroyed.
    T* Get() const { return life_.expired() ? nullptr : target_; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace platform
