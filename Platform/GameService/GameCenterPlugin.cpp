/*
 * Keeps achievement reports in one map by id and asks the game kit only whether it has a local
 * player class.
 */
#include "Platform/GameService/GameCenterPlugin.h"

#include <map>

#include "Platform/GameService/GameKit.h"

namespace game_center_plugin
{
namespace
{
std::map<std::string, float>& Reports()
{
    static std::map<std::string, float> reports;
    return reports;
}
}

bool AuthenticateLocalPlayer()
{
    return LoadGameKit().localPlayer != nullptr;
}

void ReportAchievement(const std::string& identifier, float percent)
{
    // An existing entry is left alone by emplace, so reports of 40, 25 and 60 keep 40, 40 and then
    // 60.
    auto [entry, added] = Reports().emplace(identifier, percent);
    if (!added && percent > entry->second)
        entry->second = percent;
}

float ReportedPercent(const std::string& identifier)
{
    const auto entry = Reports().find(identifier);
    return entry == Reports().end() ? -1.0f : entry->second;
}

void ForgetReports()
{
    Reports().clear();
}
}
