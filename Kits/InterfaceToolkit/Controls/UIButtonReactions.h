// UIButtonOffset, UIButtonRotation, UIButtonScale: move, turn or scale a transform a little while
// this object is hovered or pressed, tweening back to the pose captured at the first message.
// Disabling snaps the transform back and stops the tween. Read the event camera's highlight and
// input scheme.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"

class UIButtonOffset : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonOffset, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIButtonOffset")
public:
    using Vector3 = RevazErevav::Vector3;

    UIButtonOffset();

    // Absent: this object's transform.
    RevazErevav::ObjectRef<RevazErevav::Transform> tweenTarget;
    Vector3 hover;
    Vector3 pressed;
    float duration;

private:
    Vector3 mPos;
    bool mStarted;

public:
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);
    void OnSelect(bool isSelected);

private:
    void TweenTo(Vector3 pos);
};

class UIButtonRotation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonRotation, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIButtonRotation")
public:
    using Vector3 = RevazErevav::Vector3;
    using Quaternion = RevazErevav::Quaternion;

    UIButtonRotation();

    RevazErevav::ObjectRef<RevazErevav::Transform> tweenTarget;
    // Euler angles in degrees, turned after the start rotation.
    Vector3 hover;
    Vector3 pressed;
    float duration;

private:
    Quaternion mRot;
    bool mStarted;

public:
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);
    void OnSelect(bool isSelected);

private:
    void TweenTo(Quaternion rot);
};

class UIButtonScale : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonScale, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIButtonScale")
public:
    using Vector3 = RevazErevav::Vector3;

    UIButtonScale();

    RevazErevav::ObjectRef<RevazErevav::Transform> tweenTarget;
    // Factors of the start scale, axis by axis.
    Vector3 hover;
    Vector3 pressed;
    float duration;

private:
    Vector3 mScale;
    bool mStarted;

public:
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);
    void OnSelect(bool isSelected);

private:
    void TweenTo(Vector3 scale);
};
