// UICenterOnChild: when a drag on the scroll view above ends, springs the content so that the
// child nearest the window's centre (where the momentum would carry it within a second) lands
// in the centre; with a page threshold a flick moves at least one item along a sorted grid.
// UICenterOnClick centres a clicked item through it, or springs a clipped panel directly.
#pragma once

#include "Kits/InterfaceToolkit/Scrolling/SpringPanel.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/ObjectModel.h"

class UIScrollView;

class UICenterOnChildOnCenterCallback : public ScriptDelegateOf<void(RevazErevav::GameObject*)>
{
    SCRIPT_CLASS(UICenterOnChildOnCenterCallback, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICenterOnChild/OnCenterCallback")
};

class UICenterOnChild : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UICenterOnChild, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UICenterOnChild")
public:
    using Transform = RevazErevav::Transform;
    using Vector3 = RevazErevav::Vector3;
    using OnCenterCallback = UICenterOnChildOnCenterCallback;

    UICenterOnChild();

    float springStrength;
    // Screen distance of a drag past which it moves at least one item; 0 turns paging off.
    float nextPageThreshold;
    SpringPanel::OnFinished* onFinished;
    OnCenterCallback* onCenter;

private:
    RevazErevav::ObjectRef<UIScrollView> mScrollView;
    RevazErevav::ObjectRef<RevazErevav::GameObject> mCenteredObject;

public:
    RevazErevav::GameObject* get_centeredObject() { return mCenteredObject ? mCenteredObject.Get() : nullptr; }

    void Start();
    void OnEnable();
    void OnDisable();
    void OnValidate();
    void OnDragFinished();
    void Recenter();
    void CenterOn(Transform* target);

private:
    void CenterOn(Transform* target, Vector3 panelCenter);
};

class UICenterOnClick : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UICenterOnClick, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UICenterOnClick")
public:
    void OnClick();
};
