// The fail dialog's hints as a player reads them, one name for each way a level can be lost.
#pragma once

namespace e2e::hint {

inline constexpr const char* kPlayerDeath = "You ran out of Health, shoot fast!";
inline constexpr const char* kHeadShot = "You need to take headshot for instant kill.";
inline constexpr const char* kInnocent = "Dont kill innocent people.";
inline constexpr const char* kWrongGuy = "You have killed wrong guy.";
inline constexpr const char* kEscaped = "Criminal has escaped, you need to shoot fast.";  // on foot or by car
inline constexpr const char* kPolice = "You cannot kill Police Officers!";
inline constexpr const char* kWastedBullet = "You wasted the Bullet!";
inline constexpr const char* kSniper = "Watch out of Sniper!";

}  // namespace e2e::hint
