/*
 * Tweens a widget's height through helpers in WidgetSizeTween, which look up the widget, compute
 * the size, refresh the table and start the tween. What stays here is the fields and the choice of
 * height as the size to change.
 */
#include "Kits/InterfaceToolkit/Tweens/TweenHeight.h"

#include "Kits/InterfaceToolkit/Tweens/WidgetSizeTween.h"

UIWidget* TweenHeight::get_cachedWidget()
{
    return WidgetSizeTween::CachedWidget(*this, mWidget);
}

void TweenHeight::OnUpdate(float factor, bool)
{
    set_value(WidgetSizeTween::SizeAt(from, to, factor));
    // Comes after the height is written, so the table lays out with the new size.
    WidgetSizeTween::RepositionTable(*this, updateTable, mTable);
}

TweenHeight* TweenHeight::Begin(UIWidget* widget, float duration, int32_t height)
{
    // The getter tells the shared code which dimension to read.
    return WidgetSizeTween::Begin<TweenHeight>(widget, duration, &UIWidget::get_height, height);
}

SCRIPT_MEMBERS(TweenHeight)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(updateTable);
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_FIELD(mTable).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedWidget);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_height);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
}
