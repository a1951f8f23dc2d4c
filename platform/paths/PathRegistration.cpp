/*
 * Teaches the scene format to read and write waypoint event lists, then registers the path and its
 * follower under the names that scenes use. The FieldTraits specialisation stands before
 * RegisterPathComponents because it must be declared before the events field makes use of it.
 */
#include "platform/paths/PathRegistration.h"

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/paths/PathManager.h"
#include "platform/paths/SplineMove.h"
#include "platform/paths/WaypointEvents.h"

namespace platform {

// A follower's events in a scene file: a list with one listener list per waypoint index, `[]` for a
// waypoint without an event: [[], [{"target": ..., "component": ..., "operation": ...}]].
template <>
struct FieldTraits<WaypointEvents> {
    static constexpr const char* kKind = "waypoint events";
    static bool Read(const nlohmann::json& v, WaypointEvents& out, FieldSite& site, std::string& error) {
        if (!v.is_array()) {
            error = "expects a list with one listener list per waypoint, got " + detail::JsonKind(v);
            return false;
        }
        // The kind check comes first, so a value that is not a list leaves the old lists in place.
        // A failure in a later entry leaves the lists read so far.
        out.Clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            // At creates the list even for an empty entry, which keeps list positions equal to
            // waypoint indices.
            if (!FieldTraits<Listeners>::Read(v[i], out.At(i), site, error)) {
                error = "waypoint " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Write(const WaypointEvents& v) {
        nlohmann::json array = nlohmann::json::array();
        for (std::size_t i = 0; i < v.Count(); ++i) {
            // Find cannot return null here, since i stays below Count.
            array.push_back(FieldTraits<Listeners>::Write(*v.Find(i)));
        }
        return array;
    }
};

void RegisterPathComponents() {
    TypeRegistry& registry = TypeRegistry::Get();
    // Both values go through setters because changing either must mark the measured curve stale.
    registry.Register<PathManager>("PathManager")
        .Property("waypoints", &PathManager::GetWaypoints, &PathManager::SetWaypoints)
        .Property("closed", &PathManager::IsClosed, &PathManager::SetClosed);
    // Speed is set through ChangeSpeed, so a negative value in a scene becomes 0 with a warning.
    registry.Register<SplineMove>("SplineMove")
        .Field("path", &SplineMove::path)
        .Property("speed", &SplineMove::GetSpeed, &SplineMove::ChangeSpeed)
        .Field("startAutomatically", &SplineMove::startAutomatically)
        .Field("loopType", &SplineMove::loopType)
        .Field("orientToPath", &SplineMove::orientToPath)
        .Field("lockUpAxis", &SplineMove::lockUpAxis)
        .Field("events", &SplineMove::events)
        .Operation("StartMove", &SplineMove::StartMove)
        .Operation("Stop", &SplineMove::Stop)
        .Operation("Pause", &SplineMove::Pause)
        .Operation("Resume", &SplineMove::Resume)
        .Operation("ChangeSpeed", &SplineMove::ChangeSpeed);
}

}  // namespace platform
