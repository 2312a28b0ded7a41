/*
 * Registers the named tween's fields and marks the type serializable.
 */
#include "Game/Presentation/TweenClipName.h"

SCRIPT_MEMBERS(Corvane::Speck::TweenClipName)
{
    builder.Serializable();
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(tweener);
    SCRIPT_FIELD(reverse);
}
