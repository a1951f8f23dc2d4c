// Registers the services folder's component types and their scene-callable operations.
#pragma once

void RegisterServicesComponents();
