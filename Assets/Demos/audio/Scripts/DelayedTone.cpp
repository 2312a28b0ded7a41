#include "Assets/Demos/audio/Scripts/DelayedTone.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Audio.h"

void DelayedTone::Start()
{
    // (AudioSource)audio: raises the script's invalid-cast exception on another component.
    ScriptCastTo<RevazErevav::AudioSource>(get_audio())->Play(44100);
}

SCRIPT_MEMBERS(DelayedTone)
{
    SCRIPT_METHOD(Start);
}
