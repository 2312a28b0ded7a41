// GUIControlIDList: the control ids handed out to one behaviour's or one window's GUI code, in
// first-request order, and the Tab bookkeeping of the current pass. Kept with its owner from
// first use on, so that a pass asking for the same hints gets the same ids. Plain data; the GUI
// state hands the ids out. Uses core/math.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Rect.h"

struct GUIControlIDEntry
{
    int32_t hint = 0;
    int32_t id = 0;
    bool keyboardFocusable = false;
    // (-1, -1, -1, -1) until a rectangle is known.
    Rectf rect{-1.0f, -1.0f, -1.0f, -1.0f};
};

struct GUIControlIDList
{
    // Tab search during a key-down event: 1 looking for the focused control, 2 focused control
    // seen, 3 control after it recorded.
    int32_t tabState = 0;
    int32_t firstKeyControl = -1;
    int32_t lastKeyControl = -1;
    int32_t previousKeyControl = -1;
    int32_t nextKeyControl = -1;
    bool hasKeyboardControl = false;
    std::vector<GUIControlIDEntry> entries;
    // Index just behind the entry returned last.
    int32_t position = 0;

    void BeginPass()
    {
        position = 0;
        tabState = 1;
        firstKeyControl = lastKeyControl = previousKeyControl = nextKeyControl = -1;
        hasKeyboardControl = false;
    }
};
