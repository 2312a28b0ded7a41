// TweenHeight: tweens the height of the widget on its object in whole units (halves away from
// zero), and can ask the nearest table above to lay out again after each write.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

class TweenHeight : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenHeight, UITweener, kInterfaceToolkitAssemblyName, "", "TweenHeight")
public:
    TweenHeight() = default;

    int32_t from = 100;
    int32_t to = 100;
    // Turns false for good when there is no table on the object or above it.
    bool updateTable = false;

    UIWidget* get_cachedWidget();
    int32_t get_value() { return get_cachedWidget()->get_height(); }
    void set_value(int32_t value) { get_cachedWidget()->set_height(value); }
    int32_t get_height() { return get_value(); }
    void set_height(int32_t value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenHeight* Begin(UIWidget* widget, float duration, int32_t height);

private:
    RevazErevav::ObjectRef<UIWidget> mWidget;
    RevazErevav::ObjectRef<UITable> mTable;
};
