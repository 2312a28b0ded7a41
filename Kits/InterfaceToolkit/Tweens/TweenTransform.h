// TweenTransform: moves, turns and scales the object from one transform's pose to another's (world
// position and rotation, local scale). Without `from`, the pose the object had at its first
// update is the start, for every later run too.
#pragma once

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"

class TweenTransform : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenTransform, UITweener, kInterfaceToolkitAssemblyName, "", "TweenTransform")
public:
    using Transform = RevazErevav::Transform;

    TweenTransform();

    RevazErevav::ObjectRef<Transform> from;
    RevazErevav::ObjectRef<Transform> to;
    // Makes the object a child of `to` when a run finishes.
    bool parentWhenFinished = false;

    void OnUpdate(float factor, bool isFinished) override;

    static TweenTransform* Begin(RevazErevav::GameObject* go, float duration, Transform* to);
    static TweenTransform* Begin(RevazErevav::GameObject* go, float duration, Transform* from, Transform* to);

private:
    RevazErevav::ObjectRef<Transform> mTrans;
    RevazErevav::Vector3 mPos;
    RevazErevav::Quaternion mRot;
    RevazErevav::Vector3 mScale;
};
