// SpringPanel: moves a clipping panel's object toward a target local position on real time and
// shifts the panel's clip offset to match, so the window stays where it is while the content
// moves under it; it refreshes the bars of a scroll view on the same object after each step and
// lands exactly on the target once it is closer than 0.1 units.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Values/Vectors.h"

class UIScrollView;

class SpringPanelOnFinished : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(SpringPanelOnFinished, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "SpringPanel/OnFinished")
};

class SpringPanel : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SpringPanel, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "SpringPanel")
public:
    using Vector3 = RevazErevav::Vector3;
    using OnFinished = SpringPanelOnFinished;

    SpringPanel();

    // The spring whose onFinished is running; absent at every other time.
    static inline RevazErevav::ObjectRef<SpringPanel> current;

    Vector3 target;
    float strength;
    OnFinished* onFinished;

private:
    RevazErevav::ObjectRef<UIPanel> mPanel;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<UIScrollView> mDrag;

public:
    void Start();
    void Update();

    // The spring of go (added when it has none) heading for pos; an earlier onFinished is dropped.
    static SpringPanel* Begin(RevazErevav::GameObject* go, Vector3 pos, float strength);

protected:
    virtual void AdvanceTowardsPosition();
};
