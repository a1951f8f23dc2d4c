// Moves its object along a path at a speed, turning it along the way, and calls each waypoint's event.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/paths/PathManager.h"
#include "platform/paths/WaypointEvents.h"

namespace platform {

// Movement runs on game time: it stands still while the time scale is 0 and while the follower is disabled
// or its object inactive (the operations still change its state; it moves once enabled again).
//
// A pass visits the waypoints in order and calls each one's event once when the follower reaches it: the
// first on StartMove, the last on arrival (for a closed path, the first waypoint again at the full length).
// At the end of a pass the loop type decides: None finishes there; Loop starts the next pass from the start
// (an open path jumps back, a closed one runs on); PingPong turns round and visits them in reverse order,
// calling the turning waypoint's event only once. An event may call the follower's operations: a follower
// that is stopped, paused or restarted by one of its own events takes no further step in that frame, so a
// pause bound to a waypoint holds the object exactly there; paused on the last stop of a pass, it applies
// the loop type once it moves on again.
class SplineMove : public Component {
public:
    // Numbered as scene files store them.
    enum class LoopType { None, Loop, PingPong };
    enum class State { Stopped, Moving, Paused, Finished };

    Ref<PathManager> path;
    bool startAutomatically = false;  // StartMove on its first enabled frame
    LoopType loopType = LoopType::None;
    bool orientToPath = true;  // forward axis along the direction of travel
    bool lockUpAxis = false;   // turns about the world up axis only, ignoring the path's slope
    WaypointEvents events;     // one listener list per waypoint index

    // From the first waypoint, whatever the state; refused with a warning when the path is missing or
    // unusable.
    void StartMove();
    // Ends the movement where the object is, cancelling a pending timed resume.
    void Stop();
    // Holds a moving follower: `seconds` 0 until Resume, more than 0 resuming by itself after that much
    // game time. A new pause replaces the previous one's timing. Does nothing unless moving or paused.
    void Pause(float seconds);
    // Moves on from a pause (cancelling its timed resume); does nothing unless paused.
    void Resume();
    // Units per second of game time; a negative value is refused with a warning and taken as 0.
    void ChangeSpeed(float speed);
    float GetSpeed() const { return speed_; }

    State GetState() const { return state_; }
    bool IsMoving() const { return state_ == State::Moving; }
    bool IsPaused() const { return state_ == State::Paused; }
    // The waypoint reached last, or -1 before the first start.
    int GetCurrentWaypoint() const { return current_waypoint_; }
    // Distance from the start along the path.
    float GetDistance() const { return distance_; }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool CanStart();
    // Game time since the last frame or operation, marking now.
    float TakeElapsed();
    void TakeControl(State state);
    void CountDownPause(float& elapsed);
    void Advance(float elapsed);
    bool StepToNextStop(float& travel);
    void Arrive();
    void EndPass();
    void Place();
    int StopCount() const;
    std::string Where() const;

    float speed_ = 5.0f;
    State state_ = State::Stopped;
    float distance_ = 0.0f;
    int direction_ = 1;  // +1 forward, -1 on the way back of a ping-pong
    int next_stop_ = 0;  // index of the waypoint stop ahead; a closed path has one more stop than waypoints
    int current_waypoint_ = -1;
    bool pass_over_ = false;      // the last stop of a pass is reached and its loop type not yet applied
    float resume_in_ = 0.0f;      // game seconds until a timed pause ends; 0 for a pause until Resume
    double marked_at_ = 0.0;      // game time up to which movement and pauses are accounted
    unsigned control_count_ = 0;  // bumped by each operation, so an event's own call is noticed
};

}  // namespace platform
