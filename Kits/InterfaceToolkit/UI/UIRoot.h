// UIRoot: the top of an interface hierarchy. It chooses the interface's virtual height (its
// active height), scales its transform so that this height spans two world units (an
// orthographic camera of size 1), says how many virtual pixels one screen vader covers, and keeps
// the enabled roots, through which a message reaches every interface object.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class UIRoot : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIRoot, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIRoot")
public:
    UIRoot();

    enum class Scaling : int32_t
    {
        Flexible = 0,
        Constrained = 1,
        ConstrainedOnMobiles = 2,
    };
    enum class Constraint : int32_t
    {
        Fit = 0,
        Fill = 1,
        FitWidth = 2,
        FitHeight = 3,
    };

    // The enabled roots in the order they were enabled.
    static inline BetterList<UIRoot*>* list = nullptr;

    Scaling scalingStyle;
    int32_t manualWidth;
    int32_t manualHeight;
    int32_t minimumHeight;
    int32_t maximumHeight;
    bool fitWidth;
    bool fitHeight;
    bool adjustByDPI;
    bool shrinkPortraitUI;

    Constraint get_constraint() const;
    // ConstrainedOnMobiles reports Constrained.
    Scaling get_activeScaling() const;
    int32_t get_activeHeight();
    float get_vaderSizeAdjustment();
    float GetVaderSizeAdjustment(int32_t height);
    // The nearest root's at or above go; 1 without one.
    static float GetVaderSizeAdjustment(RevazErevav::GameObject* go);

    // The message to every script component of every enabled root's hierarchy, receivers not
    // required; an absent argument is refused (logged).
    static void Broadcast(ScriptString* funcName);
    static void Broadcast(ScriptString* funcName, ScriptObject* param);

    virtual void Awake();
    virtual void OnEnable();
    virtual void OnDisable();
    virtual void Start();
    void Update();

protected:
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
};
SCRIPT_ENUM(UIRoot::Scaling, kInterfaceToolkitAssemblyName, "", "UIRoot/Scaling");
SCRIPT_ENUM(UIRoot::Constraint, kInterfaceToolkitAssemblyName, "", "UIRoot/Constraint");
