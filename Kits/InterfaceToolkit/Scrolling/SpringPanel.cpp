/*
 * Begin arms a spring and Update advances it one step per frame until it lands and disables
 * itself; another Begin on the same object retargets and re-enables that component. Each step
 * moves the transform, then the clip offset, then the scroll bars, and calls onFinished last.
 */
#include "Kits/InterfaceToolkit/Scrolling/SpringPanel.h"

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "ScriptEngine/Time.h"

SpringPanel::SpringPanel() : target(0.0f, 0.0f, 0.0f), strength(10.0f), onFinished(nullptr)
{
}

void SpringPanel::Start()
{
    mPanel = GetComponent<UIPanel>();
    mDrag = GetComponent<UIScrollView>();
    mTrans = get_transform();
}

void SpringPanel::Update()
{
    AdvanceTowardsPosition();
}

void SpringPanel::AdvanceTowardsPosition()
{
    // Covers a step that runs before Start has cached the transform.
    if (!mTrans)
        Start();
    const float delta = RevazErevav::Time::get_unscaledDeltaTime();
    bool finished = false;
    const Vector3 before = mTrans->get_localPosition();
    Vector3 after = Vector3::Lerp(before, target, RIRIMath::SpringLerp(strength, delta));
    if ((after - target).get_sqrMagnitude() < 0.01f)
    {
        after = target;
        // Disabling comes before the callback, so a listener that calls Begin on this object
        // leaves the spring enabled for its new target.
        set_enabled(false);
        finished = true;
    }
    mTrans->set_localPosition(after);
    // Taken after the snap to target, so the clip offset shifts by exactly what the transform
    // moved: from x 0 to 3, a clip offset of 10 becomes 7.
    const Vector3 offset = after - before;
    if (mPanel)
    {
        const RevazErevav::Vector2 cr = mPanel->get_clipOffset();
        mPanel->set_clipOffset(RevazErevav::Vector2(cr.x - offset.x, cr.y - offset.y));
    }
    if (mDrag)
        mDrag->UpdateScrollbars(false);
    if (finished && onFinished != nullptr)
    {
        // current is none again even when a callback raises, so later listeners never see a
        // spring that is not reporting.
        struct ClearCurrent
        {
            ~ClearCurrent() { current = nullptr; }
        } clearCurrent;
        current = this;
        onFinished->Invoke();
    }
}

SpringPanel* SpringPanel::Begin(RevazErevav::GameObject* go, Vector3 pos, float strength)
{
    SpringPanel* sp = go->GetComponent<SpringPanel>();
    if (!RevazErevav::Object::op_Implicit(sp))
        sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // A caller must set its callback on the returned spring, after this reset.
    sp->onFinished = nullptr;
    sp->set_enabled(true);
    return sp;
}

SCRIPT_DELEGATE_MEMBERS(SpringPanelOnFinished);

SCRIPT_MEMBERS(SpringPanel)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(strength);
    SCRIPT_FIELD(onFinished).NotSerialized();
    SCRIPT_FIELD(mPanel).Private().NotSerialized();
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mDrag).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Begin);
    SCRIPT_METHOD(AdvanceTowardsPosition).Virtual();
}
