// The gameplay manager's class-wide events that the set pieces subscribe to.
#include "targets/GamePlayManagerHook.h"

platform::Event<GamePlayManagerHook::WrongEnemyKilled> GamePlayManagerHook::onWrongEnemyKilled;
platform::Event<GamePlayManagerHook::StartGamePlay> GamePlayManagerHook::OnStartGamePlay;
