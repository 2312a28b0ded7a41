// TreasureChest: opened with the Action button, it plays its sound, drops the loot of the table of
// its kind in the current zone and announces its id, which the level statistics remember; a chest
// whose id they hold comes up open and cannot be used. Teleporter: a door that moves the hero to
// the position of its TransformParameter; all doors share a 0.3 s lock of engine time.
#pragma once

#include "Game/Doodads/InteractiveDoodads.h"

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

class Teleporter : public InteractiveDoodad
{
    SCRIPT_CLASS(Teleporter, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "Teleporter")
public:
    static constexpr float _waitBetweenDoorUses = 0.3f;

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Offers the door without a clip or prompt.
    void InRange() override;
    void Idle() override;
    void OnInteract() override;
    void Warp();

    bool m_inRange = false;
    // When any door last opened, engine seconds.
    static inline float m_lastDoorTime = 0.0f;
};
}
