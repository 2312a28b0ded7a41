/*
 * Creates the engine clip behind a script object and translates a script's SetCurve arguments into
 * the ids the clip stores.
 */
#include "Runtime/animation/AnimationClipScripting.h"

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"

AnimationClip* CreateAnimationClipForScript(ScriptingObjectPtr self)
{
    AnimationClip* clip = CreateObjectOfType<AnimationClip>();
    if (clip == nullptr)
        return nullptr;
    clip->Reset();
    // Binding comes before waking, so the clip already has its script object when AwakeFromLoad
    // runs.
    BindScriptingWrapper(self, clip);
    clip->AwakeFromLoad(kAwakeInstantiated);
    return clip;
}

void SetCurveFromScript(AnimationClip& clip, const char* relativePath, ScriptingClassPtr type,
                        const char* propertyName, const AnimationCurve<float>* curve)
{
    const int classID = ScriptingClassToClassID(type);
    InstanceID script = 0;
    if (classID == 114)
    {
        // All script components share id 114, so the asset's instance id is needed to tell their
        // classes apart.
        ScriptAsset* asset = GetScriptingManager().FindScriptForClass(type);
        if (asset == nullptr)
        {
            LogError("The script class couldn't be found");
            return;
        }
        script = asset->GetInstanceID();
    }
    clip.SetCurve(relativePath, classID, script, propertyName, curve);
}
