#include "Runtime/imgui/GUIStyle.h"

GUIStyleState& GUIStyle::GetState(int index)
{
    GUIStyleState* const states[kGUIStyleStateCount] = {&m_Normal,   &m_Hover,   &m_Active,   &m_Focused,
                                                         &m_OnNormal, &m_OnHover, &m_OnActive, &m_OnFocused};
    return *states[index];
}

RectOffset& GUIStyle::GetOffset(int index)
{
    RectOffset* const offsets[kGUIStyleOffsetCount] = {&m_Border, &m_Margin, &m_Padding, &m_Overflow};
    return *offsets[index];
}
