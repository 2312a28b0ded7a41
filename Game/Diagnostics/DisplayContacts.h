// Logs each trigger and collision message of its object with the fixed-step count and both
// layers, and marks the contact points of a collision that stays.
#pragma once

#include "ScriptEngine/PhysicsTypes.h"

class DisplayContacts : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisplayContacts, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DisplayContacts")
public:
    void OnTriggerEnter(RevazErevav::Collider* other) { LogTrigger(".OnTriggerEnter(", other); }
    void OnTriggerStay(RevazErevav::Collider* other) { LogTrigger(".OnTriggerStay(", other); }
    void OnTriggerExit(RevazErevav::Collider* other) { LogTrigger(".OnTriggerExit(", other); }
    void OnCollisionEnter(RevazErevav::Collision* collision) { LogCollision(".OnCollisionEnter(", collision); }
    void OnCollisionStay(RevazErevav::Collision* collision);
    void OnCollisionExit(RevazErevav::Collision* collision) { LogCollision(".OnCollisionExit(", collision); }

    // A red cross with arms of 0.1 world units at the point, as debug lines lasting `duration`
    // seconds (seen in the editor only).
    static void DrawPoint(RevazErevav::Vector3 position, float duration);

private:
    void LogTrigger(const char* message, RevazErevav::Collider* other);
    void LogCollision(const char* message, RevazErevav::Collision* collision);
    void LogContact(const char* message, ScriptString* otherName, int32_t otherLayer);
};
