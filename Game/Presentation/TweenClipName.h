// A named tween of the facade's list, as the scene stores it.
#pragma once

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

namespace Corvane::Speck
{
class TweenClipName : public ScriptObject
{
    SCRIPT_CLASS(TweenClipName, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TweenClipName")
public:
    ScriptString* clipName = nullptr;
    UITweener* tweener = nullptr;
    bool reverse = false;
};
}
