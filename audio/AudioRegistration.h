// Registers the audio folder's component types and their scene-callable operations.
#pragma once

void RegisterAudioComponents();
