// Where a style puts a content's image and text inside its padded rectangle: the image scaled
// down to fit beside or above the text, the block placed by the style's alignment and content
// offset, the text one vader right of a left image. Uses the style values.
#pragma once

#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"

class GUIStyle;

struct GUIContentRects
{
    // (0, 0, 0, 0) where there is no image or no text.
    Rectf image;
    Rectf text;
    // The content block's size.
    Vector2f size;
};

GUIContentRects CalcGUIContentRects(const GUIStyle& style, const Rectf& padded, Vector2f imageSize, Vector2f textSize);
