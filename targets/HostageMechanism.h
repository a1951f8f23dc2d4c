// A hostage level's two reactions: the hostage runs free when an enemy falls, and the hostage taker
// shoots when an innocent falls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CharacterBehaviour;

// Sits on the level's root object beside its level script; the gameplay manager calls it while the level
// script says the level is a hostage level.
class HostageMechanism : public platform::Component {
public:
    platform::Ref<CharacterBehaviour> hostageCharacterBehaviour;  // the hostage
    platform::Ref<CharacterBehaviour> enemyCharacterBehaviour;    // the hostage taker

    // An enemy died: a living hostage is alerted (it runs off) and the hostage rules end for this level.
    void AlertHostage();
    // An innocent died: a living hostage taker shoots.
    void AlertEnemy();
};
