/*
 * Logs the hero's health and deaths, and drives two level ups on a frame count. Start subscribes
 * and initialises the hero, Update counts frames and asks for the level ups, and health changes
 * come back through a callback to NoteHealth. m_framesSinceInit links Start and Update: while it
 * is negative, Update does nothing.
 */
#include "Assets/Demos/Game/Probes/HeroLog.h"

#include <string>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"

namespace
{
// The callback carries the HeroLog as its plain target, so this function casts it back; it must
// only be paired with a HeroLog, as Start does.
void CallNoteHealth(const CvCallback& callback, float current, float maximum)
{
    static_cast<HeroLog*>(callback.target)->NoteHealth(current, maximum);
}

void LogDeath(ScriptObject*, ScriptObject*)
{
    RevazErevav::Debug::Log(Framework::Text("TobbinDeathEvent"));
}
}

void HeroLog::Start()
{
    // Added before the hero is looked up, so the removal in OnDestroy has its match even in a room
    // with no hero.
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&LogDeath, nullptr));
    m_hero = Corvane::Speck::Tobbin::get_instance();
    if (m_hero == nullptr)
    {
        RevazErevav::Debug::LogError(Framework::Text("HeroLog: the room has no hero"));
        return;
    }
    // Subscribed before Init, so a health change that Init itself raises is logged too.
    m_hero->get_healthController()->add_HealthChangedEvent(CvCallback::Make(&CallNoteHealth, this));
    m_hero->Init();
    m_hero->get_stats()->set_maxLevel(3);
    // Moves the counter from -1 to 0, which lets Update start. Without a hero this line is not
    // reached, and Update never touches the null m_hero.
    m_framesSinceInit = 0;
}

void HeroLog::Update()
{
    // The counter is raised before it is compared, so the level ups fall on the 5th and 10th
    // Update after Start. It stops at 11, and later frames return here.
    if (m_framesSinceInit < 0 || m_framesSinceInit > 10)
        return;
    ++m_framesSinceInit;
    if (m_framesSinceInit == 5 || m_framesSinceInit == 10)
        m_hero->get_stats()->LevelUp();
}

void HeroLog::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&LogDeath, nullptr));
}

void HeroLog::NoteHealth(float current, float maximum)
{
    // Only the current value is compared, so a new maximum with the same health gives no line. The
    // stored value starts at -1, which lets a first report of 0 through.
    if (current == m_loggedHealth)
        return;
    m_loggedHealth = current;
    // The casts drop the fraction, so a fall from 2.7 to 2.2 logs "health 2" twice.
    RevazErevav::Debug::Log(Framework::Text("health " + std::to_string(static_cast<int>(current)) + " of " +
                                            std::to_string(static_cast<int>(maximum))));
}

SCRIPT_MEMBERS(HeroLog)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
