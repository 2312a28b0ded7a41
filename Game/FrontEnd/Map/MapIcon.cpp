/*
 * Ties a map icon to its level definition and saved record, and answers questions about the chain
 * of icons from them. Init must have found the level data first, because an icon without it counts
 * as an empty road node in the methods here. Empty nodes own no record: their reachability is read
 * from the next level along the chain. Changes to a level's reachability go through the setter,
 * which animates the graphic and stores the record.
 */
#include "Game/FrontEnd/Map/MapIcon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/SaveService.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Prefix for log lines, so that messages can be matched to a frame.
std::string FrameCount()
{
    return std::to_string(SE::Time::get_frameCount());
}

// Compares pointers one by one, which suits the few empty nodes between two levels.
bool Passed(const std::vector<const MapIcon*>& passed, const MapIcon* icon)
{
    return std::find(passed.begin(), passed.end(), icon) != passed.end();
}

// The first level from `icon` on along `link`; none when the chain ends first, or when its empty
// nodes lead back to one already passed (damaged scene data, walked for ever otherwise).
MapIcon* FirstLevelFrom(MapIcon* icon, MapIcon* MapIcon::*link)
{
    std::vector<const MapIcon*> passed;
    for (; icon != nullptr && !icon->get_isLevel(); icon = icon->*link)
    {
        if (Passed(passed, icon))
            return nullptr;
        passed.push_back(icon);
    }
    return icon;
}
}

void MapIcon::Init()
{
    // Set only at the very end, so a try that stopped early runs again in full, while a finished
    // one never adds a second collider.
    if (m_initialized)
        return;
    ServiceLocator* locator = ServiceLocator::get_Get();
    if (locator == nullptr)
        return;
    auto* data = locator->GetService<GameDataService>();
    if (data == nullptr || data->get_levelDatabase() == nullptr)
        return;
    // Must come before the record lookup, because get_levelId and get_isLevel both read
    // m_currentLevel. Null here makes the icon an empty node.
    m_currentLevel = data->get_levelDatabase()->GetLevelData(m_world, m_level);
    auto* saves = locator->GetService<SaveService>();
    if (saves == nullptr || saves->get_savedLevelRecords() == nullptr)
        return;
    m_savedLevelRecords = saves->get_savedLevelRecords();
    m_levelRecords = m_savedLevelRecords->GetLevelRecord(get_levelId());
    // A level without a saved record gets a fresh one, so later code can tell a new level from an
    // empty node, which may have none.
    if (m_levelRecords == nullptr && get_isLevel())
    {
        // Stored only once it changes.
        m_levelRecords = ScriptNew<LevelRecord>();
        m_levelRecords->levelId = get_levelId();
    }
    get_gameObject()->AddComponent<SE::BoxCollider>()->set_size(SE::Vector3(30.0f, 30.0f, 0.0f));
    m_initialized = true;
}

ScriptString* MapIcon::get_levelId()
{
    // The title serves as the key under which the level's record is looked up and saved.
    return get_isLevel() ? m_currentLevel->get_title() : Framework::Text("");
}

ScriptString* MapIcon::get_levelName()
{
    return Framework::Required(m_currentLevel)->get_name();
}

MapIcon* MapIcon::get_nextPlayableIcon()
{
    return FirstLevelFrom(m_nextIcon, &MapIcon::m_nextIcon);
}

MapIcon* MapIcon::get_previousPlayableIcon()
{
    return FirstLevelFrom(m_previousIcon, &MapIcon::m_previousIcon);
}

bool MapIcon::get_isPerfected() const
{
    // With 3 villagers in the level, 3 found are enough, whatever isCompleted says. With 0, the
    // counts match from the start (0 == 0), so completion has to decide. The total is the one set
    // through set_totalVillagers.
    return m_levelRecords != nullptr && get_rescuedVillagers() == totalVillagers &&
           (totalVillagers > 0 || m_levelRecords->isCompleted);
}

int32_t MapIcon::get_rescuedVillagers() const
{
    // A missing record or list of finds counts as no villager rescued.
    if (m_levelRecords == nullptr || m_levelRecords->villagersFound == nullptr)
        return 0;
    return m_levelRecords->villagersFound->Count();
}

bool MapIcon::get_isReachableByRoad()
{
    if (m_levelRecords != nullptr && !m_levelRecords->isAccessibleByRoad && get_isTown())
        m_levelRecords->isAccessibleByRoad = true;
    if (get_isLevel())
        return m_levelRecords != nullptr && m_levelRecords->isAccessibleByRoad;
    // An empty node is as reachable as the level after it.
    std::vector<const MapIcon*> passed;
    // The walk starts at this node itself, so a chain that loops back to it is noticed too.
    MapIcon* icon = this;
    for (; !icon->get_isLevel(); icon = icon->m_nextIcon)
    {
        const std::string name = Framework::Utf8(icon->get_gameObject()->get_name());
        if (icon->m_nextIcon == nullptr)
        {
            Framework::LogWarning(FrameCount() + " Unexpected empty node " + name +
                                  " does not have a next icon. Should not end on an empty node.");
            return false;
        }
        // Two empty nodes that point at each other would keep the loop going: the first is met
        // again on the third step, and the answer is false.
        if (Passed(passed, icon))
        {
            Framework::LogWarning(FrameCount() + " Empty node " + name + " leads back to itself and reaches no level.");
            return false;
        }
        passed.push_back(icon);
    }
    // The loop ends only on a level, so this call is answered by the level branch above and goes
    // no deeper.
    return icon->get_isReachableByRoad();
}

void MapIcon::set_isReachableByRoad(bool value)
{
    // The setter may be called before Awake or after an Init that stopped early, so initialization
    // is tried here first.
    Init();
    if (!get_isLevel())
    {
        // An empty node has nothing to store; it only shows its graphic, and false leaves it as it
        // is.
        if (value)
            TweenInIcon();
        return;
    }
    if (m_levelRecords == nullptr)
    {
        Framework::LogWarning("MapIcon is missing level records!");
        return;
    }
    // Compared before the flag is overwritten, so the tween plays only on the change from false to
    // true. Setting true again saves the record but does not replay it.
    if (value && !m_levelRecords->isAccessibleByRoad)
        TweenInIcon();
    m_levelRecords->isAccessibleByRoad = value;
    // m_savedLevelRecords is set here, since Init assigns it before it assigns any record.
    m_savedLevelRecords->SaveLevelRecord(get_levelId(), m_levelRecords);
}

void MapIcon::SetMapIcon(SE::GameObject* instance)
{
    // The icon owns its graphic and destroys the old one first. The new instance must be a
    // different, non-null object.
    if (m_mapIconInstance != nullptr && Framework::IsAlive(m_mapIconInstance))
        Destroy(m_mapIconInstance);
    m_mapIconInstance = instance;
    SE::Transform* transform = instance->get_transform();
    // Parented first, because the local position and scale below are relative to the parent.
    transform->set_parent(get_transform());
    transform->set_localPosition(SE::Vector3(0.0f, 0.0f, -1.0f));
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    instance->SetActive(get_isReachableByRoad());
}

// An icon without a graphic has nothing to grow.
void MapIcon::TweenInIcon()
{
    if (m_mapIconInstance == nullptr || !Framework::IsAlive(m_mapIconInstance))
        return;
    SE::Transform* transform = m_mapIconInstance->get_transform();
    // Read before the graphic is shrunk, since this is the size the tween must end on.
    const SE::Vector3 scale = transform->get_localScale();
    transform->set_localScale(SE::Vector3(0.00001f, 0.00001f, 0.00001f));
    // Activated only once it is tiny, so it does not appear at full size before the tween.
    m_mapIconInstance->SetActive(true);
    TweenScale::Begin(m_mapIconInstance, 0.25f, scale)->method = UITweener::Method::BounceIn;
}

void MapIcon::OnClick()
{
    Framework::LogInfo(FrameCount() + " MapIcon " + Framework::Utf8(get_gameObject()->get_name()) + " was clicked.");
    // Hands the icon itself to the listeners, so one callback can serve many icons.
    RaiseEvent(Clicked, this);
}

void MapIcon::OnDrawGizmos()
{
    const SE::Vector3 position = get_transform()->get_position();
    SE::Gizmos::set_color(SE::Color::get_white());
    // Drawn one unit nearer in z, the same offset that SetMapIcon gives the graphic.
    SE::Gizmos::DrawSphere(SE::Vector3(position.x, position.y, position.z - 1.0f), 5.0f);
    if (m_nextIcon != nullptr)
    {
        SE::Gizmos::set_color(SE::Color::get_grey());
        SE::Gizmos::DrawLine(position, m_nextIcon->get_transform()->get_position());
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapIcon)
{
    SCRIPT_FIELD(m_world);
    SCRIPT_FIELD(m_level);
    SCRIPT_FIELD(m_previousIcon);
    SCRIPT_FIELD(m_nextIcon);
    // Runtime state from here on: Init looks it up or SetMapIcon assigns it, so the scene stores
    // only the world, the level and the two links.
    SCRIPT_FIELD(m_levelRecords).Private().NotSerialized();
    SCRIPT_FIELD(m_currentLevel).Private().NotSerialized();
    SCRIPT_FIELD(m_savedLevelRecords).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_mapIconInstance).Private().NotSerialized();
    SCRIPT_FIELD(totalVillagers).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(Init);
}
