// A state machine from its readable description, built as the kit's own objects through the
// scripting runtime: states, transitions, events and variables as stored, and each state's
// actions created by class name, their fields set by name and written with the kit's
// ActionData.SaveActions, so loading them runs the same CreateAction path as scene data. The demo
// data builder writes the machine into a file; the action library's tests run it in memory.
//
//   {"name": "Counter",
//    "variables": [{"name": "count", "type": "int", "value": 0}],      float, int, bool, string,
//                                                                      vector2, vector3, color,
//                                                                      rect, quaternion, gameObject,
//                                                                      object, material, texture
//    "states": [{"name": "Tick",                                       the first is the start state
//                "actions": [{"type": "IntAdd",                        a full class name, or one of
//                             "intVariable": {"var": "count"},         the library's namespace
//                             "add": 1}],
//                "transitions": [{"event": "FINISHED", "to": "Wait"}]}],
//    "globalTransitions": [{"event": "ping", "to": "Tick"}]}
//
// A field's value follows its class: a number, bool or text for plain fields and for a variable
// parameter's constant; [x, y, ...] for vectors, colours, rectangles and quaternions; an event's
// name; an array of values; {"var": "name"} binds a variable parameter to the machine's variable,
// {"none": true} marks it None and null leaves the field without an object; an object reference
// is a number the resolver turns into the object; an engine curve (an FsmAnimationCurve's
// "curve") is {"keys": [[time, value, inTangent, outTangent], ...], "postWrapMode": n}; any other
// JSON object sets a record's fields by name. Fields not named keep the values the action's Reset gives them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace MachineWriter
{
// The script object (an engine object's wrapper) a source names by number for a field of class
// `fieldClass`; null with `error` set when there is none.
using ObjectResolver = std::function<ScriptObject*(int64_t id, ScriptClass* fieldClass, std::string& error)>;

// A new StateWorks.StateKit.Fsm; null with the reason (naming the state, action and field) when
// the description does not fit the classes.
ScriptObject* BuildMachine(const SerializedTools::Json& source, const ObjectResolver& objects, std::string& error);
}
