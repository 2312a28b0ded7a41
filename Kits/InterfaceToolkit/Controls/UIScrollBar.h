// UIScrollBar: a slider whose foreground is a bar of adjustable length (`barSize`) moving along
// the background. A press puts the middle of the bar under the pointer, so the travel ends half a
// bar inside the background. Scroll views and text lists drive it through `value` and `barSize`.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/UISlider.h"

class UIScrollBar : public UISlider
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIScrollBar, UISlider, kInterfaceToolkitAssemblyName, "", "UIScrollBar")
public:
    // The older layout's axis; `Upgraded` once converted.
    enum class Direction : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Upgraded = 2,
    };

    UIScrollBar();

protected:
    float mSize;
    float mScroll;
    Direction mDir;

public:
    float get_scrollValue() { return get_value(); }
    void set_scrollValue(float value) { set_value(value); }
    float get_barSize() const { return mSize; }
    // Clamped to 0..1; a new size reports and redraws at once while the bar is active, else at the
    // next update.
    void set_barSize(float value);

    void ForceUpdate() override;

protected:
    void Upgrade() override;
    void OnStart() override;
    float LocalToValue(Vector2 localPos) override;
};

SCRIPT_ENUM(UIScrollBar::Direction, kInterfaceToolkitAssemblyName, "", "UIScrollBar/Direction");
