// SpringPosition: pulls its object toward a target position with the toolkit's frame-rate
// independent spring and snaps exactly onto it once the distance left is small against the
// distance it started from (world space: squared ratio 0.001; local space: 0.00001). `Begin`
// starts or retargets the spring of an object; a stopped spring measures its start again.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class UIScrollView;

class SpringPositionOnFinished : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(SpringPositionOnFinished, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "SpringPosition/OnFinished")
};

class SpringPosition : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SpringPosition, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "SpringPosition")
public:
    using Vector3 = RevazErevav::Vector3;
    using OnFinished = SpringPositionOnFinished;

    SpringPosition();

    // The spring whose arrival is being reported; absent at every other time.
    static inline RevazErevav::ObjectRef<SpringPosition> current;

    Vector3 target;
    float strength;
    bool worldSpace;
    bool ignoreTimeScale;
    // Refreshes the bars of the scroll view above every frame the spring runs.
    bool updateScrollView;
    OnFinished* onFinished;
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* callWhenFinished;

private:
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    float mThreshold;
    RevazErevav::ObjectRef<UIScrollView> mSv;

public:
    void Start();
    void Update();

    // The spring of go (added when it has none) heading for pos; an earlier onFinished is dropped.
    static SpringPosition* Begin(RevazErevav::GameObject* go, Vector3 pos, float strength);

private:
    void NotifyListeners();
};
