#include "Game/Doodads/FoundVillager.h"

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/InteractiveDoodad.h"
#include "Game/Doodads/InteractiveDoodadSupport.h"
#include "Game/Doodads/VillagerSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Game/Progress/VillagerData.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
namespace
{
using Gameplay::Doodads::Parameters::TextParameter;
}

ScriptArrayOf<System::Type*>* FoundVillager::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = InteractiveDoodad::get_doodadParameterTypes();
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<TextParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<StateKitParameter>());
}

void FoundVillager::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    m_repeatable = true;
    InteractiveDoodad::OnInit(doodadParams);
    if (GetParameter<TextParameter>() != nullptr)
        m_villagerId = VillagerIdOf(*this);
    if (ScriptRuntime::StringIsNullOrEmpty(m_villagerId))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "FoundVillager needs a parameter to match to LostVillagers.");
        Destroy(get_gameObject());
    }
    else if (get_isFound())
    {
        InstantiateAnimation();
        PlayIdleAnimation();
    }
    else
    {
        Framework::LogInfo(Framework::RealTimeAndBlank() + "Destroying villager " + Framework::Utf8(m_villagerId) +
                           " since they have not yet been rescued.");
        Destroy(get_gameObject());
    }
    fsm = GetFsmFromParameter();
}

bool FoundVillager::get_isFound()
{
    LevelStatistics* statistics = LevelStatistics::get_instance();
    if (statistics != nullptr && statistics->IsVillagerFound(m_villagerId))
        return true;
    SaveService* save = SaveService::Find();
    SavedLevelRecords* records = save != nullptr ? save->get_savedLevelRecords() : nullptr;
    return records != nullptr && records->VillagerHasBeenRescued(m_villagerId);
}

VillagerData* FoundVillager::get_villagerData()
{
    return FetchVillagerData(m_villagerData, m_villagerId);
}

void FoundVillager::InstantiateAnimation()
{
    if (villagerAnim != nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + kErrorInstantiating);
        return;
    }
    VillagerData* data = get_villagerData();
    if (data != nullptr && data->get_animationPrefab() != nullptr)
        villagerAnim = Doodad::InstantiateAnim(data->get_animationPrefab(), m_animParent);
}

void FoundVillager::PlayIdleAnimation()
{
    PlayClipOrWarn(villagerAnim, m_idleClipName, kIdleError);
}

StateWorks::StateKit::StateKitFSM* FoundVillager::GetFsmFromParameter()
{
    StateKitParameter* parameter = GetParameter<StateKitParameter>();
    return parameter != nullptr && Framework::IsAlive(parameter) ? parameter->stateKitFsm : nullptr;
}

void FoundVillager::OnInteract()
{
    SendInteract(fsm, *this, "FoundVillager");
}
}

SCRIPT_MEMBERS(Corvane::Speck::FoundVillager)
{
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_villagerData).Private().NotSerialized();
    SCRIPT_FIELD(m_villagerId).Private().NotSerialized();
    SCRIPT_FIELD(fsm).Private().NotSerialized();
    SCRIPT_METHOD(get_isFound);
    SCRIPT_METHOD(get_villagerData);
}
