// TweenScale: tweens the object's local scale (plain interpolation, so a shaping curve may carry
// it past its ends), and can ask the nearest table above to lay out again after each write.
#pragma once

#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Transform.h"

class TweenScale : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenScale, UITweener, kInterfaceToolkitAssemblyName, "", "TweenScale")
public:
    using Vector3 = RevazErevav::Vector3;

    TweenScale();

    Vector3 from;
    Vector3 to;
    // Turns false for good when there is no table on the object or above it.
    bool updateTable = false;

    RevazErevav::Transform* get_cachedTransform();
    Vector3 get_value() { return get_cachedTransform()->get_localScale(); }
    void set_value(Vector3 value) { get_cachedTransform()->set_localScale(value); }
    Vector3 get_scale() { return get_value(); }
    void set_scale(Vector3 value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenScale* Begin(RevazErevav::GameObject* go, float duration, Vector3 scale);

private:
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<UITable> mTable;
};
