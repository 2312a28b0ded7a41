/*
 * Keeps the stack of nested GUI clips and turns the mouse and the drawing into the coordinates of
 * the innermost one. Begin remembers the event's absolute mouse and pushes a huge root clip, Push
 * and Pop change the stack, and End gives the event its absolute mouse back. After each change
 * Apply recomputes the event's mouse and the visible rectangle from the remembered values, and for
 * a repaint event also the device's projection and the clip texture's matrix. The clip texture
 * made at the end is the mask that this matrix places over the visible rectangle.
 */
#include "Runtime/imgui/gui/GUIClipState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"

namespace gui_clip_state
{
// The root clip runs from -10000 to 30000 on both axes, far past the screen on each side. Its
// scroll offset of +10000 cancels the origin, so an absolute point (100, 50) is still (100, 50)
// inside the root.
constexpr float kRootOrigin = -10000.0f;
constexpr float kRootSize = 40000.0f;
// SetGUIClipTextureRect depends on this side: its 0.0625 is one texel of 16 and its 0.875 is the
// 14 texels inside the border. Changing the side means changing both numbers.
constexpr int kClipTextureSide = 16;
constexpr uint32_t kClipTextureHideFlags = 13;

PPtr<Texture2D> gClipTexture;

float RoundHalfUp(float value)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3. Shifting a rectangle by whole pixels therefore never changes how it rounds.
    return std::floor(value + 0.5f);
}

// The point (v.x, v.y, 0, 1) through the matrix, divided by w; (0, 0) for a w of about 0.
Vector2f TransformPoint(const Matrix4x4f& m, Vector2f v)
{
    const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f{0.0f, 0.0f};
    const float x = m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 3);
    const float y = m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 3);
    return Vector2f{x / w, y / w};
}

bool Contains(const Rectf& rect, Vector2f point)
{
    // The left and top edges count as inside, the right and bottom ones do not. A point on the
    // edge shared by two neighbours belongs to one of them, and an empty rectangle contains
    // nothing.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

void LogClipError(const char* message)
{
    LogMessage(message, 0, "", 0, kLogModeError, 0, 0);
}

int GUIClipTextureMatrixIndex()
{
    static const int index = [] {
        int found = -1;
        IsMatrixBuiltinParam("_GUIClipTextureMatrix", found);
        return found;
    }();
    return index;
}
}

GUIClipState::GUIClipState()
{
    // The stack starts out empty, but both matrices are valid before the first Begin, so they can
    // be read at any time.
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipState::Begin(InputEvent& event)
{
    // Both absolute positions must be taken before Apply overwrites the event. Mouse (100, 50)
    // with delta (3, -2) gives a previous position of (97, 52), and all later conversions start
    // from these two.
    m_AbsoluteMouse = event.mousePosition;
    m_PreviousAbsoluteMouse =
        Vector2f{event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y};
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    GUIClipRecord root;
    root.physicalRect = root.screenRect = Rectf{gui_clip_state::kRootOrigin, gui_clip_state::kRootOrigin,
                                                gui_clip_state::kRootSize, gui_clip_state::kRootSize};
    root.scrollOffset = Vector2f{-gui_clip_state::kRootOrigin, -gui_clip_state::kRootOrigin};
    m_Stack.push_back(root);
    Apply(event);
}

void GUIClipState::End(InputEvent& event)
{
    // Only the root should be left here. An event that was ignored or used may end with a
    // different count without a report.
    if (m_Stack.size() != 1 && event.type != InputEvent::kIgnore && event.type != InputEvent::kUsed)
    {
        if (m_Stack.empty())
        {
            gui_clip_state::LogClipError(
                "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        gui_clip_state::LogClipError(
            "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (!m_Stack.empty())
        m_Stack.pop_back();
    // Undoes the conversions of Apply, so code after the GUI sees absolute coordinates again. The
    // delta is rebuilt from the two positions saved in Begin, which also returns a scroll wheel's
    // amount.
    event.mousePosition = m_AbsoluteMouse;
    event.delta = Vector2f{m_AbsoluteMouse.x - m_PreviousAbsoluteMouse.x, m_AbsoluteMouse.y - m_PreviousAbsoluteMouse.y};
}

void GUIClipState::Push(InputEvent& event, const Rectf& pushedRect, Vector2f renderOffset, bool resetOffset,
                        Vector2f scrollOffset)
{
    if (m_Stack.empty())
    {
        gui_clip_state::LogClipError("GUIClip pushing empty stack not allowed.");
        return;
    }
    // NaN, or an endless origin or offset, would reach the mouse, the visible rectangle and the
    // projection of everything inside. Such a clip is still pushed, so that its pop stays
    // balanced, but empty at the parent's origin; an endless width or height is only cut.
    Rectf screenRect = pushedRect;
    if (!IsFinite(screenRect.x) || !IsFinite(screenRect.y) || std::isnan(screenRect.width) ||
        std::isnan(screenRect.height) || !IsFinite(scrollOffset) || !IsFinite(renderOffset))
    {
        gui_clip_state::LogClipError(
            "GUIClip pushed with a rectangle or offset that is not a finite number; nothing inside it shows.");
        screenRect = Rectf{0.0f, 0.0f, 0.0f, 0.0f};
        scrollOffset = renderOffset = Vector2f{0.0f, 0.0f};
    }
    const GUIClipRecord parent = m_Stack.back();
    const Rectf& bounds = parent.physicalRect;
    // Example: in a parent at x 50 with no scroll, a clip with x -20 and width 100 has left 30 and
    // right 130. It is cut to start at 50, its scroll becomes 30 - 50 = -20 and its width 80.
    const float left = screenRect.x + bounds.x + parent.scrollOffset.x;
    const float top = screenRect.y + bounds.y + parent.scrollOffset.y;
    const float right = left + screenRect.width;
    const float bottom = top + screenRect.height;
    const float x = std::max(left, bounds.x);
    const float y = std::max(top, bounds.y);
    // What is cut away on the left or top moves into the scroll offset: the content stays put.
    Vector2f scroll = scrollOffset;
    if (left < bounds.x)
        scroll.x += left - bounds.x;
    if (top < bounds.y)
        scroll.y += top - bounds.y;
    const float clippedRight = std::min(right, bounds.x + bounds.width);
    const float clippedBottom = std::min(bottom, bounds.y + bounds.height);

    GUIClipRecord record;
    // A clip wholly outside its parent gets size 0, not a negative one: with the parent ending at
    // 100 and the clip running from 150 to 170, max(100, 150) - 150 is 0.
    record.physicalRect = Rectf{x, y, std::max(clippedRight, x) - x, std::max(clippedBottom, y) - y};
    record.screenRect = screenRect;
    record.scrollOffset = scroll;
    record.globalScrollOffset =
        Vector2f{scroll.x + parent.globalScrollOffset.x, scroll.y + parent.globalScrollOffset.y};
    // With a reset, drawing starts over at the target's corner: a clip at x 300 without scroll or
    // offset gets 300 here, and ApplyProjection's 300 - 300 places it at 0. Otherwise the offsets
    // of the enclosing clips add up.
    record.renderOffset = resetOffset ? Vector2f{scroll.x + x + renderOffset.x, scroll.y + y + renderOffset.y}
                                      : Vector2f{parent.renderOffset.x + renderOffset.x,
                                                 parent.renderOffset.y + renderOffset.y};
    m_Stack.push_back(record);
    Apply(event);
}

void GUIClipState::Pop(InputEvent& event)
{
    // The root is refused too. Only End takes it off, so between Begin and End there is always a
    // clip to apply.
    if (m_Stack.size() <= 1)
    {
        gui_clip_state::LogClipError("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    // The elimination takes a matrix of NaN or infinities for invertible; its inverse is not.
    if (!matrix.InvertFull(inverse) || !IsFinite(matrix) || !IsFinite(inverse))
    {
        gui_clip_state::LogClipError("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                                     "invertible. Did you scale by 0 on Z-axis?");
        return;
    }
    // The matrix and its inverse are replaced together, and only after all checks have passed.
    // Drawing uses one and the mouse the other, so a mismatch would put clicks beside what is
    // shown.
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event);
}

Vector2f GUIClipState::Unclip(Vector2f point) const
{
    // Outside an OnGUI call there is no clip to take the point out of: the origin, as Clip gives.
    if (m_Stack.empty())
        return Vector2f{0.0f, 0.0f};
    const GUIClipRecord& top = m_Stack.back();
    const Vector2f transformed = gui_clip_state::TransformPoint(m_Matrix, point);
    return Vector2f{transformed.x + top.scrollOffset.x + top.physicalRect.x,
                    transformed.y + top.scrollOffset.y + top.physicalRect.y};
}

Vector2f GUIClipState::Clip(Vector2f point) const
{
    if (m_Stack.empty())
        return Vector2f{0.0f, 0.0f};
    const GUIClipRecord& top = m_Stack.back();
    const Vector2f transformed = gui_clip_state::TransformPoint(m_InverseMatrix, point);
    // With an identity matrix, a clip at x 50 with scroll -20 turns the absolute 60 into 60 + 20 -
    // 50 = 30, and Unclip turns 30 back into 60.
    return Vector2f{transformed.x - top.scrollOffset.x - top.physicalRect.x,
                    transformed.y - top.scrollOffset.y - top.physicalRect.y};
}

void GUIClipState::ApplyMouse(InputEvent& event)
{
    const GUIClipRecord& top = m_Stack.back();
    event.mousePosition = Clip(m_AbsoluteMouse);
    // The test uses the point after the inverse matrix but before scroll and corner are taken off,
    // because physicalRect is in that space. Inside is stored as -1, so test for non-zero.
    m_MouseInside =
        gui_clip_state::Contains(top.physicalRect, gui_clip_state::TransformPoint(m_InverseMatrix, m_AbsoluteMouse))
            ? -1
            : 0;
    // A scroll wheel's delta is the wheel's amount, not the mouse's movement.
    if (event.type != InputEvent::kScrollWheel)
    {
        // Converting both positions and subtracting makes the delta follow the matrix: at a scale
        // of 2, a move of 10 pixels is a delta of 5. The clip's offsets cancel out.
        const Vector2f now = Clip(m_AbsoluteMouse);
        const Vector2f before = Clip(m_PreviousAbsoluteMouse);
        event.delta = Vector2f{now.x - before.x, now.y - before.y};
    }
}

void GUIClipState::Apply(InputEvent& event)
{
    // ApplyMouse and the lines below read the top of the stack without a test of their own.
    if (m_Stack.empty())
        return;
    ApplyMouse(event);
    const GUIClipRecord& top = m_Stack.back();
    // The visible part in the clip's own coordinates: a scroll of -20 and a width of 80 make x run
    // from 20 to 100. It must be set before ApplyProjection, which passes it to the clip texture.
    m_VisibleRect = Rectf{-top.scrollOffset.x, -top.scrollOffset.y, top.physicalRect.width, top.physicalRect.height};
    if (event.type == InputEvent::kRepaint)
        ApplyProjection(top);
}

void GUIClipState::ApplyProjection(const GUIClipRecord& top)
{
    using gui_clip_state::RoundHalfUp;
    using gui_clip_state::TransformPoint;
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    float targetWidth = 0.0f;
    float targetHeight = 0.0f;
    if (RenderTexture* target = RenderTexture::GetActive())
    {
        targetWidth = static_cast<float>(target->GetDataWidth());
        targetHeight = static_cast<float>(target->GetDataHeight());
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        targetWidth = static_cast<float>(screen->GetWidth());
        targetHeight = static_cast<float>(screen->GetHeight());
    }
    const Vector2f origin{RoundHalfUp(top.physicalRect.x - top.renderOffset.x),
                          RoundHalfUp(top.physicalRect.y - top.renderOffset.y)};
    const float width = std::max(0.0f, RoundHalfUp(top.physicalRect.width));
    const float height = std::max(0.0f, RoundHalfUp(top.physicalRect.height));
    SetViewportFromRect(Rectf{0.0f, 0.0f, targetWidth, targetHeight});
    // A target size of 0, as when there is neither a render texture nor a screen, gives a scale of
    // 0 in place of a division by zero.
    const Vector3f scale(targetWidth != 0.0f ? width / targetWidth : 0.0f,
                         targetHeight != 0.0f ? height / targetHeight : 0.0f, 1.0f);
    const Vector2f shifted = TransformPoint(m_Matrix, origin);
    Matrix4x4f place;
    place.SetTRS(Vector3f(shifted.x * scale.x, shifted.y * scale.y, 0.0f), Quaternionf::Identity(), scale);
    const Vector2f scrolled = TransformPoint(m_Matrix, Vector2f{-top.scrollOffset.x, -top.scrollOffset.y});
    const Vector2f corner{scrolled.x * scale.x, scrolled.y * scale.y};
    Matrix4x4f projection;
    // The clip's width cancels against the scale. On an 800 wide target with an identity matrix, a
    // clip at 50 of width 200 has scale 0.25: point 10 becomes (10 + 50) * 0.25 = 15, and 15 / 200
    // of 800 is pixel 60. Bottom is given as the larger y, so y grows downwards.
    projection.SetOrtho(corner.x, corner.x + RoundHalfUp(top.physicalRect.width),
                        corner.y + RoundHalfUp(top.physicalRect.height), corner.y, -1.0f, 100.0f);
    Matrix4x4f placed;
    MultiplyMatrices4x4(place, m_Matrix, placed);
    projection.MultiplyAssign(placed);
    ApplyHalfTexelOffset(device, true, projection);
    device.SetProjectionMatrix(projection.GetPtr());
    Matrix4x4f identity;
    identity.SetIdentity();
    // The whole placement is in the projection, so a view matrix left over from other drawing
    // would move the GUI.
    device.SetViewMatrix(identity.GetPtr());
    SetGUIClipTextureRect(m_VisibleRect);
}

void SetGUIClipTextureRect(const Rectf& rect)
{
    if (!IsGfxDeviceCreated())
        return;
    const int index = gui_clip_state::GUIClipTextureMatrixIndex();
    if (index < 0)
        return;
    const float infinity = std::numeric_limits<float>::infinity();
    // Maps the rectangle onto the texture's inner texels. With x 20 and width 80, point 20 lands
    // on 0.0625 and point 100 on 0.9375; beyond them lies the border that GetGUIClipTexture fills
    // with 0.
    const float scaleX = rect.width > 0.0f ? 0.875f / rect.width : infinity;
    const float scaleY = rect.height > 0.0f ? 0.875f / rect.height : infinity;
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Get(0, 0) = scaleX;
    matrix.Get(1, 1) = scaleY;
    matrix.Get(2, 2) = 0.0f;
    matrix.Get(0, 3) = 0.0625f - rect.x * scaleX;
    matrix.Get(1, 3) = 0.0625f - rect.y * scaleY;
    matrix.Get(2, 3) = 1.0f;
    float* target = GetGfxDevice().GetBuiltinParamValues().GetMatrix(index);
    std::copy(matrix.GetPtr(), matrix.GetPtr() + 16, target);
}

Texture2D* GetGUIClipTexture()
{
    using namespace gui_clip_state;
    if (Texture2D* texture = gClipTexture.Get())
        return texture;
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    texture->Reset();
    texture->AwakeFromLoad(kAwakeDefault);
    texture->SetHideFlags(kClipTextureHideFlags);
    if (!texture->InitTexture(kClipTextureSide, kClipTextureSide, kTexFormatAlpha8, 0))
    {
        // The half-made texture is destroyed and gClipTexture is left unset, so the next call
        // tries again. Callers must be ready for null.
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetFilterMode(0);
    texture->SetWrapMode(1);
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kClipTextureSide; ++y)
        for (int x = 0; x < kClipTextureSide; ++x)
        {
            const bool border = x == 0 || y == 0 || x == kClipTextureSide - 1 || y == kClipTextureSide - 1;
            // The index assumes one byte per pixel, as in the alpha-only format chosen above. The
            // outer ring is 0 and the 14 by 14 texels inside are 255.
            pixels[y * kClipTextureSide + x] = border ? 0 : 255;
        }
    // The bytes were written to the texture's own image data, so this has to come after the loop
    // for the device to receive them.
    texture->Apply(false, false);
    gClipTexture = PPtr<Texture2D>(texture);
    const FastPropertyName property("_GUIClipTexture");
    // Bound once, when the texture is made. If it is destroyed and made again, this line replaces
    // the old binding.
    ShaderLab::GetGlobalPropertySheet().SetTexture(property.index, texture);
    return texture;
}
