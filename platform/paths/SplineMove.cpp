/*
 * Drives a follower from stop to stop along its path. OnFrame takes the game time since the last
 * mark, lets a timed pause use its share, and hands the rest to Advance, which moves, places the
 * object and fires events until the travel is used up. TakeControl counts starts, stops, pauses
 * and resumes, so code that has just fired an event can tell whether a listener took over. The end
 * of a pass is held in pass_over_ until EndPass applies the loop type.
 */
#include "platform/paths/SplineMove.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

double GameNow() {
    return Engine::Current().GetClock().GameTime();
}

}  // namespace

void SplineMove::StartMove() {
    if (!CanStart()) {
        return;
    }
    TakeControl(State::Moving);
    distance_ = 0.0f;
    direction_ = 1;
    next_stop_ = 0;
    pass_over_ = false;
    // Standing on the first waypoint counts as reaching it: its event fires now.
    Advance(0.0f);
}

void SplineMove::Stop() {
    TakeControl(State::Stopped);
    pass_over_ = false;
}

void SplineMove::Pause(float seconds) {
    if (state_ != State::Moving && state_ != State::Paused) {
        return;
    }
    if (seconds < 0.0f) {
        Log::Warning(Where() + ": pause of " + std::to_string(seconds) + " s; it pauses until resumed");
        seconds = 0.0f;
    }
    TakeControl(State::Paused);
    resume_in_ = seconds;
}

void SplineMove::Resume() {
    if (state_ == State::Paused) {
        TakeControl(State::Moving);
    }
}

void SplineMove::ChangeSpeed(float speed) {
    if (speed < 0.0f) {
        Log::Warning(Where() + ": speed " + std::to_string(speed) + " is below 0; it takes 0");
        speed = 0.0f;
    }
    speed_ = speed;
}

void SplineMove::OnEnable() {
    // Time spent disabled does not count toward movement or a timed pause.
    marked_at_ = GameNow();
}

void SplineMove::OnFirstFrame() {
    if (startAutomatically) {
        StartMove();
    }
}

void SplineMove::OnFrame() {
    // Time is taken in every state, so frames spent stopped do not pile up into a jump at the next
    // move.
    float elapsed = TakeElapsed();
    if (state_ == State::Paused) {
        // This may resume the follower, in which case the code below moves it in the same frame.
        CountDownPause(elapsed);
    }
    if (state_ != State::Moving) {
        return;
    }
    if (!path || !path->IsUsable()) {
        Log::Warning(Where() + ": its path is gone; it stops where it is");
        Stop();
        return;
    }
    Advance(elapsed);
}

float SplineMove::TakeElapsed() {
    const double now = GameNow();
    const auto elapsed = static_cast<float>(now - marked_at_);
    marked_at_ = now;
    return elapsed;
}

// The count rises even if the state stays the same, so a restart from within an event is noticed.
// Clearing resume_in_ cancels an earlier timed pause; Pause sets its own time afterwards.
void SplineMove::TakeControl(State state) {
    ++control_count_;
    state_ = state;
    resume_in_ = 0.0f;
    marked_at_ = GameNow();
}

// Leaves in elapsed only the time available for travel. With 0.010 s of pause left and a frame of
// 0.016 s, 0.006 s remains.
void SplineMove::CountDownPause(float& elapsed) {
    if (resume_in_ <= 0.0f) {
        elapsed = 0.0f;
        return;
    }
    resume_in_ -= elapsed;
    if (resume_in_ > 0.0f) {
        elapsed = 0.0f;
        return;
    }
    // The pause ended within this frame: the rest of the frame is travel.
    const float overrun = -resume_in_;
    // Resume clears resume_in_, so the overrun has to be read before this call.
    Resume();
    elapsed = overrun;
}

bool SplineMove::CanStart() {
    if (!path) {
        Log::Warning(Where() + ": no path is set; it stays where it is");
        return false;
    }
    if (!path->IsUsable()) {
        Log::Warning(Where() + ": path '" + path->GetSceneObject().GetPath() + "' has " +
                     std::to_string(path->GetWaypointCount()) +
                     " waypoint(s) and no length; it needs two waypoints apart, so it stays where it is");
        return false;
    }
    if (events.Count() > static_cast<std::size_t>(path->GetWaypointCount())) {
        Log::Warning(Where() + ": " + std::to_string(events.Count()) + " waypoint event lists for the " +
                     std::to_string(path->GetWaypointCount()) + " waypoints of '" +
                     path->GetSceneObject().GetPath() + "'; the extra ones never fire");
    }
    return true;
}

void SplineMove::Advance(float elapsed) {
    // The follower was paused on the last stop of a pass, so the loop type is applied before any
    // new travel.
    if (pass_over_) {
        EndPass();
        if (state_ != State::Moving) {
            return;
        }
    }
    // Travel is fixed once per call, so a speed change made by an event applies from the next
    // frame.
    float travel = speed_ * elapsed;
    const unsigned control = control_count_;
    // Unspent travel carries over from stop to stop and into the next pass, so a long frame can
    // fire several events.
    while (StepToNextStop(travel)) {
        Place();
        Arrive();
        if (control != control_count_ || state_ != State::Moving || !IsActiveAndEnabled()) {
            return;
        }
    }
    Place();
}

// Multiplying by the direction makes the gap positive both ways: going back from 10 to a stop at 6
// gives 4, and a travel of 5 leaves 1. A gap of 0 counts as reached even with no travel, which is
// how StartMove fires the first event.
bool SplineMove::StepToNextStop(float& travel) {
    const float stop = path->GetWaypointDistance(next_stop_);
    const float gap = (stop - distance_) * static_cast<float>(direction_);
    if (travel < gap) {
        distance_ += travel * static_cast<float>(direction_);
        travel = 0.0f;
        return false;
    }
    distance_ = stop;
    travel -= gap;
    return true;
}

void SplineMove::Arrive() {
    const bool endsPass = direction_ > 0 ? next_stop_ == StopCount() - 1 : next_stop_ == 0;
    // The extra stop of a closed path wraps round: with 4 waypoints, stop 4 is waypoint 0.
    current_waypoint_ = next_stop_ % path->GetWaypointCount();
    // The next stop and pass_over_ are settled before the event runs, so a listener that pauses or
    // restarts the follower acts on complete state.
    next_stop_ += direction_;
    pass_over_ = endsPass;
    const unsigned control = control_count_;
    events.Invoke(static_cast<std::size_t>(current_waypoint_));
    // An event that restarted or stopped the follower has decided what comes next; after a pause the pass
    // ends when the follower moves on, since until then no stop lies ahead of it.
    if (pass_over_ && control == control_count_) {
        EndPass();
    }
}

void SplineMove::EndPass() {
    pass_over_ = false;
    switch (loopType) {
        case LoopType::None:
            // The state is set without TakeControl; the state check in Advance is what ends the
            // loop.
            state_ = State::Finished;
            break;
        case LoopType::Loop:
            distance_ = 0.0f;
            // A closed path is back on its first waypoint, already reached; an open one jumps there and
            // reaches it as the next pass begins.
            next_stop_ = path->IsClosed() ? 1 : 0;
            break;
        case LoopType::PingPong:
            direction_ = -direction_;
            // Arrive has already stepped past the turning stop, so two steps back skip it: after
            // stop 3, next_stop_ is 4 and becomes 2. At the start it goes from -1 to 1.
            next_stop_ += 2 * direction_;
            break;
    }
}

void SplineMove::Place() {
    Transform& transform = GetTransform();
    transform.SetPosition(path->GetPointAt(distance_));
    if (!orientToPath) {
        return;
    }
    Vec3 heading = path->GetDirectionAt(distance_) * static_cast<float>(direction_);
    if (lockUpAxis) {
        heading.y = 0.0f;
    }
    // A flattened vertical heading or a zero tangent gives no direction to face, so the object
    // keeps its rotation.
    if (math::Length(heading) > 1e-6f) {
        transform.SetRotation(math::LookRotation(heading));
    }
}

int SplineMove::StopCount() const {
    return path->GetWaypointCount() + (path->IsClosed() ? 1 : 0);
}

std::string SplineMove::Where() const {
    return "SplineMove on '" + GetSceneObject().GetPath() + "'";
}

}  // namespace platform
