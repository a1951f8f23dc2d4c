// The hidden component that drives the moves Tween asks of the object it sits on.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEase.h"

namespace platform {

// Attached by Tween::MoveTo, never by scenes; the rules of the moves are Tween's. A per-object component
// rather than an engine system, so the moves need no wiring into the engine and go with their object.
class TweenRunner : public Component {
public:
    struct Move {
        Vec3 target;
        double starts_at;  // game time
        float duration;
        TweenSpace space;
        TweenEase ease;
        std::function<void()> on_complete;
    };

    void Add(Move move);
    void Clear();
    bool IsBusy() const { return running_.has_value() || !waiting_.empty(); }

protected:
    void OnFrame() override;

private:
    struct Running {
        Move move;
        Vec3 from;
    };

    // Brings every move up to game time `now`, starting the waiting ones that are due in the order of their
    // start times, each at its own start time.
    void Run(double now);
    std::vector<Move>::iterator NextDue(double now);
    void Begin(std::vector<Move>::iterator due);
    void AdvanceRunning(double until);
    void Finish();
    Vec3 GetPosition(TweenSpace space) const;
    void SetPosition(TweenSpace space, const Vec3& position);

    std::vector<Move> waiting_;  // in request order
    std::optional<Running> running_;
};

}  // namespace platform
