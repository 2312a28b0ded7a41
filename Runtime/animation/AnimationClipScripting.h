// The engine side of the clip's script calls: a clip made for a script object, and SetCurve
// with the script's type turned into the engine class id (and script asset) the clip stores.
// Uses the clip, the scripting manager and the script wrappers.
#pragma once

#include "Runtime/scripting/ScriptingGlue.h"

class AnimationClip;
template <class T>
class AnimationCurve;

// A new clip (new instance id, reset) bound to the script object and woken as made by a script.
AnimationClip* CreateAnimationClipForScript(ScriptingObjectPtr self);
// SetCurve for a script type (its class id from ScriptingClassToClassID): a script component class names its ScriptAsset ("The script class
// couldn't be found" when it has none, and nothing changes).
void SetCurveFromScript(AnimationClip& clip, const char* relativePath, ScriptingClassPtr type,
                        const char* propertyName, const AnimationCurve<float>* curve);
