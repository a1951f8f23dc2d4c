// Multicast delegates: the game's class-wide and per-object events.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

// Identity of a (receiver, member function) pair, so `Remove(this, &Type::Handler)` finds what
// `Add(this, &Type::Handler)` added, as the game's enable/disable pairs expect.
struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    bool operator==(const HandlerKey&) const = default;
};

template <typename Method>
HandlerKey MakeKey(const void* owner, Method method) {
    static_assert(sizeof(Method) <= sizeof(HandlerKey::method), "member function pointer too large");
    HandlerKey key;
    key.owner = owner;
    std::memcpy(key.method.data(), &method, sizeof(Method));
    return key;
}

struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

}  // namespace detail

// A subscription handle. Disconnecting twice, or after the event is gone, is harmless.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}

    void Disconnect() {
        if (auto state = state_.lock()) {
            state->Remove(id_);
        }
        state_.reset();
    }
    bool IsConnected() const { return !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection)
        : connection_(std::move(connection)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::move(other.connection_);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }

private:
    Connection connection_;
};

template <typename Signature>
class Event;

// Handlers run in the order they were added. Contract during a raise: a handler removed by another handler
// (or by itself) is not called for the rest of that raise; a handler added during a raise is first called by
// the next raise. For a delegate with a result, Invoke returns the result of the last handler called, or
// nothing when no handler is attached.
template <typename R, typename... Args>
class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Add(Handler handler) { return Connection(state_, state_->Insert(std::move(handler), {})); }

    template <typename T>
    Connection Add(T* owner, R (T::*method)(Args...)) {
        Handler bound = [owner, method](Args... args) -> R {
            return (owner->*method)(std::forward<Args>(args)...);
        };
        return Connection(state_, state_->Insert(std::move(bound), detail::MakeKey(owner, method)));
    }

    // Removes the most recently added live handler of this receiver and member function, if any.
    template <typename T>
    void Remove(T* owner, R (T::*method)(Args...)) {
        state_->RemoveLast(detail::MakeKey(owner, method));
    }

    bool HasSubscribers() const { return state_->live > 0; }
    std::size_t SubscriberCount() const { return state_->live; }
    void Clear() { state_->RemoveAll(); }

    // Raises the event; true when at least one handler was attached.
    bool Raise(Args... args) requires std::is_void_v<R> {
        if (!HasSubscribers()) {
            return false;
        }
        ForEachLive([&](const Handler& handler) { handler(args...); });
        return true;
    }

    std::optional<R> Invoke(Args... args) requires(!std::is_void_v<R>) {
        std::optional<R> result;
        ForEachLive([&](const Handler& handler) { result = handler(args...); });
        return result;
    }

private:
    struct Entry {
        std::uint64_t id;
        detail::HandlerKey key;
        Handler handler;
        bool alive = true;
    };

    struct State final : detail::EventStateBase {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        std::size_t live = 0;
        int raising = 0;  // nesting depth; dead entries are swept only when no raise is walking the list

        std::uint64_t Insert(Handler handler, detail::HandlerKey key) {
            const std::uint64_t id = nextId++;
            entries.push_back(std::make_shared<Entry>(Entry{id, key, std::move(handler)}));
            ++live;
            return id;
        }
        void Kill(Entry& entry) {
            if (entry.alive) {
                entry.alive = false;
                --live;
            }
            Sweep();
        }
        void Remove(std::uint64_t id) override {
            for (auto& entry : entries) {
                if (entry->id == id && entry->alive) {
                    Kill(*entry);
                    return;
                }
            }
        }
        void RemoveLast(const detail::HandlerKey& key) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if ((*it)->alive && (*it)->key == key) {
                    Kill(**it);
                    return;
                }
            }
        }
        void RemoveAll() {
            for (auto& entry : entries) {
                entry->alive = false;
            }
            live = 0;
            Sweep();
        }
        void Sweep() {
            if (raising == 0) {
                std::erase_if(entries, [](const auto& entry) { return !entry->alive; });
            }
        }
    };

    template <typename Call>
    void ForEachLive(Call&& call) {
        // Keep the state alive: a handler may destroy the object that owns this event.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> entry = state->entries[i];  // a handler may grow the vector meanwhile
            if (entry->alive) {
                call(entry->handler);
            }
        }
        --state->raising;
        state->Sweep();
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform
