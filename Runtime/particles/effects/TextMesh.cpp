/*
 * Builds a mesh from a string and gives it to the MeshRenderer on the same game object.
 * ApplyToMesh does the work: it asks for a generator with the current settings, works out scale
 * and offset, copies the generated mesh through that matrix into the component's own mesh and
 * hands over its id. SetText, SetColor, awake on an active game object and the font rebuild hook
 * all lead there. The mesh is created lazily by GetMesh and destroyed with the component, while
 * the built-in font's id is shared by all text meshes.
 */
#include "Runtime/particles/effects/TextMesh.h"

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/text/UTF16String.h"

namespace text_mesh
{
constexpr uint32_t kMeshHideFlags = 13;
constexpr ClassID kMeshRendererClassID = 23;

// The built-in font, found once and kept by id.
InstanceID gBuiltinFont = 0;

// The cast relies on the query matching the exact class id. Null means no game object or no such
// renderer, and callers then skip the hand-over.
MeshRenderer* MeshRendererOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr
               ? static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(kMeshRendererClassID))
               : nullptr;
}
}  // namespace text_mesh

Vector2f TextMeshOffset(const TextMeshGenerator& generator, int32_t alignment)
{
    const Rectf& block = generator.GetTextRect();
    Vector2f offset = generator.GetTextOffset(Rectf{0.0f, 0.0f, -block.width, 2.0f * block.height});
    // For a block 10 wide, alignment 1 adds 5 and alignment 2 adds 10; other values add nothing.
    if (alignment == 1)
        offset.x += block.width / 2.0f;
    else if (alignment == 2)
        offset.x += block.width;
    return offset;
}

TextMesh::TextMesh(MemLabel label, ObjectCreationMode mode) : Component(label, mode)
{
}

TextMesh::~TextMesh()
{
    // GetMesh created this mesh for the component alone, and the renderer was given just its id,
    // so it is destroyed here.
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

void TextMesh::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void TextMesh::InitializeClass()
{
    RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<TextMesh*>(receiver)->SetupMeshRenderer(); },
        kOnDidAddComponent.parameterType);
    FontRebuildListeners listeners;
    // The cast relies on the font code passing nothing but text meshes to this hook.
    listeners.applyTextMesh = [](Object& textMesh) { static_cast<TextMesh&>(textMesh).ApplyToMesh(); };
    SetFontRebuildListeners(listeners);
}

void TextMesh::CleanupClass()
{
    // Empty listeners replace the hook, so that a later font rebuild no longer calls into this
    // class; clearing the id makes the next GetFont look the font up again.
    SetFontRebuildListeners(FontRebuildListeners());
    text_mesh::gBuiltinFont = 0;
}

void TextMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
    {
        // Handing the mesh over first gives the renderer its mesh even when ApplyToMesh returns
        // early for want of a generator.
        SetupMeshRenderer();
        ApplyToMesh();
    }
}

void TextMesh::Reset()
{
    Component::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

void TextMesh::SetText(const std::string& text)
{
    // The public layout fields have no setter like this one: after changing m_CharacterSize, for
    // example, call ApplyToMesh, since setting the same text again rebuilds nothing.
    if (text == m_Text)
        return;
    m_Text = text;
    ApplyToMesh();
}

void TextMesh::SetColor(ColorRGBA32 color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    ApplyToMesh();
}

Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font.Get())
        return font;
    // An id is kept instead of a pointer, so a font that no longer exists fails to resolve and is
    // looked up again.
    if (Font* builtin = DereferencePPtr<Font>(text_mesh::gBuiltinFont))
        return builtin;
    BuiltinFontLookup lookup = GetBuiltinFontLookup();
    Font* builtin = lookup != nullptr ? lookup("Arial.ttf") : nullptr;
    // A failed lookup stores 0, so the next call tries again. The result can be null, and
    // ApplyToMesh allows for that.
    text_mesh::gBuiltinFont = builtin != nullptr ? builtin->GetInstanceID() : 0;
    return builtin;
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = CreateObjectOfType<Mesh>();
        m_Mesh->Reset();
        m_Mesh->AwakeFromLoad(kAwakeInstantiated);
        m_Mesh->SetHideFlags(text_mesh::kMeshHideFlags);
    }
    return m_Mesh;
}

void TextMesh::SetupMeshRenderer()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // GetMesh runs only when there is a renderer, so no mesh is created here without one.
    if (MeshRenderer* renderer = text_mesh::MeshRendererOf(*this))
        renderer->SetSharedMesh(GetMesh()->GetInstanceID());
}

void TextMesh::ApplyToMesh()
{
    Mesh* mesh = GetMesh();
    const UTF16String text(m_Text.c_str());
    TextMeshGenerator* generator = TextMeshGenerator::Get(text, GetFont(), m_Anchor, m_Alignment, m_RichText, false,
                                                          m_Color, m_FontSize, 0.0f, m_TabSize, m_LineSpacing,
                                                          m_FontStyle);
    // Without a generator the mesh keeps whatever it held before.
    if (generator == nullptr)
        return;
    const Vector2f offset = TextMeshOffset(*generator, m_Alignment);
    const Font* font = GetFont();
    const float k = (font != nullptr ? font->GetVaderScale() : 1.0f) * m_CharacterSize;
    // ((vx + x) k, (y - vy) k, vz k + offsetZ): the generator's y grows downwards.
    Matrix4x4f matrix;
    // The scale acts on a vertex before this translation, so the offset must be multiplied by k as
    // well. With k 0.1, offset (-20, 5) and a vertex at (10, 30), the result is (-1, -2.5).
    matrix.SetTranslate(Vector3f(offset.x * k, offset.y * k, m_OffsetZ));
    matrix.Scale(Vector3f(k, -k, k));
    if (const Mesh* source = generator->GetMesh())
    {
        // The transformed box stands in for a test of each vertex and is checked before anything
        // is copied into the mesh.
        const AABB bounds = TransformAABB(source->GetBounds(), matrix);
        if (IsFinite(bounds))
        {
            mesh->CopyTransformed(*source, matrix);
            mesh->SetBounds(bounds);
        }
        else
        {
            // A stored character size or z offset that is no number or infinite, or so large that
            // the text's box passes what a float holds, would give vertices and bounds that are
            // not numbers: the text shows nothing instead.
            LogError("A text mesh needs a finite character size and z offset.", GetInstanceID());
            mesh->Clear(false);
            mesh->SetBounds(AABB{});
        }
    }
    // Unlike SetupMeshRenderer, this does not ask whether the game object is active, so setting
    // text on an inactive one also updates its renderer.
    if (MeshRenderer* renderer = text_mesh::MeshRendererOf(*this))
        renderer->SetSharedMesh(mesh->GetInstanceID());
}

template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    // The generated mesh is not stored; awake builds it again from these fields.
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_Text);
    TRANSFER(m_OffsetZ);
    TRANSFER(m_CharacterSize);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_Anchor);
    TRANSFER(m_Alignment);
    TRANSFER(m_TabSize);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_RichText);
    // m_RichText is a bool, so the stream is padded before the next field.
    transfer.Align();
    TRANSFER(m_Font);
    TRANSFER(m_Color);
}

IMPLEMENT_OBJECT_SERIALIZE(TextMesh)
