// What posix_spawn takes for a child's arguments and environment.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The null-ended list of `texts`; it points into `texts`, which must outlive it.
std::vector<char*> SpawnList(std::vector<std::string>& texts);

}  // namespace platform
