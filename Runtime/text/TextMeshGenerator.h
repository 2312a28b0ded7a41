// TextMeshGenerator: a text laid out once (TextLayout) into a mesh of one quad per character,
// with its rectangle and the cursor position before every character, kept in a cache keyed by
// every input of the layout, so that the same text drawn every frame is laid out once. Nobody's
// generators go after 6 frames without a request or a draw; a rebuilt glyph texture flushes the
// cache. GUI styles, GUI texts and text meshes ask for generators and use them at once, never
// across frames. DrawMeshRaw draws a mesh through the device's dynamic vertex buffer. Uses the
// fonts, the meshes and the device.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/text/UTF16String.h"

class ChannelBindings;
class Font;
class Mesh;

class TextMeshGenerator
{
public:
    // The cached generator for these inputs, made and laid out on a miss. A null font means the
    // built-in "Arial.ttf"; without that too there is no generator (null). Alignment 3 takes
    // the anchor's column; anchor 9 matches a cached generator of any anchor and alignment.
    static TextMeshGenerator* Get(const UTF16String& text, Font* font, int32_t anchor, int32_t alignment,
                                  bool richText, bool vaderCorrect, ColorRGBA32 color, int32_t fontSize,
                                  float wordWrapWidth, float tabSize, float lineSpacing, int32_t fontStyle);
    // Once a frame: generators unused for 6 frames or more go.
    static void GarbageCollect();
    // Every generator goes: their texture coordinates or fonts are no longer valid.
    static void Flush();
    static size_t GetCacheSize();

    // Where the text (x = 0 at its anchor point, y = 0 at its top) goes inside a rectangle.
    Vector2f GetTextOffset(const Rectf& rect) const;
    // The cursor before character index (clamped to the text) inside the rectangle.
    Vector2f GetCursorPosition(const Rectf& rect, int32_t index) const;
    // Draws the mesh with the material pass set now and marks the generator used.
    void Render(const ChannelBindings& channels);

    const Rectf& GetTextRect() const { return m_TextRect; }
    Mesh* GetMesh() const;
    // The mesh holds at least one quad with indices.
    bool HasGeometry() const;
    int32_t GetAnchor() const { return m_Anchor; }
    int32_t GetAlignment() const { return m_Alignment; }
    int32_t GetLastUsedFrame() const { return m_LastUsedFrame; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }

    TextMeshGenerator(const TextMeshGenerator&) = delete;
    TextMeshGenerator& operator=(const TextMeshGenerator&) = delete;
    ~TextMeshGenerator();

private:
    TextMeshGenerator() = default;
    void Generate(Font& font);

    float m_WordWrapWidth = 0.0f;
    int32_t m_Anchor = 0;
    int32_t m_Alignment = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_RichText = false;
    InstanceID m_Font = 0;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_VaderCorrect = true;
    Rectf m_TextRect;
    UTF16String m_Text;
    PPtr<Mesh> m_Mesh;
    std::vector<Vector2f> m_CursorPositions;
    int32_t m_LastUsedFrame = 0;
};

// The vertices (channelMask, stride bytes each) and 16-bit triangle indices of the mesh, copied
// into the device's dynamic vertex buffer and drawn with the current material; nothing when
// the buffer grants no chunk.
void DrawMeshRaw(const Mesh& mesh, const ChannelBindings& channels, uint32_t channelMask, uint32_t stride);
