/*
 * Reads the stored quality, has MySettings turn it into a level and sets that level, once on
 * construction and again at each scene start. Nothing is cached, so a value stored during one
 * scene takes effect when the next starts.
 */
#include "app/StoredQualitySystem.h"

#include "data/Constants.h"
#include "data/Progress.h"
#include "frontend/MySettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"

namespace app {

StoredQualitySystem::StoredQualitySystem(platform::Engine& engine) : engine_(engine) {
    // The preferences must be readable by now, since this does not wait for a scene.
    Apply();
    engine_.AddSystem(*this);
}

StoredQualitySystem::~StoredQualitySystem() {
    engine_.RemoveSystem(*this);
}

void StoredQualitySystem::SceneStarted(platform::Scene&) {
    Apply();
}

int StoredQualitySystem::StoredLevel() {
    return MySettings::QualityLevel(platform::Prefs::GetFloatWithin(SingleSceneTemplate::Constants::quality,
                                                                    Progress::kDefaultQuality, 0.0f, 1.0f));
}

void StoredQualitySystem::Apply() {
    platform::QualitySettings::SetLevel(StoredLevel());
}

}  // namespace app
