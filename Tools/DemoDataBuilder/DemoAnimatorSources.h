// The animation assets written from readable sources, each stored by its class's own transfer: the
// state-machine animator's, built by the animator data builder, and legacy clips:
//
//   {"localID": n, "animatorClip": {"name": "Left",
//        "clip": {...}, "bindings": [...], "startTime": 0, "stopTime": 1, "loopTime": true, ...}}
//     an AnimationClip holding a muscle clip and its generic bindings (everything but "name" is
//     the muscle clip's description, as BuildMuscleClip takes it);
//   {"localID": n, "animatorController": {"name": "Mover",
//        "controller": {...},                       the controller constant's description
//        "clips": {"Left": {"m_FileID": 0, "m_PathID": 31}, ...}}}
//     an AnimatorController whose clip list names, for each leaf in the controller's leaf order,
//     the clip given under that leaf's clip name.
//   {"localID": n, "legacyClip": {"name": "slide", "wrapMode": 1,
//        "curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 2, 2, 2], [0.5, 3, 2, 2]]}]}}
//     a legacy AnimationClip (wrap mode stored as the engine's number, 0 by default) with one
//     curve per entry on the Transform at the path below the animated object ("" for itself),
//     each key [time, value, in slope, out slope]; the components of a position, rotation or
//     scale that no curve names hold 0.
// A generic animator needs no avatar: it binds to the transforms below it by path.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every animator clip and legacy clip source (class 74) and controller source (class 91)
// among the objects by the object's stored form.
bool ExpandAnimatorSources(SerializedTools::Json& objects, std::string& error);
}
