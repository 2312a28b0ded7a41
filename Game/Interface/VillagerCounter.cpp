/*
 * Keeps a row of animated figures in step with a level's villagers. Init notes the scene, makes
 * the figures, binds to the statistics and shows the count; after that the statistics' callback
 * drives UpdateVillagerAnimators. Update looks for statistics that appear late or are replaced,
 * and rebinds. Two animator booleans are set separately: rescued depends on the count, hidden on
 * the hide flag and the level's villager total. Both need figures to exist, so the figures are
 * made first.
 */
#include "Game/Interface/VillagerCounter.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/LevelStatistics.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void VillagerRowUpdateHandler(const CvCallback& callback, int32_t count)
{
    static_cast<VillagerCounter*>(callback.target)->UpdateVillagerAnimators(count);
}

bool VillagerRowHasStatistics()
{
    return Framework::IsAlive(LevelStatistics::get_instance());
}
}

VillagerCounter::VillagerCounter() : m_animatorBoolName(Framework::Text("isRescued"))
{
}

void VillagerCounter::OnEnable()
{
    // Binding comes before the early return, so a row without figures listens too; OnDisable had
    // removed the callback.
    Bind();
    if (m_villagers == nullptr || m_villagers->GetLength() == 0)
        return;
    UpdateVillagerAnimators(shownRescued);
    Hide(isHidden);
}

void VillagerCounter::Init()
{
    // Bind and the rescue count both read this flag, so it is set before either is called.
    inGameplay = SE::Application::get_loadedLevel() == SpeckPlaces::get_GAMEPLAY()->sceneIx;
    InstantiateVillagers();
    Bind();
    // Elsewhere the total keeps its present value, at first the largest integer, so that no figure
    // is hidden for being past it.
    if (inGameplay && VillagerRowHasStatistics())
        set_villagersInLevel(LevelStatistics::get_villagersInLevel());
    UpdateVillagerAnimators(get_rescuedVillagerQuantity());
}

void VillagerCounter::InstantiateVillagers()
{
    // A second Init keeps the figures already made.
    if (m_villagers != nullptr && m_villagers->GetLength() > 0)
        return;
    AddFigures(m_totalVillagers);
}

void VillagerCounter::AddFigures(int32_t count)
{
    if (!Framework::IsAlive(m_villagerAnimatorPrefab) || !Framework::IsAlive(m_grid))
        return;
    const int32_t made = m_villagers != nullptr ? m_villagers->GetLength() : 0;
    // The row never shrinks; surplus figures are hidden instead.
    if (count <= made)
        return;
    auto* figures = ScriptNewArray<SE::Animator*>(count);
    // An array's length is fixed, so growing means a new one. From 3 figures to 5, slots 0 to 2
    // are carried over and the loop below makes 3 and 4.
    for (int32_t i = 0; i < made; ++i)
        (*figures)[i] = (*m_villagers)[i];
    m_villagers = figures;
    SE::Transform* grid = m_grid->get_transform();
    for (int32_t i = made; i < count; ++i)
    {
        auto* figure = FrameworkViewAs<SE::Animator>(
            SE::Object::Instantiate(m_villagerAnimatorPrefab, grid->get_position(), SE::Quaternion::get_identity()));
        // The slot stays null, which is why the loops over the row test each figure before using
        // it.
        if (figure == nullptr)
            continue;
        (*m_villagers)[i] = figure;
        SE::Transform* transform = figure->get_transform();
        transform->set_parent(grid);
        transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
        TobbinLayers::SetAllChildrenToLayer(transform, get_gameObject()->get_layer());
    }
    // The grid is laid out once, after the new figures have become its children.
    m_grid->Reposition();
}

void VillagerCounter::Update()
{
    if (!inGameplay || !VillagerRowHasStatistics())
        return;
    // Another level's statistics are a different object, so comparing the pointer reveals the
    // change even while still bound.
    if (m_bound && m_boundStatistics == LevelStatistics::get_instance())
        return;
    // Unbind must come first, since Bind returns at once while the bound flag is set.
    Unbind();
    Bind();
    // The total goes first, as it may add figures that the count then has to mark.
    set_villagersInLevel(LevelStatistics::get_villagersInLevel());
    UpdateVillagerAnimators();
}

void VillagerCounter::Bind()
{
    if (m_bound || !inGameplay || !VillagerRowHasStatistics())
        return;
    m_boundStatistics = LevelStatistics::get_instance();
    m_boundStatistics->add_RescuedVillagersChanged(CvCallback::Make(&VillagerRowUpdateHandler, this));
    m_bound = true;
}

void VillagerCounter::Unbind()
{
    // Statistics that are gone cannot be called, but the pointer and flag are cleared either way
    // so that Bind can work again.
    if (m_bound && Framework::IsAlive(m_boundStatistics))
        m_boundStatistics->remove_RescuedVillagersChanged(CvCallback::Make(&VillagerRowUpdateHandler, this));
    m_boundStatistics = nullptr;
    m_bound = false;
}

int32_t VillagerCounter::get_rescuedVillagerQuantity()
{
    if (!inGameplay || !VillagerRowHasStatistics())
        return 0;
    return LevelStatistics::get_instance()->get_foundVillagerQuantity();
}

void VillagerCounter::UpdateVillagerAnimators(int32_t count)
{
    // Returning here also leaves the remembered count unchanged.
    if (m_villagers == nullptr || m_villagers->GetLength() == 0 || ScriptRuntime::StringIsNullOrEmpty(m_animatorBoolName))
        return;
    shownRescued = count;
    for (int32_t i = 0; i < m_villagers->GetLength(); ++i)
        if (SE::Animator* figure = (*m_villagers)[i]; Framework::IsAlive(figure))
            figure->SetBool(m_animatorBoolName, i < count);
}

void VillagerCounter::Hide(bool hide)
{
    if (m_villagers == nullptr || m_villagers->GetLength() == 0)
        return;
    // In a level of 2 villagers with three figures, the figure at index 2 is hidden even when the
    // row is shown.
    for (int32_t i = 0; i < m_villagers->GetLength(); ++i)
        if (SE::Animator* figure = (*m_villagers)[i]; Framework::IsAlive(figure))
            figure->SetBool(Framework::Text(kHiddenBool), hide || i >= villagersInLevel);
    isHidden = hide;
}

void VillagerCounter::set_villagersInLevel(int32_t value)
{
    villagersInLevel = value;
    // A level holding more villagers than there are figures gets a figure for each; once the row
    // has figures, since a row that never made any is not shown.
    if (m_villagers != nullptr && m_villagers->GetLength() > 0 && value > m_villagers->GetLength())
    {
        AddFigures(value);
        // Figures just added have no flags yet, so the last count is given to the whole row.
        UpdateVillagerAnimators(shownRescued);
    }
    // The hide flag keeps its value; passing it again applies the new total to each figure.
    Hide(isHidden);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerCounter)
{
    SCRIPT_FIELD(m_villagerAnimatorPrefab);
    SCRIPT_FIELD(m_animatorBoolName);
    SCRIPT_FIELD(m_grid);
    SCRIPT_FIELD(m_totalVillagers);
    SCRIPT_FIELD(m_villagers).NotSerialized();
    SCRIPT_FIELD(m_bound).NotSerialized();
    SCRIPT_FIELD(m_boundStatistics).Private().NotSerialized();
    SCRIPT_FIELD(isHidden).NotSerialized();
    SCRIPT_FIELD(inGameplay).NotSerialized();
    SCRIPT_FIELD(shownRescued).Private().NotSerialized();
    SCRIPT_FIELD(villagersInLevel).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Bind);
    SCRIPT_METHOD(Unbind);
    SCRIPT_METHOD(Hide);
    SCRIPT_METHOD(set_villagersInLevel);
    SCRIPT_METHOD(get_villagersInLevel);
    SCRIPT_METHOD(InstantiateVillagers);
    SCRIPT_METHOD(AddFigures);
    SCRIPT_METHOD(get_rescuedVillagerQuantity);
    SCRIPT_METHOD(get_isHidden);
    SCRIPT_METHOD(get_inGameplay);
}
