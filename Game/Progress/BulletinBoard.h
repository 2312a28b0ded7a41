// BulletinBoard: the town board's five labels over the slot in play (time played, villagers of
// 108, coins collected, enemies killed, deaths), refreshed every frame. A slot without a coins
// total takes the coins it holds when the board starts.
#pragma once

#include <string>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class UILabel;

namespace Corvane::Speck
{
class SaveService;

class BulletinBoard : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BulletinBoard, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BulletinBoard")
public:
    static constexpr int32_t kVillagersInTheGame = 108;

    void Start();
    void Update();
    // Whole hours and minutes, at least two digits each: "01:02".
    static std::string TimeText(float seconds);

    UILabel* timeSpentText = nullptr;
    UILabel* villagersText = nullptr;
    UILabel* pixelsCollectedText = nullptr;
    UILabel* enemiesKilledText = nullptr;
    UILabel* deathsText = nullptr;
    SaveService* saveService = nullptr;
};
}
