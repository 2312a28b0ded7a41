// GUIStyle: the engine value behind a script GUIStyle (name, eight states, four edge
// offsets, font and text settings), with its serialized layout "GUIStyle". The value and its
// transfers live here; its drawing and measuring, which need the GUI's clip stack, the text
// layout and the device, are defined with the GUI in Runtime/imgui/gui/GUIStyleDraw.cpp.
// Uses RectOffset, PPtr and SerializeTraits.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/imgui/RectOffset.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferFlags.h"

class Texture2D;
class Font;
class TextMeshGenerator;
struct GUIContent;
struct Rectf;

// One of the eight looks of a style: a background texture and a text colour.
struct GUIStyleState
{
    PPtr<Texture2D> m_Background;
    ColorRGBAf m_TextColor{0.0f, 0.0f, 0.0f, 1.0f};

    DECLARE_SERIALIZE(GUIStyleState)
};

// The texture is named explicitly: the texture class lives with the graphics module, and a
// style needs only its reference.
template <class TransferFunction>
void GUIStyleState::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(m_Background, "m_Background", "PPtr<Texture2D>");
    TRANSFER(m_TextColor);
}

constexpr int kGUIStyleStateCount = 8;
constexpr int kGUIStyleOffsetCount = 4;

class GUIStyle
{
public:
    std::string m_Name;
    // Normal, hover, active, focused, then the same four for controls that are on.
    GUIStyleState m_Normal;
    GUIStyleState m_Hover;
    GUIStyleState m_Active;
    GUIStyleState m_Focused;
    GUIStyleState m_OnNormal;
    GUIStyleState m_OnHover;
    GUIStyleState m_OnActive;
    GUIStyleState m_OnFocused;
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    // Null means the default GUI font.
    PPtr<Font> m_Font;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    // TextAnchor: 0 upper left ... 8 lower right, row by row.
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    Vector2f m_ContentOffset;
    // Run-time only: never serialized.
    Vector2f m_ClipOffset;
    // 0 means none.
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    // State i in the order above.
    GUIStyleState& GetState(int index);
    // Offset i: 0 border, 1 margin, 2 padding, 3 overflow.
    RectOffset& GetOffset(int index);

    // Drawing, on repaint, in the coordinates of the innermost clip: the state's background,
    // then the content's image and text placed by the image position and alignment.
    void Draw(const Rectf& position, GUIContent& content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    // Draw with hover, active and focus from the hot, keyboard and mouse state of a control.
    void DrawForControl(const Rectf& position, GUIContent& content, int32_t controlId, bool on);
    // Measuring: the content's size with the padding (or the fixed sizes), its height at a
    // width, and its narrowest and widest widths.
    Vector2f CalcSize(GUIContent& content);
    float CalcHeight(GUIContent& content, float width);
    void CalcMinMaxWidth(GUIContent& content, float& minWidth, float& maxWidth);
    float GetLineHeight();
    Vector2f GetCursorVaderPosition(const Rectf& position, GUIContent& content, int32_t index);
    // m_Font, else the default GUI font, else the built-in "Arial.ttf"; null (said once a call)
    // when none loads.
    Font* GetCurrentFont();
    // The cached generator of the content's text in the padded rectangle, with the colour
    // given; null without text or font.
    TextMeshGenerator* GetTextGenerator(const Rectf& rect, GUIContent& content, ColorRGBA32 color);
    TextMeshGenerator* GetTextGeneratorForMeasure(const Rectf& rect, GUIContent& content);
    // The default GUI font: the font given, or with none the built-in "Arial.ttf".
    static void SetDefaultFont(Font* font);

    DECLARE_SERIALIZE(GUIStyle)
};

// Field order is the data layout; the two bool pairs share one alignment each, and the name
// is aligned twice (once by the string itself).
template <class TransferFunction>
void GUIStyle::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    transfer.Align();
    TRANSFER(m_Normal);
    TRANSFER(m_Hover);
    TRANSFER(m_Active);
    TRANSFER(m_Focused);
    TRANSFER(m_OnNormal);
    TRANSFER(m_OnHover);
    TRANSFER(m_OnActive);
    TRANSFER(m_OnFocused);
    TRANSFER(m_Border);
    TRANSFER(m_Margin);
    TRANSFER(m_Padding);
    TRANSFER(m_Overflow);
    transfer.TransferWithTypeString(m_Font, "m_Font", "PPtr<Font>");
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_Alignment);
    TRANSFER(m_WordWrap);
    TRANSFER(m_RichText);
    transfer.Align();
    TRANSFER(m_TextClipping);
    TRANSFER(m_ImagePosition);
    TRANSFER(m_ContentOffset);
    TRANSFER(m_FixedWidth);
    TRANSFER(m_FixedHeight);
    TRANSFER(m_StretchWidth);
    TRANSFER(m_StretchHeight);
    transfer.Align();
}
