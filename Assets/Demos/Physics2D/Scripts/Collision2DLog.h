// Collision2DLog: the 2D physics demo's contact logger. It logs "<own name> <message> <other name>"
// for each trigger enter and exit, and for each collision enter also the first contact's normal,
// so a run shows which bodies met, in order, and which way the contact pushed.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Physics2D.h"

class Collision2DLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Collision2DLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "Collision2DLog")
public:
    void OnTriggerEnter2D(RevazErevav::Collider2D* other);
    void OnTriggerExit2D(RevazErevav::Collider2D* other);
    void OnCollisionEnter2D(RevazErevav::Collision2D* collision);
};
