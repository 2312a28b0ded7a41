// The state-machine animator's assets written from readable sources, each built by the animator
// data builder and stored by its class's own transfer:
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
// A generic animator needs no avatar: it binds to the transforms below it by path.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every animator clip source (class 74) and controller source (class 91) among the
// objects by the object's stored form.
bool ExpandAnimatorSources(SerializedTools::Json& objects, std::string& error);
}
