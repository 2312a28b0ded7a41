// TextMesh (class 102): text turned into a mesh of its own (laid out by the text module's cached
// generators, scaled by the font's vader scale and the character size, flipped upright and placed
// by the anchor and alignment) that the MeshRenderer on its game object draws. Rebuilt when the
// text or colour changes, at awake on an active game object and whenever the fonts rebuild their
// glyphs (the hook this class installs in the font code). Uses the text module, meshes and the
// mesh renderer.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class Font;
class Mesh;
class TextMeshGenerator;

class TextMesh : public Component
{
    DECLARE_OBJECT_CLASS(TextMesh, Component, 102, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    TextMesh(MemLabel label, ObjectCreationMode mode);
    ~TextMesh() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    const std::string& GetText() const { return m_Text; }
    // Rebuilds only when the text differs.
    void SetText(const std::string& text);
    ColorRGBA32 GetColor() const { return m_Color; }
    // Rebuilds only when a byte differs.
    void SetColor(ColorRGBA32 color);

    // m_Font when it resolves, else the built-in "Arial.ttf" (looked up once).
    Font* GetFont() const;
    // The text mesh's own mesh, made on first need.
    Mesh* GetMesh();
    // Hands the mesh to the MeshRenderer of an active game object.
    void SetupMeshRenderer();
    void ApplyToMesh();

    PPtr<Font> m_Font;
    float m_OffsetZ = 0.0f;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_RichText = true;

private:
    static void InitializeClass();
    static void CleanupClass();

    std::string m_Text;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    Mesh* m_Mesh = nullptr;
};

// Where generated text goes for an anchor and an alignment, in the generator's units: the anchor's
// column and row of the text block (w x h) and the alignment's shift.
Vector2f TextMeshOffset(const TextMeshGenerator& generator, int32_t alignment);
