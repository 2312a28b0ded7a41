/*
 * Supplies the portrait's name and clips without keeping either: the name is read from the hero's
 * stats at each call, and the clip list is built afresh from the one idle name.
 */
#include "Game/Interface/TobbinPortraitModel.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
ScriptString* TobbinPortraitModel::get_tobbinName()
{
    return Tobbin::RequiredStats()->get_description();
}

ScriptArrayOf<ScriptString*>* TobbinPortraitModel::get_clipsToPlay()
{
    auto* clips = ScriptNewArray<ScriptString*>(3);
    // The loop variable is a reference, so the assignment fills the array's own slots.
    for (ScriptString*& clip : *clips)
        clip = get_idleClipName();
    return clips;
}

ScriptString* TobbinPortraitModel::get_idleClipName()
{
    return Framework::Text("idle");
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinPortraitModel)
{
    SCRIPT_METHOD(get_tobbinName);
    SCRIPT_METHOD(get_clipsToPlay);
    SCRIPT_METHOD(get_idleClipName);
}
