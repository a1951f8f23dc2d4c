#include "platform/ui/ModalBlock.h"

#include <utility>

namespace platform {

ModalBlock::ModalBlock(ModalBlock&& other) noexcept
    : blocks_(std::move(other.blocks_)), id_(std::exchange(other.id_, 0)) {}

ModalBlock& ModalBlock::operator=(ModalBlock&& other) noexcept {
    if (this != &other) {
        End();
        blocks_ = std::move(other.blocks_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ModalBlock::End() {
    if (auto blocks = blocks_.lock()) {
        std::erase_if(blocks->entries,
                      [this](const detail::ModalBlocks::Entry& entry) { return entry.id == id_; });
    }
    blocks_.reset();
}

bool ModalBlock::IsActive() const {
    // Only End removes an entry, and it lets go of the blocks too.
    return !blocks_.expired();
}

}  // namespace platform
