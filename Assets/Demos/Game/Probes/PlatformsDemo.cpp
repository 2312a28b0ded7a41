/*
 * Plays a short scripted scene in three phases: the hero rides the lift, walks and pushes a block,
 * then stops when the plate raises its id. FixedUpdate moves from the first phase to the second by
 * watching the lift's x, and the bus handler sets the last. Start must wire the hero, block and
 * plate before the steps rely on them.
 */
#include "Assets/Demos/Game/Probes/PlatformsDemo.h"

#include "Game/Characters/PushBlockFinder.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Doodads/PressurePlate.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace
{
namespace SE = RevazErevav;
using SE::Vector2;

// Must equal the id the plate raises, or the last phase is not reached.
constexpr const char* kPlateId = "PlatformsPlate";

void CallPlatformsIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<PlatformsDemo*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

void CallLiftCharactersChanged(const CvCallback& callback)
{
    static_cast<PlatformsDemo*>(callback.target)->NoteLiftCharacters();
}
}

void PlatformsDemo::Start()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&CallPlatformsIdEvent, this));
    m_lift->add_CharactersOnPlatformChanged(CvCallback::Make(&CallLiftCharactersChanged, this));
    // The hero has no machine here, so no Init made his finder.
    m_hero->set_pushBlockFinder(ScriptNew<Corvane::Speck::PushBlockFinder>(m_hero->get_controller()));
    static_cast<Corvane::Speck::IDoodad*>(m_block)->OnInit(nullptr);
    // The plate takes its parameters from the components of a separate placement object, while the
    // block is initialised with none.
    static_cast<Corvane::Speck::IDoodad*>(m_plate)->OnInit(
        m_platePlacement->GetComponents<Corvane::Speck::DoodadParameters>());
    // Without this a lift starting at x = 5 would be compared with 0 and seem to have moved in the
    // first step. If it then stood still, the ride would end before it began.
    m_LastLiftX = m_lift->get_transform()->get_position().x;
}

void PlatformsDemo::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&CallPlatformsIdEvent, this));
}

void PlatformsDemo::NoteLiftCharacters()
{
    // Compared with the stored flag so that a notice which leaves the lift occupied, or empty,
    // logs nothing.
    const bool carried = !m_lift->get_charactersOnPlatform().empty();
    if (carried == m_Carried)
        return;
    m_Carried = carried;
    Framework::LogInfo(carried ? "Lift carries Tobbin" : "Lift lets Tobbin go");
}

void PlatformsDemo::HandleIdEvent(IdEvent* e)
{
    // Ids of other objects are ignored, and so is the plate's own once the run is done, which
    // keeps the line to one.
    if (m_Phase == Phase::Done || Framework::Utf8(e->get_eventId()) != kPlateId)
        return;
    m_Phase = Phase::Done;
    Framework::LogInfo("Plate pressed by the block");
}

void PlatformsDemo::FixedUpdate()
{
    Corvane::Speck::BaseController* box = m_hero->get_controller();
    const float liftX = m_lift->get_transform()->get_position().x;
    const bool liftMoved = liftX != m_LastLiftX;
    m_LastLiftX = liftX;
    m_LiftHasMoved = m_LiftHasMoved || liftMoved;
    // The lift must have moved once before standing still counts as arrival. With x at 1, 1, 2, 3
    // and 3 the switch comes at the last step. Only x is compared, so a purely vertical move is
    // not seen.
    if (m_Phase == Phase::Riding && m_LiftHasMoved && !liftMoved)
    {
        m_Phase = Phase::Walking;
        const Vector2 at = box->get_position();
        Framework::LogInfo("Tobbin rode the lift to (" + ScriptRuntime::FormatFloat(at.x, "F2") + ", " +
                           ScriptRuntime::FormatFloat(at.y, "F2") + ")");
    }
    const bool walking = m_Phase == Phase::Walking;
    // Outside the walking phase the sideways speed is 0, so the hero halts at the first step after
    // the plate is pressed.
    box->set_velocity(Vector2(walking ? kWalkSpeed : 0.0f, kPressDown));
    const bool pushing = walking && m_hero->get_facingPushBlock();
    // The block gets the hero's speed so that it keeps pace with him, and 0 as soon as he stops
    // pushing. Its own y velocity is handed back unchanged, so falling is not disturbed.
    m_block->set_velocity(Vector2(pushing ? kWalkSpeed : 0.0f, m_block->get_velocity().y));
    m_block->set_tobbinIsCurrentlyMoving(pushing);
}

SCRIPT_MEMBERS(PlatformsDemo)
{
    SCRIPT_FIELD(m_lift);
    SCRIPT_FIELD(m_hero);
    SCRIPT_FIELD(m_block);
    SCRIPT_FIELD(m_plate);
    SCRIPT_FIELD(m_platePlacement);
    SCRIPT_FIELD(m_LiftHasMoved).Private().NotSerialized();
    SCRIPT_FIELD(m_Carried).Private().NotSerialized();
    SCRIPT_FIELD(m_LastLiftX).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(HandleIdEvent);
}
