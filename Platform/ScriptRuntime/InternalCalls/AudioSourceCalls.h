// The internal calls of RevazErevav.AudioSource: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AudioSource
{
// Acts on one source, hence the receiver. AudioListener::get_volume has the same member name but
// takes no argument.
DECLARE_INTERNAL_CALL(get_volume, "RevazErevav.AudioSource::get_volume()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_volume, "RevazErevav.AudioSource::set_volume(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_pitch, "RevazErevav.AudioSource::get_pitch()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_pitch, "RevazErevav.AudioSource::set_pitch(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_clip, "RevazErevav.AudioSource::get_clip()", ScriptObject*(ScriptObject*));
// Source first, clip second; both are ScriptObject pointers, so a swap compiles.
DECLARE_INTERNAL_CALL(set_clip, "RevazErevav.AudioSource::set_clip(RevazErevav.AudioClip)",
                      void(ScriptObject*, ScriptObject*));
// The argument is an unsigned 64-bit integer, not a float time. Signed values convert silently: -1
// becomes 18446744073709551615, and a fraction such as 0.5 is cut to 0.
DECLARE_INTERNAL_CALL(Play, "RevazErevav.AudioSource::Play(System.UInt64)", void(ScriptObject*, uint64_t));
DECLARE_INTERNAL_CALL(Stop, "RevazErevav.AudioSource::Stop()", void(ScriptObject*));
// In the INTERNAL_CALL_ form the lookup name lists the receiver type explicitly, while Stop leaves
// it out. The C++ signature is the same for both: one ScriptObject pointer, not two.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Pause, "RevazErevav.AudioSource::INTERNAL_CALL_Pause(RevazErevav.AudioSource)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isPlaying, "RevazErevav.AudioSource::get_isPlaying()", bool(ScriptObject*));
// The clip travels as an argument beside the source, so a caller need not go through set_clip to
// name it. The order is source, clip, then the float.
DECLARE_INTERNAL_CALL(PlayOneShot, "RevazErevav.AudioSource::PlayOneShot(RevazErevav.AudioClip,System.Single)",
                      void(ScriptObject*, ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_loop, "RevazErevav.AudioSource::get_loop()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_loop, "RevazErevav.AudioSource::set_loop(System.Boolean)", void(ScriptObject*, bool));
// From here to the end of the group there are only setters. A script that needs one of these
// values later has to remember what it set.
DECLARE_INTERNAL_CALL(set_playOnAwake, "RevazErevav.AudioSource::set_playOnAwake(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_bypassEffects, "RevazErevav.AudioSource::set_bypassEffects(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_bypassListenerEffects, "RevazErevav.AudioSource::set_bypassListenerEffects(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_bypassReverbZones, "RevazErevav.AudioSource::set_bypassReverbZones(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_mute, "RevazErevav.AudioSource::set_mute(System.Boolean)", void(ScriptObject*, bool));
// Minimum and maximum are set by separate calls, so changing both passes through a mixed state.
// Going from 1 and 10 to 20 and 50 with the minimum first gives 20 and 10 for a moment; setting
// the maximum first gives 1 and 50.
DECLARE_INTERNAL_CALL(set_minDistance, "RevazErevav.AudioSource::set_minDistance(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(set_maxDistance, "RevazErevav.AudioSource::set_maxDistance(System.Single)",
                      void(ScriptObject*, float));
// The AudioRolloffMode of the lookup name arrives as its integer value.
DECLARE_INTERNAL_CALL(set_rolloffMode, "RevazErevav.AudioSource::set_rolloffMode(RevazErevav.AudioRolloffMode)",
                      void(ScriptObject*, int32_t));
}
