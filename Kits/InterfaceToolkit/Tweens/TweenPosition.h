// TweenPosition: tweens the object's local position, or its world position with `worldSpace`.
// An anchored rect (local space) is moved by whole units with its anchor offsets, so the anchors
// follow instead of pulling it back.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIRect.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Values/Vectors.h"

class TweenPosition : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenPosition, UITweener, kInterfaceToolkitAssemblyName, "", "TweenPosition")
public:
    using Vector3 = RevazErevav::Vector3;

    TweenPosition();

    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    RevazErevav::Transform* get_cachedTransform();
    Vector3 get_value();
    void set_value(Vector3 value);
    Vector3 get_position() { return get_value(); }
    void set_position(Vector3 value) { set_value(value); }

    void Awake();
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenPosition* Begin(RevazErevav::GameObject* go, float duration, Vector3 pos);
    static TweenPosition* Begin(RevazErevav::GameObject* go, float duration, Vector3 pos, bool worldSpace);

private:
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<UIRect> mRect;
};
