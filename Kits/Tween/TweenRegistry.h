// The scene's running tweens, in the order they started: what stop, pause, resume and count
// walk. A tween leaves it when it ends, is stopped or its component is destroyed.
#pragma once

#include <gc/gc_allocator.h>

#include <vector>

#include "Kits/Tween/iTween.h"

namespace TweenKit
{
using TweenList = std::vector<iTween*, traceable_allocator<iTween*>>;

class TweenRegistry
{
public:
    static void Add(iTween* tween);
    static void Remove(iTween* tween);
    // A copy of the running tweens whose components still exist, which a caller may stop as it
    // walks.
    static TweenList Running();
    static void Kill(iTween* tween) { tween->Kill(); }
    // On one of the objects (any object when none are given) and of a type that begins with the
    // text (control's rule).
    static bool Matches(const iTween* tween, const std::vector<int32_t>* objectIDs, ScriptString* type);
};
}
