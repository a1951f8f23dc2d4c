// A modal block: while one lasts, the game's UI takes no pointer input; only the overlay's own canvas does.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Canvas;

namespace detail {

// The blocks of one EventSystem, shared with their handles so a handle may outlive the system.
struct ModalBlocks {
    struct Entry {
        std::uint64_t id;
        Ref<Canvas> overlay;  // null: the overlay draws no UI of its own and takes no pointer input
    };
    std::vector<Entry> entries;
    std::uint64_t next_id = 1;
    bool cancel_presses = false;  // a block began: presses under way are called off at the next dispatch
};

}  // namespace detail

// A move-only handle from EventSystem::BeginModal; the block ends with End() or when the handle goes.
// Ending twice, or after the event system is gone, is harmless.
class ModalBlock {
public:
    ModalBlock() = default;
    ModalBlock(ModalBlock&& other) noexcept;
    ModalBlock& operator=(ModalBlock&& other) noexcept;
    ModalBlock(const ModalBlock&) = delete;
    ModalBlock& operator=(const ModalBlock&) = delete;
    ~ModalBlock() { End(); }

    void End();
    bool IsActive() const;

private:
    friend class EventSystem;
    ModalBlock(std::weak_ptr<detail::ModalBlocks> blocks, std::uint64_t id)
        : blocks_(std::move(blocks)), id_(id) {}

    std::weak_ptr<detail::ModalBlocks> blocks_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
