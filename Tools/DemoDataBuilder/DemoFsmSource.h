// The demo data's state machines: {"localID": n, "fsm": {...}, "fields": {...}} is a machine
// component (StateWorks.StateKit.StateKitFSM) holding the machine of the readable description
// (Tools/MachineWriter/MachineWriter.h: variables, states with actions by class name and fields by
// name, transitions, global transitions). "fields" gives the component's own m_GameObject,
// m_Enabled and m_Script. An object parameter names an object of the same file by its local id:
// an object of an engine class, or a script component (a "script" source) for a parameter that
// holds a component.
//
//   {"localID": 30, "fsm": {"name": "Counter", "states": [...]},
//    "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 28}, "m_Enabled": true,
//               "m_Script": {"m_FileID": 0, "m_PathID": 25}}}
//
// The machine is built through the scripting runtime, its actions written by the kit's own
// ActionData.SaveActions, and the component stored as the engine's transfer writes it; the object
// becomes a script source (DemoSpriteSources.h) of that class with every field given.
//
// A machine run inside another machine's state is a template asset (StateWorks.StateKit.FsmTemplate):
// {"localID": n, "fsmTemplate": {...}, "fields": {"m_Name": ..., "m_Script": ...}} holds the machine
// of the same description, its parameters naming the file's objects as above. A RunFSM action names
// it by local id: {"type": "RunFSM", "fsmTemplateControl": {"fsmTemplate": n}}.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandFsmSources(SerializedTools::Json& objects, std::string& error);
}
