// A character whose fighting the kit's AI drives: an alert widens the AI's shooting and attack ranges.
#pragma once

#include "platform/core/Ref.h"
#include "targets/CommonCharacterBehaviour.h"

namespace platform {
class AI;
}

class NPCCharacterBehaviour : public CommonCharacterBehaviour {
public:
    int ShootRange = 0;   // the AI's shooting range once alerted
    int AttackRange = 0;  // the AI's attack range once alerted

    // Once per life: hands ShootRange and AttackRange to the AI.
    void onAlert() override;

protected:
    // Takes the AI of its own object.
    void OnFirstFrame() override;

private:
    bool isAlerted = false;
    platform::Ref<platform::AI> _npcAI;  // the AI of its own object, taken when it starts
};
