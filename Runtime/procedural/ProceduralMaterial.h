// ProceduralMaterial (class 185): a material whose textures a generator makes at run time from
// a package and named inputs. It owns its inputs, references its output textures, decides when
// they must be generated and hands that work to the generation queue; linking is done by
// PackProceduralMaterials. Uses the material, the package and the queue.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/materials/Material.h"
#include "Runtime/procedural/ProceduralTypes.h"

class ProceduralPackage;
class Texture2D;
class Mutex;

struct ProceduralValue
{
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    DECLARE_SERIALIZE(ProceduralValue)
};

struct ProceduralEnumItem
{
    int32_t value = 0;
    std::string text;

    DECLARE_SERIALIZE(ProceduralEnumItem)
};

// Serialized as "Hash128": sixteen bytes named "bytes[0]" .. "bytes[15]".
struct ProceduralHash
{
    uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Input types.
constexpr int kProceduralInputEnumeration = 7;
constexpr int kProceduralInputTexture = 8;
// Kit types: 0-3 one to four floats, 4 an integer, 5 an image, 8-10 two to four integers.
constexpr int kProceduralKitTypeImage = 5;

struct ProceduralInput
{
    std::string name;
    std::string label;
    std::string group;
    int32_t type = 0;
    ProceduralValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    std::vector<std::string> componentLabels;
    float minimum = 0;
    float maximum = 0;
    float step = 0;
    uint32_t flags = 0;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<ProceduralEnumItem> enumValues;
    // Run time only: the identifier after linking.
    uint32_t linkedIdentifier = 0;

    DECLARE_SERIALIZE(ProceduralInput)
};

// Numeric components of a kit type (0 for images and the types without components).
int ProceduralComponentCount(int internalType);
bool IsProceduralIntegerType(int internalType);

// The image of an image input, resolved; the generation owns its buffers.
struct ProceduralImageInput
{
    Texture2D* texture = nullptr;
};

class ProceduralMaterial : public Darev::Material
{
    DECLARE_OBJECT_CLASS(ProceduralMaterial, Darev::Material, 185, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ProceduralMaterial(MemLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    static ProceduralMaterial* Create(AwakeFromLoadMode mode);
    static ProceduralMaterial* Clone(ProceduralMaterial& source);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    void ResolveReferences(bool threaded);
    void UpdateAlphaSourceUIDs();
    void RebuildTextures();
    void CloneTextures();
    void SetInputValue(const std::string& name, const ProceduralInputValue& value);
    void ApplyInputValue(const std::string& name, const ProceduralInputValue& value);
    void UpdateAnimation(float time);
    ProceduralKitHandle* GetKitHandle() const { return m_LinkedData != nullptr ? m_LinkedData->handle : nullptr; }
    ProceduralLinkedData* GetLinkedData() const { return m_LinkedData; }
    void SetLinkedData(ProceduralLinkedData* data) { m_LinkedData = data; }
    void ReleaseLinkedData();
    ProceduralInput* FindInput(const std::string& name);

    uint32_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    int GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior = behavior; }
    int GetLevelStamp() const { return m_LevelStamp; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    int GetWidthExponent() const { return m_Width; }
    int GetHeightExponent() const { return m_Height; }
    void SetSizeExponents(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    bool GetGenerateMipmaps() const { return m_GenerateMipmaps; }
    void SetGenerateMipmaps(bool generate) { m_GenerateMipmaps = generate; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int rate) { m_AnimationUpdateRate = rate; }
    ProceduralPackage* GetPackage() const { return m_Package; }
    void SetPackage(ProceduralPackage* package);
    std::vector<ProceduralInput>& GetInputs() { return m_Inputs; }
    const std::vector<ProceduralTexture*>& GetResolvedTextures() const { return m_ResolvedTextures; }
    const std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() const { return m_Textures; }
    void SetTextureReferences(std::vector<PPtr<ProceduralTexture>> textures) { m_Textures = std::move(textures); }

    // Guards SetInputValue and ApplyInputValue on every thread; always taken before any of the
    // queue's list mutexes.
    static Mutex& GetInputMutex();

private:
    PPtr<ProceduralPackage> m_ProceduralPackage;
    ProceduralPackage* m_Package = nullptr;
    ProceduralLinkedData* m_LinkedData = nullptr;
    std::string m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<ProceduralInput> m_Inputs;
    ProceduralHash m_Hash;
    std::vector<ProceduralImageInput> m_ImageInputs;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    uint32_t m_Flags = 0;
    int32_t m_LoadingBehavior = 1;
    int m_LevelStamp = 0;
};

// The texture-quality change and the device's reload of every texture: procedural outputs are
// generated again.
void ReloadProceduralTextures(bool unload, bool reload);
