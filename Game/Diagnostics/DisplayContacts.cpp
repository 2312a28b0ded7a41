/*
 * Turns physics messages into log lines and short-lived debug crosses. The trigger and collision
 * paths each pull a name and a layer out of their own argument type, then meet in LogContact,
 * which adds the step count and this object's details. Only a staying collision goes on to draw
 * its contact points.
 */
#include "Game/Diagnostics/DisplayContacts.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/PhysicsTypes.h"

// Reads this object's name and layer at the time of the call, so a layer changed between messages
// shows in the next line. The caller's text must end with an open bracket, since the closing one
// is added here.
void DisplayContacts::LogContact(const char* message, ScriptString* otherName, int32_t otherLayer)
{
    Framework::LogInfo(std::to_string(Corvane::Speck::GameTime::get_fixedFrameCount()) + " " +
                       Framework::Utf8(get_gameObject()->get_name()) + message + Framework::Utf8(otherName) +
                       "), that is layers " +
                       Framework::Utf8(RevazErevav::LayerMask::LayerToName(get_gameObject()->get_layer())) + " and " +
                       Framework::Utf8(RevazErevav::LayerMask::LayerToName(otherLayer)));
}

void DisplayContacts::LogTrigger(const char* message, RevazErevav::Collider* other)
{
    // The other collider must be present: its name and its object's layer are read without a null
    // check.
    LogContact(message, other->get_name(), other->get_gameObject()->get_layer());
}

void DisplayContacts::LogCollision(const char* message, RevazErevav::Collision* collision)
{
    LogContact(message, collision->get_collider()->get_name(), collision->get_gameObject()->get_layer());
}

void DisplayContacts::OnCollisionStay(RevazErevav::Collision* collision)
{
    LogCollision(".OnCollisionStay(", collision);
    // A null array means no points to mark; an empty one draws nothing either.
    if (ScriptArrayOf<RevazErevav::ContactPoint>* contacts = collision->get_contacts())
        for (const RevazErevav::ContactPoint& contact : *contacts)
            DrawPoint(contact.get_point(), 0.1f);
}

void DisplayContacts::DrawPoint(RevazErevav::Vector3 position, float duration)
{
    using RevazErevav::Vector3;
    const RevazErevav::Color red = RevazErevav::Color::get_red();
    // The cross has no line along z, so it is seen best looking along that axis.
    RevazErevav::Debug::DrawLine(Vector3(position.x - 0.1f, position.y, position.z),
                                 Vector3(position.x + 0.1f, position.y, position.z), red, duration);
    RevazErevav::Debug::DrawLine(Vector3(position.x, position.y + 0.1f, position.z),
                                 Vector3(position.x, position.y - 0.1f, position.z), red, duration);
}

SCRIPT_MEMBERS(DisplayContacts)
{
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnCollisionExit);
    SCRIPT_METHOD(DrawPoint);
}
