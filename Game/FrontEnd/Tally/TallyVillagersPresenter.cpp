/*
 * Collects the animation prefabs of the villagers found in the level, writes the count, then
 * spawns the figures into a grid one at a time. OnEnable rebuilds the list and resets the index
 * and the due time, so enabling the component again starts the show over. Update walks the list by
 * m_currentIndex and disables the component after the last entry, which ends its own calls.
 */
#include "Game/FrontEnd/Tally/TallyVillagersPresenter.h"

#include <algorithm>
#include <string>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/VillagerData.h"
#include "Game/Progress/VillagerDatabase.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

TallyVillagersPresenter::TallyVillagersPresenter() = default;

void TallyVillagersPresenter::OnEnable()
{
    auto* statistics = CvUtils::FindObjectOfType<LevelStatistics>();
    GameDataService* data = GameDataService::Find();
    VillagerDatabase* villagers = data != nullptr ? data->get_villagerDatabase() : nullptr;
    foundVillagerAnimPrefabs.clear();
    // The first figure is due one full interval after enabling, not at once.
    m_nextVillagerTime = SE::Time::get_realtimeSinceStartup() + m_displayEverySeconds;
    m_currentIndex = 0;
    // If either is missing the list stays empty, and the code below treats the level as one where
    // nobody was rescued.
    if (Framework::IsAlive(statistics) && Framework::IsAlive(villagers))
    {
        IdList* found = statistics->GetFoundVillagers();
        for (int32_t i = 0; i < found->Count(); ++i)
        {
            ScriptString* id = (*found)[i];
            if (Ids::Empty(id))
            {
                Framework::LogWarning("Should not have been able to save a villager with a null or blank id.");
                continue;
            }
            VillagerData* villager = villagers->GetVillagerData(id);
            if (villager == nullptr)
            {
                Framework::LogWarning("Cannot find villager data for rescued villager with id " + Framework::Utf8(id));
                continue;
            }
            // The prefab is added unchecked: a villager without a living one still counts as
            // rescued, and Update lets its turn pass without a figure or sound.
            foundVillagerAnimPrefabs.push_back(villager->get_animationPrefab());
        }
    }
    const auto rescued = static_cast<int32_t>(foundVillagerAnimPrefabs.size());
    const int32_t inLevel = LevelStatistics::get_villagersInLevel();
    if (rescued == 0 && inLevel == 0)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    // The larger number keeps the line sensible: 0 rescued in a level of 3 reads "0 of 3", and 2
    // rescued where the level reports 1 reads "2 of 2".
    Framework::Required(m_villagerText)->set_text(Framework::Text(
        "Villagers Rescued: " + std::to_string(rescued) + " of " + std::to_string(std::max(rescued, inLevel))));
    // Only the component goes off here; the object stays active so that the "0 of" line can still
    // be read.
    if (foundVillagerAnimPrefabs.empty())
        set_enabled(false);
}

void TallyVillagersPresenter::Update()
{
    const auto count = static_cast<int32_t>(foundVillagerAnimPrefabs.size());
    if (SE::Time::get_realtimeSinceStartup() < m_nextVillagerTime || m_currentIndex >= count)
        return;
    // The next due time builds on the last one, not on the current time, so late frames add no
    // drift: due at 10 s with a 1 s interval, a frame at 10.3 s sets 11 s. After a long stall the
    // overdue figures come one per frame.
    m_nextVillagerTime += m_displayEverySeconds;
    if (CvAnim* prefab = foundVillagerAnimPrefabs[static_cast<size_t>(m_currentIndex)]; Framework::IsAlive(prefab))
    {
        UIGrid* grid = Framework::Required(m_villagerGrid);
        SE::Transform* gridTransform = grid->get_transform();
        auto* figure = Framework::Required(FrameworkViewAs<CvAnim>(
            SE::Object::Instantiate(prefab, gridTransform->get_position(), SE::Quaternion::get_identity())));
        SE::Transform* transform = figure->get_transform();
        transform->set_parent(gridTransform);
        // Set after the parent, so this is the figure's final scale within the grid.
        transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f) * kFigureScale);
        TobbinLayers::SetAllChildrenToLayer(transform, get_gameObject()->get_layer());
        ScriptString* idle = Framework::Text("idle");
        if (figure->HasClip(idle))
            figure->Play(idle);
        grid->Reposition();
        grid->set_repositionNow(true);
        Corvane::Audio::AudioManager::PlayOneShot(m_villagetTickSfx);
    }
    ++m_currentIndex;
    if (m_currentIndex >= count)
        set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TallyVillagersPresenter)
{
    SCRIPT_FIELD(m_displayEverySeconds);
    SCRIPT_FIELD(m_villagerGrid);
    SCRIPT_FIELD(m_villagerText);
    SCRIPT_FIELD(m_tallyCamera);
    SCRIPT_FIELD(m_villagetTickSfx);
    SCRIPT_FIELD(m_currentIndex).NotSerialized();
    SCRIPT_FIELD(m_nextVillagerTime).NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}
