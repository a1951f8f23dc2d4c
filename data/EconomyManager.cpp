// The thirty levels' objective texts, kill counts, rewards and recommended rifles.
#include "data/EconomyManager.h"

namespace SingleSceneTemplate {

// NOTE: the texts are the game's own, typos and capitals included (players and level scripts know them so);
// levels 20 and 25 and levels 22 and 27 share theirs.
const std::array<std::string_view, EconomyManager::kLevelCount> EconomyManager::_objectiveTxts = {
    "Prisoner has escaped. Stop him",
    "You have to stop these prisoners, do something.",
    "Pull the trigger but make sure to save the innocent.",
    "Handle both of the gangsters before they hurs someone",
    "Stop these prisoners from escaping.",
    "Rescue the Hostage. Headshot are best in hostage situations",
    "Gangsters are travelling in a cab. Shoot the Tire and Eliminate Resistance!",
    "A high profile criminal is about to takeoff on his helicopter. Kill him before he escapes",
    "You are sighted by a Sniper. Take him down before his bullet gets you!",
    "Your target is to take headshot of a man wearing blue Cap.",
    "A Group of thugs is planning on something evil. Eliminate all of them before they execute their plan",
    "Take out the group of gangsters guarding the area where drugs are being supplied",
    "Shoot the Tire of the gangsters car and don't let him Escape!",
    "Kill the robbers running away from the crime scene!",
    "A group of gangsters have taken control of a building. Kill all those standing on the rooftop!",
    "Two suicide bombers are running to Blast the Market. Kill them with Head Shots",
    "Prisoner van just had an accident. Inmates are trying to escape. Kill them all.",
    "A Group of thugs are planning on something. Eliminate all of them before they execute their plan",
    "A Sharpshooter has sighted you. Clear the Resistance before you meet the bullet.",
    "There is road accident of a prisoner van and they are trying to escape. Kill all of them.",
    "Rescue the Hostage situation and Clear the Resistance!",
    "A Mafia group has gathered to Attack on Police. Take them out!",
    "You are sighted by a Sniper. Clear the Resistance.",
    "Prisoners are spreading every where in the city. Kill them all.",
    "Gangsters have sighted you. Before they take you down Kill Them All!",
    "Rescue the Hostage situation and Clear the Resistance!",
    "A mafia group has gathered to Attack on Police. Take them out!",
    "You are sighted by a Sniper. Clear the Resistance.",
    "It's a breakout! Prisoners are everywhere. Kill them all.",
    "Fight against those who are trying to take you down",
};

// Kills needed per level, in the order of the objective texts above: index 3 says "both of the
// gangsters" and holds 2. Levels that share a text can still differ here, as 20 and 25 do with 3
// and 4. An initialiser list that is too short still compiles and leaves zeros at the end, so a
// change to kLevelCount means extending every table by hand.
const std::array<int, EconomyManager::kLevelCount> EconomyManager::_killCountArr = {
    1, 2, 1, 2, 3, 1, 2, 3, 1, 1, 2, 3, 1, 3, 4, 2, 5, 3, 3, 7, 3, 4, 4, 10, 5, 4, 5, 5, 15, 6,
};

// Written out in full, not computed, so a new level needs its own entry to keep the progression.
// The second row starts at index 15 with 160, which is 10 x 16.
const std::array<int, EconomyManager::kLevelCount> EconomyManager::_xpArr = {
    10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120, 130, 140, 150,
    160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300,
};

// Fifteen entries per row, like the XP table, so the two can be compared by position: index 15
// pays 250 coins beside 160 XP.
const std::array<int, EconomyManager::kLevelCount> EconomyManager::_coinsArr = {
    100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240,
    250, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360, 370, 380, 390,
};

// The number never falls as levels rise: 1 for indices 0 to 10, 2 for 11 to 17, 3 for 18 to 24 and
// 4 for 25 to 29. It has the same base as SessionManager's currentSelectedGunIndex, so the two
// compare directly, but the store's keys use the index one lower.
const std::array<int, EconomyManager::kLevelCount> EconomyManager::_recommendedWeaponArr = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4,
};

// Starts empty, so even index 0 is out of range. It goes by rifle, not by level, and kLevelCount
// says nothing about its size.
std::vector<WeaponModel::Weapon> EconomyManager::_weaponsEconomyModels;

}  // namespace SingleSceneTemplate
