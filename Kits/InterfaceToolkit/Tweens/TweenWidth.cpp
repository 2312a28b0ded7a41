#include "Kits/InterfaceToolkit/Tweens/TweenWidth.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Mathf.h"

UIWidget* TweenWidth::get_cachedWidget()
{
    if (!mWidget)
        mWidget = GetComponent<UIWidget>();
    return mWidget.operator->();
}

void TweenWidth::OnUpdate(float factor, bool)
{
    set_value(RevazErevav::Mathf::RoundToInt(static_cast<float>(from) * (1.0f - factor) + static_cast<float>(to) * factor));
    if (!updateTable)
        return;
    if (!mTable)
    {
        mTable = RIRITools::FindInParents<UITable>(get_gameObject());
        if (!mTable)
        {
            updateTable = false;
            return;
        }
    }
    mTable->set_repositionNow(true);
}

TweenWidth* TweenWidth::Begin(UIWidget* widget, float duration, int32_t width)
{
    TweenWidth* comp = UITweener::Begin<TweenWidth>(widget->get_gameObject(), duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = widget->get_width();
    comp->to = width;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenWidth)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(updateTable);
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_FIELD(mTable).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedWidget);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(set_width);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
}
