/*
 * Logs a line for a character whose kind leaves onAlert unoverridden.
 */
#include "targets/CommonCharacterBehaviour.h"

#include "platform/core/Log.h"

void CommonCharacterBehaviour::onAlert() {
    platform::Log::Info("CommonCharacterBehaviour::onAlert()");
}
