/*
 * Four state actions that share the machine's named variables. The init action copies speed, wait
 * and first target from the placement; the waypoint action then writes the circuit's next target
 * and moves "waypointCounter" on, one step at each entry. The movement action works apart from the
 * circuit: it reads "movementDirection", sets the velocity itself and writes the direction back
 * negated at a wall. The hit action lives on its clip, which finishes it through a callback held
 * between entry and exit.
 */
#include "Game/Enemies/FlowerPiskyActions.h"

#include <limits>
#include <string>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/FlowerPiskyWithWaypoints.h"
#include "Game/Enemies/FlowerPiskyWithWaypointsParameters.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void FlowerPiskyWithWaypointsInitAction::OnEnter()
{
    LoadParameters();
}

void FlowerPiskyWithWaypointsInitAction::DoUpdate()
{
    // The enemy may be entered before its parameters arrive, so loading is tried again at each
    // update until it has finished once.
    if (!get_Finished())
        LoadParameters();
}

void FlowerPiskyWithWaypointsInitAction::LoadParameters()
{
    auto* pisky = dynamic_cast<FlowerPiskyWithWaypoints*>(get_parent());
    // Returning without Finish is what keeps DoUpdate trying.
    if (pisky == nullptr || pisky->get_doodadParameters() == nullptr)
        return;
    FlowerPiskyWithWaypointsParameters* parameters = pisky->GetParameter<FlowerPiskyWithWaypointsParameters>();
    // Parameters have arrived, but none of this type is alive among them: the action ends and the
    // machine keeps the values it had.
    if (!Framework::IsAlive(parameters))
    {
        Finish();
        return;
    }
    StateWorks::StateKit::Fsm* machine = get_Fsm();
    if (auto* speed = machine->variables->FindFsmFloat(Framework::Text("speed")))
        speed->set_Value(parameters->speed);
    if (auto* wait = machine->variables->FindFsmFloat(Framework::Text("waypointWaitTime")))
        wait->set_Value(parameters->waypointWaitTime);
    auto* next = machine->variables->FindFsmVector2(Framework::Text("nextWaypointPosition"));
    if (next != nullptr)
    {
        // The first target comes straight from entry 0 of the placement, not from the pisky's own
        // circuit. Where that entry is missing or dead, the pisky's present position serves, so
        // the target is where it already is.
        SE::Transform* first = parameters->waypoints != nullptr && parameters->waypoints->GetLength() > 0
                                   ? (*parameters->waypoints)[0]
                                   : nullptr;
        const SE::Vector3 at = Framework::IsAlive(first) ? first->get_position() : pisky->get_transform()->get_position();
        next->set_Value(SE::Vector2(at.x, at.y));
    }
    Finish();
}

void FlowerPiskyUpdateWaypointAction::OnEnter()
{
    auto* pisky = dynamic_cast<FlowerPiskyWithWaypoints*>(get_parent());
    StateWorks::StateKit::Fsm* machine = get_Fsm();
    auto* counter = machine->variables->FindFsmInt(Framework::Text("waypointCounter"));
    ScriptArrayOf<SE::Vector2>* waypoints = pisky != nullptr ? pisky->get_waypoints() : nullptr;
    // With no circuit or no counter the wait becomes the largest float and the action stays
    // unfinished.
    if (counter == nullptr || waypoints == nullptr)
    {
        if (auto* wait = machine->variables->FindFsmFloat(Framework::Text("waypointWaitTime")))
            wait->set_Value(std::numeric_limits<float>::max());
        return;
    }
    // A stored counter below 0 names no waypoint: the circuit starts again at the first.
    if (counter->get_Value() < 0)
    {
        Framework::LogError("FlowerPiskyUpdateWaypointAction waypointCounter " + std::to_string(counter->get_Value()) +
                            " names no waypoint; the circuit starts again at the first");
        counter->set_Value(0);
    }
    // With three points and a counter of 2, the third point becomes the target, the counter goes
    // to 3, and the test below brings it back to 0.
    if (counter->get_Value() < waypoints->GetLength())
    {
        if (auto* next = machine->variables->FindFsmVector2(Framework::Text("nextWaypointPosition")))
            next->set_Value((*waypoints)[counter->get_Value()]);
        counter->set_Value(counter->get_Value() + 1);
    }
    // This also catches a counter already past the end, such as 5 with three points: this entry
    // writes no target and the next one starts at the first point.
    if (counter->get_Value() >= waypoints->GetLength())
        counter->set_Value(0);
    // An empty circuit gives no target, so the action does not finish.
    if (waypoints->GetLength() > 0)
        Finish();
}

void FlowerPiskyMovementAction::OnEnter()
{
    // The variable multiplies the speed: -1 flies left, 1 flies right, and 0 or a missing variable
    // holds the pisky still.
    auto* direction = get_Fsm()->variables->FindFsmInt(Framework::Text("movementDirection"));
    m_movementDirection = SE::Vector3(direction != nullptr ? static_cast<float>(direction->get_Value()) : 0.0f, 0.0f, 0.0f);
    Anim* art = ArtOrNull();
    // One clip is drawn at each entry. The length can be the upper bound because the integer range
    // leaves it out; the last index is one below it.
    if (art != nullptr && m_clipNames != nullptr && m_clipNames->GetLength() > 0)
        art->Play((*m_clipNames)[SE::Random::Range(0, m_clipNames->GetLength())]->get_Value());
}

void FlowerPiskyMovementAction::DoUpdate()
{
    Npc* npc = get_parent();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    if (sheet == nullptr || get_controller() == nullptr)
        return;
    // The y part is 0 from entry on, so the patrol stays level.
    set_velocity(SE::Vector2(m_movementDirection.x * sheet->speed, m_movementDirection.y));
    // Only a wall on the side it flies towards turns it. Contact still reported behind it after a
    // turn does not turn it back.
    const bool turn = (m_movementDirection.x < 0.0f && HitLeft()) || (m_movementDirection.x > 0.0f && HitRight());
    if (!turn)
        return;
    // The variable and the action's own copy must change sign together: the copy steers the next
    // update, the variable the next entry.
    if (auto* direction = get_Fsm()->variables->FindFsmInt(Framework::Text("movementDirection")))
        direction->set_Value(-direction->get_Value());
    m_movementDirection.x = -m_movementDirection.x;
    if (CharacterAnimationController* animations = get_animations())
    {
        // Only the art is mirrored, by the sign of its x scale, so art and direction have to agree
        // when the patrol begins.
        SE::Vector3 scale = animations->get_transform()->get_localScale();
        scale.x = -scale.x;
        animations->get_transform()->set_localScale(scale);
    }
}

namespace
{
void PiskyHitClipDone(const CvCallback& callback)
{
    // The target is the `this` given to CvCallback::Make in OnEnter, which makes the cast right.
    static_cast<FlowerPiskyGetHitAction*>(callback.target)->OnGetHitClipCompleted();
}
}

void FlowerPiskyGetHitAction::OnEnter()
{
    FlashBonesWithColor(SE::Color::get_red(), 0.1f, 2);
    Anim* art = ArtOrNull();
    if (art == nullptr)
        return;
    if (!IsUnset(m_getHitClipName))
        art->Play(m_getHitClipName->get_Value());
    art->add_ClipCompleted(CvCallback::Make(&PiskyHitClipDone, this));
    // The art is remembered so that the exit takes the handler off the very object it was added
    // to.
    m_listenedArt = art;
}

// The clip-completed handler goes with the state: one kept past the exit would finish the action
// outside its state, and one added at every entry would pile up.
void FlowerPiskyGetHitAction::OnExit()
{
    // Removal names the same function and target as the adding did; change one and the other must
    // follow.
    if (m_listenedArt != nullptr)
        m_listenedArt->remove_ClipCompleted(CvCallback::Make(&PiskyHitClipDone, this));
    m_listenedArt = nullptr;
}

void FlowerPiskyGetHitAction::OnGetHitClipCompleted()
{
    Finish();
}
}

// No fields of its own: what it loads lives in the machine's variables.
SCRIPT_MEMBERS(Corvane::Speck::FlowerPiskyWithWaypointsInitAction) {}
SCRIPT_MEMBERS(Corvane::Speck::FlowerPiskyUpdateWaypointAction) {}
SCRIPT_MEMBERS(Corvane::Speck::FlowerPiskyMovementAction)
{
    SCRIPT_FIELD(m_clipNames);
    SCRIPT_FIELD(m_movementDirection).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::FlowerPiskyGetHitAction)
{
    SCRIPT_FIELD(m_getHitClipName);
}
