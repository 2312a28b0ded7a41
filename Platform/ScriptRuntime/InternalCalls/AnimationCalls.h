// The internal calls of RevazErevav.Animation, the legacy animation component: lookup names and
// signatures, shared by the engine's bindings and the script side's call sites. Play modes,
// queue modes, wrap modes and culling types cross as their integer values.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Animation
{
DECLARE_INTERNAL_CALL(get_clip, "RevazErevav.Animation::get_clip()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_clip, "RevazErevav.Animation::set_clip(RevazErevav.AnimationClip)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(get_playAutomatically, "RevazErevav.Animation::get_playAutomatically()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_playAutomatically, "RevazErevav.Animation::set_playAutomatically(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_wrapMode, "RevazErevav.Animation::get_wrapMode()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_wrapMode, "RevazErevav.Animation::set_wrapMode(RevazErevav.WrapMode)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Stop, "RevazErevav.Animation::INTERNAL_CALL_Stop(RevazErevav.Animation)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_StopByName, "RevazErevav.Animation::Internal_StopByName(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(Internal_RewindByName, "RevazErevav.Animation::Internal_RewindByName(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Rewind, "RevazErevav.Animation::INTERNAL_CALL_Rewind(RevazErevav.Animation)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Sample, "RevazErevav.Animation::INTERNAL_CALL_Sample(RevazErevav.Animation)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isPlaying, "RevazErevav.Animation::get_isPlaying()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(IsPlaying, "RevazErevav.Animation::IsPlaying(System.String)",
                      bool(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(Play, "RevazErevav.Animation::Play(System.String,RevazErevav.PlayMode)",
                      bool(ScriptObject*, ScriptString*, int32_t));
DECLARE_INTERNAL_CALL(CrossFade, "RevazErevav.Animation::CrossFade(System.String,System.Single,RevazErevav.PlayMode)",
                      void(ScriptObject*, ScriptString*, float, int32_t));
DECLARE_INTERNAL_CALL(Blend, "RevazErevav.Animation::Blend(System.String,System.Single,System.Single)",
                      void(ScriptObject*, ScriptString*, float, float));
DECLARE_INTERNAL_CALL(CrossFadeQueued,
                      "RevazErevav.Animation::CrossFadeQueued(System.String,System.Single,RevazErevav.QueueMode,"
                      "RevazErevav.PlayMode)",
                      ScriptObject*(ScriptObject*, ScriptString*, float, int32_t, int32_t));
DECLARE_INTERNAL_CALL(PlayQueued,
                      "RevazErevav.Animation::PlayQueued(System.String,RevazErevav.QueueMode,RevazErevav.PlayMode)",
                      ScriptObject*(ScriptObject*, ScriptString*, int32_t, int32_t));
DECLARE_INTERNAL_CALL(AddClip,
                      "RevazErevav.Animation::AddClip(RevazErevav.AnimationClip,System.String,System.Int32,"
                      "System.Int32,System.Boolean)",
                      void(ScriptObject*, ScriptObject*, ScriptString*, int32_t, int32_t, bool));
DECLARE_INTERNAL_CALL(RemoveClip, "RevazErevav.Animation::RemoveClip(RevazErevav.AnimationClip)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetClipCount, "RevazErevav.Animation::GetClipCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(PlayDefaultAnimation, "RevazErevav.Animation::PlayDefaultAnimation(RevazErevav.PlayMode)",
                      bool(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SyncLayer,
                      "RevazErevav.Animation::INTERNAL_CALL_SyncLayer(RevazErevav.Animation,System.Int32)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(GetState, "RevazErevav.Animation::GetState(System.String)",
                      ScriptObject*(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(GetStateAtIndex, "RevazErevav.Animation::GetStateAtIndex(System.Int32)",
                      ScriptObject*(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(GetStateCount, "RevazErevav.Animation::GetStateCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_animatePhysics, "RevazErevav.Animation::get_animatePhysics()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_animatePhysics, "RevazErevav.Animation::set_animatePhysics(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_cullingType, "RevazErevav.Animation::get_cullingType()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_cullingType, "RevazErevav.Animation::set_cullingType(RevazErevav.AnimationCullingType)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_get_localBounds, "RevazErevav.Animation::INTERNAL_get_localBounds(RevazErevav.Bounds&)",
                      void(ScriptObject*, ScriptRecords::Bounds*));
DECLARE_INTERNAL_CALL(INTERNAL_set_localBounds, "RevazErevav.Animation::INTERNAL_set_localBounds(RevazErevav.Bounds&)",
                      void(ScriptObject*, ScriptRecords::Bounds*));
}
