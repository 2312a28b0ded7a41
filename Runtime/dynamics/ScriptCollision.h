// The script-side Collision a collision message's script handler receives: built from the
// contact report for the side the message is going to, found with its fields by name.
#pragma once

#include "Runtime/scripting/ScriptingGlue.h"

struct ContactEvent;

// The other side's rigidbody and collider, the other side's velocity minus the receiver's,
// and one ContactPoint per reported point with this and the other collider and the normal
// as the receiver sees it. None when the script side has no Collision class.
ScriptingObjectPtr ConvertContactToScriptCollision(const ContactEvent& report);
