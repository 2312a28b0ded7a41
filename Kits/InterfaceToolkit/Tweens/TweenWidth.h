// TweenWidth: tweens the width of the widget on its object in whole units (halves away from
// zero), and can ask the nearest table above to lay out again after each write.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

class TweenWidth : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenWidth, UITweener, kInterfaceToolkitAssemblyName, "", "TweenWidth")
public:
    TweenWidth() = default;

    int32_t from = 100;
    int32_t to = 100;
    // Turns false for good when there is no table on the object or above it.
    bool updateTable = false;

    UIWidget* get_cachedWidget();
    int32_t get_value() { return get_cachedWidget()->get_width(); }
    void set_value(int32_t value) { get_cachedWidget()->set_width(value); }
    int32_t get_width() { return get_value(); }
    void set_width(int32_t value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenWidth* Begin(UIWidget* widget, float duration, int32_t width);

private:
    RevazErevav::ObjectRef<UIWidget> mWidget;
    RevazErevav::ObjectRef<UITable> mTable;
};
