// Starts and stops the siren and helicopter loops from scene events; silences both when disabled.
#pragma once

#include "platform/core/Component.h"

class PlayAmbiance : public platform::Component {
public:
    void PlaySirenAmbiance();
    void PlayHelicopterAmbiance();
    void StopSirenAmbiance();
    void StopHelicopterAmbiance();

protected:
    void OnDisable() override;
};
