// UIDragScrollView: sits on a widget of a scroll view's content and hands the event camera's
// presses, drags and wheel input to that scroll view. A scroll view it found above itself (rather
// than one set by hand) is looked up again after each release, so an item moved to another list
// drives the new one.
#pragma once

#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"

class UIDragScrollView : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragScrollView, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIDragScrollView")
public:
    RevazErevav::ObjectRef<UIScrollView> scrollView;

private:
    // The older name of the same reference.
    RevazErevav::ObjectRef<UIScrollView> draggablePanel;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<UIScrollView> mScroll;
    bool mAutoFind;
    bool mStarted;

public:
    void OnEnable();
    void Start();
    void OnPress(bool pressed);
    void OnDrag(RevazErevav::Vector2 delta);
    void OnScroll(float delta);

private:
    void FindScrollView();
};
