#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

void TweenRunner::Add(Move move) {
    waiting_.push_back(std::move(move));
}

void TweenRunner::Clear() {
    waiting_.clear();
    running_.reset();
}

void TweenRunner::OnFrame() {
    Run(Engine::Current().GetClock().GameTime());
}

void TweenRunner::Run(double now) {
    for (auto due = NextDue(now); due != waiting_.end(); due = NextDue(now)) {
        AdvanceRunning(due->starts_at);
        // The running move's on-complete call may have changed the waiting list: look again.
        due = NextDue(now);
        if (due == waiting_.end()) {
            break;
        }
        Begin(due);
    }
    AdvanceRunning(now);
}

std::vector<TweenRunner::Move>::iterator TweenRunner::NextDue(double now) {
    // The earliest start wins; of equal ones the earlier request, so the later one replaces it at once.
    auto earliest = std::min_element(waiting_.begin(), waiting_.end(),
                                     [](const Move& a, const Move& b) { return a.starts_at < b.starts_at; });
    return earliest != waiting_.end() && earliest->starts_at <= now ? earliest : waiting_.end();
}

void TweenRunner::Begin(std::vector<Move>::iterator due) {
    Running started{std::move(*due), Vec3(0.0f)};
    waiting_.erase(due);
    started.from = GetPosition(started.move.space);
    running_ = std::move(started);
}

void TweenRunner::AdvanceRunning(double until) {
    if (!running_) {
        return;
    }
    const Move& move = running_->move;
    const double fraction = move.duration > 0.0f ? (until - move.starts_at) / move.duration : 1.0;
    if (fraction >= 1.0) {
        Finish();
        return;
    }
    const float eased = ApplyEase(move.ease, static_cast<float>(fraction));
    SetPosition(move.space, math::Lerp(running_->from, move.target, eased));
}

void TweenRunner::Finish() {
    SetPosition(running_->move.space, running_->move.target);
    // Out of the state first: the call may ask for the next move or stop this object's moves.
    const std::function<void()> done = std::move(running_->move.on_complete);
    running_.reset();
    if (done) {
        done();
    }
}

Vec3 TweenRunner::GetPosition(TweenSpace space) const {
    const Transform& transform = GetTransform();
    return space == TweenSpace::World ? transform.GetPosition() : transform.GetLocalPosition();
}

void TweenRunner::SetPosition(TweenSpace space, const Vec3& position) {
    Transform& transform = GetTransform();
    if (space == TweenSpace::World) {
        transform.SetPosition(position);
    } else {
        transform.SetLocalPosition(position);
    }
}

}  // namespace platform
