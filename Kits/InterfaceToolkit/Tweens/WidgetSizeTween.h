// The steps TweenWidth and TweenHeight share, which differ only in the side of the widget they
// write: the widget found once on the tween's object, the in-between size in whole units (halves
// away from zero), the nearest table above asked to lay out again, and the start of a tween from
// the widget's current size.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

namespace WidgetSizeTween
{
UIWidget* CachedWidget(UITweener& tween, RevazErevav::ObjectRef<UIWidget>& widget);

int32_t SizeAt(int32_t from, int32_t to, float factor);

// Asks the nearest table on the object or above it to lay out again; without one, updateTable
// turns false for good.
void RepositionTable(UITweener& tween, bool& updateTable, RevazErevav::ObjectRef<UITable>& table);

// Starts (or restarts) the tween on the widget's object from the side's size as the start leaves
// it; a duration of 0 or less jumps to the end at once and leaves the tween disabled.
template <class Tween>
Tween* Begin(UIWidget* widget, float duration, int32_t (UIWidget::*side)() const, int32_t size)
{
    Tween* comp = UITweener::Begin<Tween>(widget->get_gameObject(), duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = (widget->*side)();
    comp->to = size;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}
}
