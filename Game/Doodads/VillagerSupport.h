// Helpers the sources of FoundVillager and LostVillager share.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/VillagerData.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
using Gameplay::Doodads::Parameters::TextParameter;

// The villager id of the placement's TextParameter, or null.
inline ScriptString* VillagerIdOf(Doodad& doodad)
{
    TextParameter* text = doodad.GetParameter<TextParameter>();
    return text != nullptr ? text->get_text() : nullptr;
}

inline VillagerData* FetchVillagerData(VillagerData*& cache, ScriptString* villagerId)
{
    if (cache != nullptr)
        return cache;
    GameDataService* data = GameDataService::Find();
    if (data != nullptr && data->get_villagerDatabase() != nullptr)
        cache = data->get_villagerDatabase()->GetLevelData(villagerId);
    return cache;
}

// Plays the clip when the animation has it; otherwise the villager's warning.
inline void PlayClipOrWarn(Anim* anim, ScriptString* clip, const char* warning)
{
    if (anim != nullptr && !ScriptRuntime::StringIsNullOrEmpty(clip) && anim->HasClip(clip))
        anim->Play(clip);
    else
        Framework::LogWarning(Framework::RealTimeInBraces() + warning);
}

inline constexpr const char* kErrorInstantiating = "Error instantiating LostVillager animation.";
inline constexpr const char* kIdleError = "There was an error playing LostVillager's idle animation.";
}
