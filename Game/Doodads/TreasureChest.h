// TreasureChest: opened with the Action button, it plays its sound, drops the loot of the table of
// its kind in the current zone and announces its id, which the level statistics remember; a chest
// whose id they hold comes up open and cannot be used.
#pragma once

#include "Game/Doodads/InteractiveDoodad.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class TreasureChest : public InteractiveDoodad
{
    SCRIPT_CLASS(TreasureChest, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "TreasureChest")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void Awake();
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnInteract() override;
    // The prompt and clips change only on entering and leaving.
    void InRange() override;
    void Idle() override;

    bool get_isOpened();
    ScriptString* get_lootTableId();
    // Open and unusable: the chest stands at the end of its "interact" clip.
    void DoPreviouslyEmpty();

    RevazErevav::AudioClip* m_openSfx = nullptr;
    RevazErevav::Transform* m_lootSpawnPosition = nullptr;
    bool m_inRange = false;
};
}
