// GUIClipState: the stack of nested GUI clip rectangles (groups, scroll views, windows), the GUI
// matrix and its inverse, and the event's mouse in absolute coordinates. Whenever the top or the
// matrix changes it gives the event the mouse in the top's local coordinates, says whether the
// mouse is inside the top, keeps the visible rectangle and, while repainting, sets the projection
// and the clip texture's matrix so that drawing lands on the right pixels and vanishes outside.
// Uses the device, the screen and render textures, the camera's viewport helpers and the events.
#pragma once

#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"

struct InputEvent;
class Texture2D;

struct GUIClipRecord
{
    // Absolute (before the GUI matrix), cut to the parent's.
    Rectf physicalRect;
    // As pushed, relative to the parent.
    Rectf screenRect;
    // The content's offset inside the clip, corrected by what was cut away on the left or top.
    Vector2f scrollOffset;
    Vector2f globalScrollOffset;
    Vector2f renderOffset;
};

class GUIClipState
{
public:
    GUIClipState();

    // Start and end of an event pass or of one OnGUI call.
    void Begin(InputEvent& event);
    void End(InputEvent& event);
    // A rectangle or offset of NaN or an endless origin is pushed empty, with a message.
    void Push(InputEvent& event, const Rectf& screenRect, Vector2f renderOffset, bool resetOffset,
              Vector2f scrollOffset);
    void Pop(InputEvent& event);
    // A matrix that cannot be inverted, or is not finite, is refused with a message.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    // Empties the stack, after a script exception inside OnGUI.
    void Reset() { m_Stack.clear(); }

    // Local to absolute and back; (0, 0) with an empty stack.
    Vector2f Unclip(Vector2f point) const;
    Vector2f Clip(Vector2f point) const;

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInside() const { return m_MouseInside != 0; }
    size_t GetDepth() const { return m_Stack.size(); }
    const GUIClipRecord* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }

private:
    void Apply(InputEvent& event);
    void ApplyMouse(InputEvent& event);
    void ApplyProjection(const GUIClipRecord& top);

    std::vector<GUIClipRecord> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMouse;
    Vector2f m_PreviousAbsoluteMouse;
    Rectf m_VisibleRect;
    // -1 while the mouse lies inside the top, else 0.
    int32_t m_MouseInside = 0;
};

// Sets the device's GUI clip-texture matrix so that rect maps onto the inside of the clip texture.
void SetGUIClipTextureRect(const Rectf& rect);
// The 16 x 16 clip texture (opaque inside, a transparent one-texel border), made and bound as
// the global "_GUIClipTexture" on first use.
Texture2D* GetGUIClipTexture();
