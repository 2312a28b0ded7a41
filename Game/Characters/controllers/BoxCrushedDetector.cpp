/*
 * Keeps an inner box collider in step with a box controller and reports what touches it. Start
 * looks up the collider that ResizeAndReposition later resizes, and each fixed step brings the
 * detector to the centre of the controller's bounds. Trigger contacts are logged and handed to the
 * base's crush test, while the start of a collision is only logged here.
 */
#include "Game/Characters/controllers/BoxCrushedDetector.h"

#include <algorithm>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

SE::Collider* BoxCrushedDetector::get_controllerCollider()
{
    return ScriptCastTo<SE::Collider>(Framework::Required(m_boxController)->get_gameObject()->get_collider());
}

void BoxCrushedDetector::Start()
{
    BaseCrushedDetector::Start();
    m_crushedDectectorBox = ScriptCastTo<SE::BoxCollider>(get_gameObject()->get_collider());
    // Without a box collider there is nothing to size: the start ends here, and
    // ResizeAndReposition returns at once for the same reason.
    if (m_crushedDectectorBox == nullptr)
        return;
    const Vector3 size = m_crushedDectectorBox->get_size();
    // Just under half the shorter side: 2 by 4 gives 0.98. ResizeAndReposition repeats this sum
    // whenever it changes the size.
    m_radius = std::min(size.x, size.y) * 0.49f;
    SE::Rigidbody* body = get_gameObject()->GetComponent<SE::Rigidbody>();
    Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " BoxCrushedDetector has rigidbody: " +
                       Framework::Utf8(body->get_name()));
}

void BoxCrushedDetector::ResizeAndReposition()
{
    if (m_crushedDectectorBox == nullptr)
        return;
    const Vector2 s = m_boxController->get_size() * m_scale;
    const Vector3 wanted(s.x, s.y, 255.0f);
    // The collider is written only when the size differs, so a controller of constant size does
    // not touch it. At scale 0.5 a 1 by 2 controller wants 0.5 by 1.
    if (m_crushedDectectorBox->get_size() != wanted)
    {
        m_crushedDectectorBox->set_size(wanted);
        m_radius = std::min(s.x, s.y) * 0.49f;
    }
}

void BoxCrushedDetector::FixedUpdate()
{
    BaseCrushedDetector::FixedUpdate();
    // A detector placed without its controller raises the null-reference error each step, as its
    // start did, instead of reading through none.
    const Vector3 centre = Framework::Required(m_boxController)->get_bounds().get_center();
    // Skipping an equal position leaves the transform untouched while the controller stands still.
    if (get_transform()->get_position() != centre)
        get_transform()->set_position(centre);
}

// Hides the base's non-virtual handler instead of overriding it, so it has to make the crush test
// itself; with the logging alone, a contact arriving here would crush no one.
void BoxCrushedDetector::OnTriggerStay(SE::Collider* c)
{
    Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " OnTriggerStay(" +
                       Framework::Utf8(c->get_name()) + ")");
    CrushIfCrushing(c);
}

void BoxCrushedDetector::OnCollisionEnter(SE::Collision* collision)
{
    std::string text = "CrushedDetector collided with something.";
    ScriptArrayOf<SE::ContactPoint>* contacts = collision->get_contacts();
    // A missing contact array counts as no contacts, and the line is then logged without hits.
    const int32_t count = contacts != nullptr ? static_cast<int32_t>(contacts->GetLength()) : 0;
    for (int32_t i = 0; i < count; ++i)
        text += " Hit: " + Framework::Utf8((*contacts)[i].get_otherCollider()->get_name());
    Framework::LogInfo(text);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BoxCrushedDetector)
{
    // Of the three fields only the controller reference is serialized; Start works out the other
    // two.
    SCRIPT_FIELD(m_boxController).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
    SCRIPT_FIELD(m_crushedDectectorBox).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnCollisionEnter);
}
