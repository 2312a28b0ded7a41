// TweenRotation: tweens the object's local rotation between two sets of Euler angles (degrees),
// each axis interpolated on its own and clamped to its ends.
#pragma once

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"

// Keeps its ends as angles while the transform is read and written as a quaternion, so the methods
// below convert between the two.
class TweenRotation : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenRotation, UITweener, kInterfaceToolkitAssemblyName, "", "TweenRotation")
public:
    using Vector3 = RevazErevav::Vector3;
    using Quaternion = RevazErevav::Quaternion;

    TweenRotation();

    // May go beyond one turn: z from 0 to 720 spins the object twice.
    Vector3 from;
    Vector3 to;

    RevazErevav::Transform* get_cachedTransform();
    Quaternion get_value() { return get_cachedTransform()->get_localRotation(); }
    void set_value(Quaternion value) { get_cachedTransform()->set_localRotation(value); }
    Quaternion get_rotation() { return get_value(); }
    void set_rotation(Quaternion value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    // Replaces the stored angles with those of the present rotation, which drops whole turns.
    void SetStartToCurrentValue() override { from = get_value().get_eulerAngles(); }
    void SetEndToCurrentValue() override { to = get_value().get_eulerAngles(); }
    // Writes the rotation directly, without sampling the tween.
    void SetCurrentValueToStart() { set_value(Quaternion::Euler(from)); }
    void SetCurrentValueToEnd() { set_value(Quaternion::Euler(to)); }

    // Gives nullptr when the base supplies no tween; with no duration, rot is applied before
    // returning.
    static TweenRotation* Begin(RevazErevav::GameObject* go, float duration, Quaternion rot);

private:
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
};
