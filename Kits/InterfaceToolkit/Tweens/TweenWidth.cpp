#include "Kits/InterfaceToolkit/Tweens/TweenWidth.h"

#include "Kits/InterfaceToolkit/Tweens/WidgetSizeTween.h"

UIWidget* TweenWidth::get_cachedWidget()
{
    return WidgetSizeTween::CachedWidget(*this, mWidget);
}

void TweenWidth::OnUpdate(float factor, bool)
{
    set_value(WidgetSizeTween::SizeAt(from, to, factor));
    WidgetSizeTween::RepositionTable(*this, updateTable, mTable);
}

TweenWidth* TweenWidth::Begin(UIWidget* widget, float duration, int32_t width)
{
    return WidgetSizeTween::Begin<TweenWidth>(widget, duration, &UIWidget::get_width, width);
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
