// VillagerCounter: the row of villager figures on the HUD and the world map's HUDs, one figure per
// villager of a level, each switched to "rescued" by an animator boolean as villagers are found.
// The figures are made once per counter, `m_totalVillagers` of them, and more when a level holds
// more; those past what the level holds stay hidden. In the gameplay scene the row follows the level statistics' rescue count and
// the level in play, elsewhere it shows none rescued. Hiding sets each figure's "isHidden".
#pragma once

#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LevelStatistics;

class VillagerCounter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(VillagerCounter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                                   "VillagerCounter")
public:
    VillagerCounter();
    // A figure's animator forgets its booleans whenever its object goes inactive (the map HUD hides
    // its top bar that way), so coming back the row gives its figures their flags again.
    void OnEnable();
    void OnDisable() { Unbind(); }
    // Notes whether the gameplay scene is loaded, makes the figures once, binds and shows the count.
    void Init();
    // The HUD goes when the hero appears, which may be before the level's statistics exist, and
    // a later level brings statistics of its own: the row binds to the statistics there are, once
    // they exist, and shows their count.
    void Update();
    // Listens to the level statistics' rescue count, in gameplay only.
    void Bind();
    void Unbind();
    void UpdateVillagerAnimators() { UpdateVillagerAnimators(get_rescuedVillagerQuantity()); }
    // Figures below `count` show as rescued.
    void UpdateVillagerAnimators(int32_t count);
    // Without figures nothing changes, not even the flag. Figures past the level's villagers stay hidden.
    void Hide(bool hide);
    // How many figures the level shows: more are made when it holds more, the rest are hidden.
    void set_villagersInLevel(int32_t value);
    int32_t get_villagersInLevel() const { return villagersInLevel; }
    void InstantiateVillagers();
    // Makes figures until there are `count`, keeping those there are.
    void AddFigures(int32_t count);
    // The level's rescued villagers; 0 outside gameplay or without level statistics.
    int32_t get_rescuedVillagerQuantity();
    bool get_isHidden() const { return isHidden; }
    bool get_inGameplay() const { return inGameplay; }

    static constexpr const char* kHiddenBool = "isHidden";

    RevazErevav::Animator* m_villagerAnimatorPrefab = nullptr;
    ScriptString* m_animatorBoolName = nullptr;
    UIGrid* m_grid = nullptr;
    int32_t m_totalVillagers = 3;
    ScriptArrayOf<RevazErevav::Animator*>* m_villagers = nullptr;
    bool m_bound = false;
    // The statistics listened to, so a row bound to a level that is gone binds to the next.
    LevelStatistics* m_boundStatistics = nullptr;
    bool isHidden = false;
    bool inGameplay = false;
    // The count last shown, given again to the figures on enabling.
    int32_t shownRescued = 0;
    // The villagers of the level the row stands for; every figure until a level says otherwise.
    int32_t villagersInLevel = 2147483647;
};
}
