// The game-service plug-in's native side, over the platform's game kit. Linux has no kit: the
// local player is never signed in, so no sign-in, friends or metadata answer ever comes back.
// What the game reports is kept here by achievement id at the highest percent reported, as the
// service would keep it for the player. Includes nothing of the engine.
#pragma once

#include <string>

namespace game_center_plugin
{
// Starts signing the local player in; false when there is no kit to ask (nothing will answer).
bool AuthenticateLocalPlayer();
// Keeps the report; a lower percent than one reported before changes nothing.
void ReportAchievement(const std::string& identifier, float percent);
// The highest percent reported for the id; negative when it was never reported.
float ReportedPercent(const std::string& identifier);
// Forgets every report (a test puts the service back as it found it).
void ForgetReports();
}
