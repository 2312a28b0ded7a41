/*
 * Keeps the formats in effect as a stack of complete copies, so a closing change restores the
 * enclosing format just by dropping the top one.
 */
#include "Runtime/text/TextFormat.h"

FormatStack::FormatStack(ColorRGBA32 color, int32_t size, int32_t style)
{
    TextFormat base;
    base.style = style;
    base.color = color;
    base.size = size;
    m_Formats.push_back(base);
}

void FormatStack::PushFormat(const TextFormatChange& change)
{
    if (change.IsClosing())
    {
        // Nesting is validated when the changes are parsed; the base entry never goes.
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    TextFormat format = m_Formats.back();
    // Style bits only accumulate: italic (2) inside bold (1) gives 3, and no opening change can
    // clear a base style.
    format.style |= change.flags & (kFormatBold | kFormatItalic);
    if (change.flags & kFormatColor)
        format.color = change.format.color;
    if (change.flags & kFormatSize)
        format.size = change.format.size;
    if (change.flags & kFormatMaterial)
        format.material = change.format.material;
    m_Formats.push_back(format);
}
