// A lost villager, rescued at the hero's touch: it raises the rescue, plays a rescue clip and
// leaves (a unique one first pauses the game for its dialogue). It names its villager by the
// placement's TextParameter and takes art and texts from the villager database.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class VillagerData;

class LostVillager : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(LostVillager, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "LostVillager")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // While leaving: gone once the rescue clip's length of game time has passed.
    void DoUpdate() override;
    void OnTobbinTriggerEnter() override;
    // The level statistics have the villager as found.
    bool get_isFound();
    // The database record, fetched once.
    VillagerData* get_villagerData();
    void LoadArguments();
    void InstantiateAnimation();
    void InstantiateReplacementAnim();
    void PlayIdleAnimation();
    void PlayTalkAnimation();
    // A rescue clip picked at random, its length timed from now, the sound; a unique villager
    // resumes the game.
    void PlayRescueAnimation();
    void PlayAnimation(ScriptString* clipToPlay);
    void PlayFoundSfx();
    // A random clip of the list the animation has, else the first one when that was not the pick,
    // else "".
    ScriptString* GetClipName(ScriptArrayOf<ScriptString*>* clipsToPickFrom);
    float GetAnimationLength(ScriptString* clipName);

    RevazErevav::Transform* m_animParent = nullptr;
    ScriptString* m_idleClipName = nullptr;
    ScriptString* m_talkClipName = Framework::Text("talk");
    ScriptArrayOf<ScriptString*>* m_foundClipNames = nullptr;
    RevazErevav::AudioClip* m_foundSfx = nullptr;
    CvAnim* m_alreadyRescuedReplacementAnimPrefab = nullptr;
    VillagerData* m_villagerData = nullptr;
    ScriptString* m_villagerId = nullptr;
    Anim* villagerAnim = nullptr;
    bool found = false;
    float totalTime = 0.0f;
    float elapsedTime = 0.0f;
};
}
