/*
 * Runs a jet that switches itself by the game clock and lightens the hero while he is in it.
 * OnInit plans the first switch, Update carries out a switch once it is due and refits the box,
 * and the enter and exit handlers record whether the hero is inside. Two flags tie these together:
 * m_steamIsOn, changed here through set_steamIsOn so that the effect follows, and
 * m_tobbinDetected. The gravity modifier is written on entry, on exit and at a switch, while
 * FixedUpdate steers his vertical speed for as long as both flags are set.
 */
#include "Game/Doodads/SteamVent.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Game/Characters/MovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/TimedOnOffParameter.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
// Gives 0 for a missing hero or missing stats; FixedUpdate steers only at levels 1 and 2, so 0
// leaves the speed as it is.
int32_t SteamVentFormLevel(Tobbin* hero)
{
    return hero != nullptr && hero->get_stats() != nullptr ? hero->get_stats()->get_level() : 0;
}
}

void SteamVent::Awake()
{
    m_triggerArea = get_gameObject()->GetComponent<SE::BoxCollider>();
    if (m_triggerArea != nullptr)
        return;
    Framework::LogWarning(Framework::RealTimeAndBlank() + "SteamVent is missing a BoxCollider.");
    Destroy(this);
}

ScriptArrayOf<System::Type*>* SteamVent::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* own = ScriptNewArray<System::Type*>(2);
    (*own)[0] = ScriptSystemTypeOf<TimedOnOffParameter>();
    (*own)[1] = ScriptSystemTypeOf<DelayParameter>();
    return DoodadParameters::CombineTypes(own, Doodad::get_doodadParameterTypes());
}

void SteamVent::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    set_steamIsOn(false);
    // Planned even with no delay: Update tests for strictly later, so the steam starts on an
    // Update after this moment, not here.
    m_timeToToggle = GameTime::get_gameTime() + get_delayTime();
    if (TimedOnOffParameter* timing = get_onOffParameter())
    {
        m_onTime = timing->m_onTime;
        m_offTime = timing->m_offTime;
        // A time that is no number would put the next switch at no time, which the game clock never
        // passes, and leave the vent in its state for good: it counts as none, the parameter's default.
        if (std::isnan(m_onTime) || std::isnan(m_offTime))
        {
            Framework::LogError(Framework::RealTimeAndBlank() + "SteamVent " +
                                Framework::Utf8(get_gameObject()->get_name()) +
                                " has an on or off time that is no number; 0 is taken.");
            m_onTime = std::isnan(m_onTime) ? 0.0f : m_onTime;
            m_offTime = std::isnan(m_offTime) ? 0.0f : m_offTime;
        }
    }
    else
    {
        // With the largest float as on time, the switch after the first lands so far ahead that
        // the clock does not reach it, and the steam stays on.
        m_onTime = FLT_MAX;
        m_offTime = 0.0f;
    }
    ResizeTriggerArea();
}

void SteamVent::set_steamIsOn(bool value)
{
    // A repeated value stops here, so the effect is not restarted in mid-play. The state is stored
    // before the effect is looked at, so a vent without one still acts on the hero.
    if (value == m_steamIsOn)
        return;
    m_steamIsOn = value;
    if (m_steamEffect == nullptr)
        return;
    if (value)
        m_steamEffect->Play();
    else
        m_steamEffect->Stop();
}

float SteamVent::get_delayTime()
{
    DelayParameter* parameter = GetParameter<DelayParameter>();
    // The order of the arguments matters: std::max returns its first when the comparison fails, so
    // a delay that is NaN gives 0, as a negative one does.
    return parameter != nullptr ? std::max(0.0f, parameter->get_delayTime()) : 0.0f;
}

float SteamVent::get_maxCeilingDistance()
{
    IRoomView* room = IRoomView::get_active();
    // This is the whole height of the room, not the distance left above the vent, so it serves as
    // the longest ray and as the box height when nothing is hit.
    return room != nullptr ? room->get_bounds().get_size().y : kDefaultCeilingDistance;
}

void SteamVent::ResizeTriggerArea()
{
    // A vent without its box removes itself at Awake, but the removal waits for the frame's end
    // while its placement initialises it at once: there is no area to size.
    if (!Framework::IsAlive(m_triggerArea))
        return;
    float height = get_maxCeilingDistance();
    const Vector3 up = get_transform()->get_up();
    SE::RaycastHit hit;
    if (SE::Physics::Raycast(get_transform()->get_position(), up, hit, height, kCeilingLayers))
        height = hit.get_distance() - 0.5f;
    // The box starts half a unit above the vent. With a hit at 8 and up as (0, 1, 0), the height
    // is 7.5 and the centre 4.25, so it spans 0.5 to 8 and ends at the ceiling.
    m_triggerArea->set_center(up * (height * 0.5f + 0.5f));
    m_triggerArea->set_size(Vector3(2.0f, height, 255.0f));
}

float SteamVent::ModifierFor(Tobbin* p) const
{
    return m_steamIsOn && SteamVentFormLevel(p) < 3 ? -1.0f : 0.0f;
}

void SteamVent::OnTriggerEnter(SE::Collider* c)
{
    if (Tobbin* hero = c->get_gameObject()->GetComponent<Tobbin>())
        HandleTobbinEnteredTrigger(hero);
}

void SteamVent::OnTriggerExit(SE::Collider* c)
{
    if (Tobbin* hero = c->get_gameObject()->GetComponent<Tobbin>())
        HandleTobbinExitedTrigger(hero);
}

// A hero not yet initialised has no status effects to take a modifier: he is neither touched nor
// counted as inside, as if the message had not come.
void SteamVent::HandleTobbinEnteredTrigger(Tobbin* p)
{
    if (p == nullptr || p->get_statusEffectController() == nullptr)
        return;
    p->get_statusEffectController()->SetGravityModifier(Framework::Text(_gravityModifierKey), ModifierFor(p));
    // Set even while the steam is off, when the modifier just written is 0: Update needs it to
    // reach a hero who was already inside at the next switch.
    m_tobbinDetected = true;
}

void SteamVent::HandleTobbinExitedTrigger(Tobbin* p)
{
    if (p == nullptr || p->get_statusEffectController() == nullptr)
        return;
    p->get_statusEffectController()->SetGravityModifier(Framework::Text(_gravityModifierKey), 0.0f);
    m_tobbinDetected = false;
}

void SteamVent::Update()
{
    if (GameTime::get_gameTime() > m_timeToToggle)
    {
        set_steamIsOn(!m_steamIsOn);
        // The state has just flipped, so this adds the length of the phase now starting. With
        // delay 1, on 2 and off 3, a vent placed at 10 turns on after 11, off after 13 and on
        // again after 16.
        m_timeToToggle += m_steamIsOn ? m_onTime : m_offTime;
        Tobbin* hero = Tobbin::get_instance();
        // A switch brings no new enter message, so a hero already inside has his modifier
        // rewritten here; otherwise he would keep the one from the previous phase.
        if (m_tobbinDetected && hero != nullptr && hero->get_statusEffectController() != nullptr)
            hero->get_statusEffectController()->SetGravityModifier(Framework::Text(_gravityModifierKey), ModifierFor(hero));
    }
    // Refitted on each Update, so the box follows a ceiling that moves or a change of active room.
    ResizeTriggerArea();
}

void SteamVent::FixedUpdate()
{
    Tobbin* hero = Tobbin::get_instance();
    if (!m_steamIsOn || !m_tobbinDetected || hero == nullptr)
        return;
    BaseController* controller = hero->get_movementController()->get_controller();
    Vector2 velocity = controller->get_velocity();
    // The most the speed may change in this step: a delta of 0.02 gives 0.4, so a first-form hero
    // falling at 3 needs 20 steps to reach a rise of 5. The horizontal speed is written back
    // unchanged.
    const float change = GameTime::get_deltaTime() * kHoverRate;
    const int32_t level = SteamVentFormLevel(hero);
    if (level == 2)
        velocity.y = SE::Mathf::MoveTowards(velocity.y, 0.0f, change);
    else if (level == 1)
        velocity.y = SE::Mathf::MoveTowards(velocity.y, kFirstFormRise, change);
    controller->set_velocity(velocity);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SteamVent)
{
    SCRIPT_FIELD(m_steamEffect).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_triggerArea).Private().NotSerialized();
    SCRIPT_FIELD(m_steamIsOn).Private().NotSerialized();
    SCRIPT_FIELD(m_timeToToggle).Private().NotSerialized();
    SCRIPT_FIELD(m_onTime).Private().NotSerialized();
    SCRIPT_FIELD(m_offTime).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinDetected).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(get_steamIsOn);
}
