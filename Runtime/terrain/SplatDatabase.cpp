/*
 * Loads a terrain's splat layers and alphamap references, fills in what a load left incomplete,
 * and blends the layers into the base map texture. Reading brings both resolutions into range;
 * AwakeFromLoad then creates absent alphamaps and sets the dirty flag. A blend prepares one
 * sampler per layer, asks GetAlphamaps for the interleaved weights, then walks the base map row by
 * row in fixed point. GetAlphamaps may change m_AlphamapResolution, so the blend reads that field
 * only after the call. Uploading is a separate last step.
 */
#include "Runtime/terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/core/logging/Log.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainReferences.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace
{
constexpr uint32_t kOneTexel = 65536; // 16.16 fixed point

// One layer's point sampler over the mip level about as dense as the base map.
struct SplatSampler
{
    std::vector<uint32_t> texels; // RGBA bytes as little-endian words
    uint32_t width = 1;
    // Size in 16.16 less one: 16 texels give 0x000FFFFF. Masking a position with it wraps a
    // power-of-two texture, which makes the tiling. The zeros here keep a layer without a texture
    // on texel 0.
    uint32_t maskX = 0, maskZ = 0;
    uint32_t stepX = 0, stepZ = 0;
    uint32_t startX = 0;
    uint32_t rowPosition = 0;
};

// Resolutions from data outside what a texture can be are brought into range.
int CheckedResolution(int resolution, const char* what, const TerrainData* owner)
{
    if (resolution >= 1 && resolution <= kMaxTexture2DSize)
        return resolution;
    const int used = std::clamp(resolution, 1, kMaxTexture2DSize);
    LogError(FormatString("Terrain data '%s' stores the %s resolution %d; %d is used.",
                          owner != nullptr ? owner->GetName() : "", what, resolution, used),
             owner != nullptr ? owner->GetInstanceID() : 0);
    return used;
}
}

template <class TransferFunction>
void SplatPrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(normalMap);
    TRANSFER(tileSize);
    TRANSFER(tileOffset);
}

template <class TransferFunction>
void SplatDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Splats);
    TRANSFER(m_AlphaTextures);
    TRANSFER(m_AlphamapResolution);
    TRANSFER(m_BaseMapResolution);
    if constexpr (TransferFunction::IsReading())
    {
        m_AlphamapResolution = CheckedResolution(m_AlphamapResolution, "alphamap", m_Owner);
        m_BaseMapResolution = CheckedResolution(m_BaseMapResolution, "base map", m_Owner);
    }
}

template void SplatPrototype::Transfer(BinaryWriteTransfer&);
template void SplatPrototype::Transfer(BinaryReadTransfer&);
template void SplatPrototype::Transfer(RemapPPtrTransfer&);
template void SplatPrototype::Transfer(TypeTreeTransfer&);
template void SplatDatabase::Transfer(BinaryWriteTransfer&);
template void SplatDatabase::Transfer(BinaryReadTransfer&);
template void SplatDatabase::Transfer(RemapPPtrTransfer&);
template void SplatDatabase::Transfer(TypeTreeTransfer&);

SplatDatabase::SplatDatabase(TerrainData* owner) : m_Owner(owner) {}

SplatDatabase::~SplatDatabase()
{
    DestroySingleObject(m_BaseMap);
}

int SplatDatabase::GetOwnerInstanceID() const
{
    return m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
}

Texture2D* SplatDatabase::GetAlphaTexture(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_AlphaTextures.size())
        return nullptr;
    return ResolveTerrainReference(m_AlphaTextures[static_cast<size_t>(index)]);
}

void SplatDatabase::AwakeFromLoad(int mode)
{
    if ((mode & 2) != 0)
        return;
    // Four layers share an alphamap, rounded up: 5 layers need (5 + 3) / 4 = 2 maps, and no layers
    // need none.
    const size_t needed = (m_Splats.size() + 3) / 4;
    // Entries the data lacks are added; a terrain without alphamaps shows layer 0 everywhere.
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed);
    for (size_t i = 0; i < needed; ++i)
    {
        if (InstanceIDToObject(m_AlphaTextures[i].GetInstanceID()) != nullptr)
            continue;
        const ColorRGBAf color = i == 0 ? ColorRGBAf{1.0f, 0.0f, 0.0f, 0.0f} : ColorRGBAf{};
        Texture2D* texture = CreateAlphamapTexture(color);
        // A failed creation is stored as id 0; GetAlphamaps then reports the entry and leaves its
        // layers at weight 0.
        m_AlphaTextures[i] = PPtr<Texture2D>(texture != nullptr ? texture->GetInstanceID() : 0);
    }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::CreateAlphamapTexture(const ColorRGBAf& color)
{
    Texture2D* texture = CreateObjectOfType<Texture2D>(kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeFromLoad(kAwakeDefault);
    texture->Resize(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
    texture->SetWrapMode(kTexWrapClamp);
    FillTextureWithColor(*texture, color);
    texture->SetName(FormatString("SplatAlpha %u", static_cast<unsigned>(m_AlphaTextures.size())).c_str());
    return texture;
}

void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color)
{
    ImageView view;
    if (!texture.GetWritableImageView(view, 0, 0) || texture.GetTextureFormat() != kTexFormatARGB32)
    {
        LogError("Unable to retrieve image reference");
        return;
    }
    // A NaN fails the comparison and becomes 0 like a negative channel. Adding 0.5 rounds, so 0.5
    // gives 127.5 + 0.5 = 128.
    const auto byte = [](float channel) {
        return static_cast<uint8_t>((channel > 0.0f ? std::min(channel, 1.0f) : 0.0f) * 255.0f + 0.5f);
    };
    // ARGB32 keeps a, r, g, b in memory order.
    const uint8_t texel[4] = {byte(color.a), byte(color.r), byte(color.g), byte(color.b)};
    for (int y = 0; y < view.GetHeight(); ++y)
    {
        uint8_t* row = view.GetData() + static_cast<size_t>(y) * static_cast<size_t>(view.GetRowBytes());
        for (int x = 0; x < view.GetWidth(); ++x)
            std::memcpy(row + x * 4, texel, 4);
    }
    texture.ApplyRebuildingMipmaps();
}

// Goes over the alphamaps twice: first to settle the resolution and report mismatches, then to
// decode each map and spread its channels. Layer s at texel t lands at t * layers + s, so with 6
// layers texel 2 begins at byte 12.
void SplatDatabase::GetAlphamaps(std::vector<uint8_t>& weights)
{
    const int owner = GetOwnerInstanceID();
    // Map 0 must come first because it can set the resolution the others are compared with: a
    // setting of 512 and a map 0 of 256 give 256, after which a 256 map 1 passes.
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        const Texture2D* texture = ResolveTerrainReference(m_AlphaTextures[i]);
        const int index = static_cast<int>(i);
        if (texture == nullptr)
            LogError(FormatString("splatdatabase alphamap %d is null", index), owner);
        else if (texture->GetDataWidth() != m_AlphamapResolution && i > 0)
            LogError(FormatString("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.",
                                  index),
                     owner);
        else if (texture->GetDataWidth() != m_AlphamapResolution && texture->GetDataWidth() >= 1)
        {
            // A first alphamap without texels (width 0) cannot give the resolution: it would
            // leave no weights for the blend to read. It is refused as invalid below instead.
            LogWarning(FormatString("splatdatabase alphamap %d texture size doesn't match alphamap resolution "
                                    "setting: please resave the terrain asset.",
                                    index),
                       owner);
            m_AlphamapResolution = texture->GetDataWidth();
        }
    }

    const size_t layers = m_Splats.size();
    const size_t resolution = static_cast<size_t>(std::max(m_AlphamapResolution, 0));
    const size_t texelCount = resolution * resolution;
    weights.assign(layers * texelCount, 0);
    std::vector<uint8_t> texels;
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        const Texture2D* texture = ResolveTerrainReference(m_AlphaTextures[i]);
        // Cleared for every map so that a refused one yields weights of 0 and not its
        // predecessor's.
        texels.assign(texelCount * 4, 0);
        if (texture != nullptr && static_cast<size_t>(texture->GetDataWidth()) == resolution &&
            static_cast<size_t>(texture->GetDataHeight()) == resolution)
            texture->DecodeMipToRGBA32(0, texels.data());
        else
            LogError(FormatString("splatdatabase alphamap %d is invalid", static_cast<int>(i)), GetOwnerInstanceID());
        // A map past the last layer is still checked above but gives no weights. Leaving here also
        // keeps the unsigned subtraction below from wrapping.
        if (layers <= 4 * i)
            continue;
        const size_t channels = std::min<size_t>(layers - 4 * i, 4);
        for (size_t t = 0; t < texelCount; ++t)
            std::memcpy(&weights[t * layers + 4 * i], &texels[t * 4], channels);
    }
}

// Each early return leaves the dirty flag as it was, so a dirty base map that could not be made is
// tried again by the next RecalculateBasemapIfDirty.
void SplatDatabase::RecalculateBasemap(bool upload)
{
    const int resolution = m_BaseMapResolution;
    if (resolution < 1)
        return;
    if (m_BaseMap == nullptr)
    {
        // The absent instance id later tells UploadBasemap that the setup of this object is still
        // to be finished.
        m_BaseMap = MakeObjectWithoutInstanceID<Texture2D>(kMemTexture);
        if (m_BaseMap == nullptr)
            return;
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(resolution, resolution, kTexFormatRGBA32, kTextureInitMipMap, 1);
    }
    else if (m_BaseMap->GetDataWidth() != resolution || m_BaseMap->GetDataHeight() != resolution ||
             m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
    {
        m_BaseMap->Resize(resolution, resolution, kTexFormatRGBA32, true);
    }
    uint8_t* target = m_BaseMap->GetRawImageData();
    if (target == nullptr || m_BaseMap->GetDataWidth() != resolution)
        return;

    const Vector3f size = m_Owner != nullptr ? m_Owner->GetHeightmap().GetSize() : Vector3f(0.0f, 0.0f, 0.0f);
    const float sizeX = size.x;
    const float sizeZ = size.z;
    const float baseResolution = static_cast<float>(resolution);
    const int owner = GetOwnerInstanceID();
    std::vector<SplatSampler> samplers(m_Splats.size());
    int colorSpace = 0;
    for (size_t s = 0; s < m_Splats.size(); ++s)
    {
        const SplatPrototype& splat = m_Splats[s];
        SplatSampler& sampler = samplers[s];
        const Texture2D* texture = ResolveTerrainReference(splat.texture);
        if (texture == nullptr)
        {
            LogError(FormatString("Terrain splat %d is null.", static_cast<int>(s)), owner);
            // One white texel stands in; with step and mask at 0 each lookup hits it, so the layer
            // shows as white at its weight.
            sampler.texels.assign(1, 0xFFFFFFFFu);
            continue;
        }
        if (texture->GetColorSpace() != 0)
            colorSpace = 1;
        const int64_t width = texture->GetDataWidth();
        const int64_t height = texture->GetDataHeight();
        const float repeatsX = sizeX / splat.tileSize.x;
        const float repeatsZ = sizeZ / splat.tileSize.y;
        // Base map texels per repetition: 1000 units at tile size 10 repeat 100 times, and 1024 /
        // 100 is about 10. The lower bound of 1 keeps the density from dividing by zero when a
        // tile is smaller than a base map texel.
        const int64_t perRepeatX = std::max(1, SaturatingInt32(baseResolution / repeatsX));
        const int64_t perRepeatZ = std::max(1, SaturatingInt32(baseResolution / repeatsZ));
        // Source texels per base map texel. A 512 x 512 texture over 10 x 10 gives 2621; half its
        // log2 is 5.68, so mip 5 with 16 x 16 texels is used. A density of 0 means the texture is
        // coarser than the base map: mip 0 serves, and log2 of 0 is avoided.
        const int64_t density = (width * height) / (perRepeatX * perRepeatZ);
        int mip = density > 0 ? static_cast<int>(0.5f * std::log2(static_cast<float>(density))) : 0;
        mip = std::clamp(mip, 0, texture->CountDataMipmaps() - 1);
        // With a minimum of 4, a mip 2 texels wide gets a buffer 4 wide.
        const int minimum = std::max(GetMinimumMipSizeForFormat(texture->GetTextureFormat()), 1);
        const uint32_t mipWidth = static_cast<uint32_t>(std::max<int64_t>(width >> mip, minimum));
        const uint32_t mipHeight = static_cast<uint32_t>(std::max<int64_t>(height >> mip, minimum));
        std::vector<uint8_t> bytes(static_cast<size_t>(mipWidth) * mipHeight * 4, 0);
        if (!texture->DecodeMipToRGBA32(mip, bytes.data()))
        {
            std::fill(bytes.begin(), bytes.end(), 0);
            LogError("Failed to get pixels of splat texture", owner);
        }
        sampler.texels.resize(static_cast<size_t>(mipWidth) * mipHeight);
        std::memcpy(sampler.texels.data(), bytes.data(), bytes.size());
        sampler.width = mipWidth;
        sampler.maskX = mipWidth * kOneTexel - 1;
        sampler.maskZ = mipHeight * kOneTexel - 1;
        const float mipX = static_cast<float>(mipWidth);
        const float mipZ = static_cast<float>(mipHeight);
        // Mip texels advanced per base map texel: 100 repeats x 16 / 1024 = 1.5625, stored as
        // 102400. A negative tile size gives a negative step, which works as an unsigned value
        // because additions wrap modulo 2^32 before the mask is applied.
        sampler.stepX = static_cast<uint32_t>(SaturatingInt32(repeatsX * mipX / baseResolution * 65536.0f));
        sampler.stepZ = static_cast<uint32_t>(SaturatingInt32(repeatsZ * mipZ / baseResolution * 65536.0f));
        // The terrain size cancels out: an offset of 5 with tile size 10 is half a repetition, or
        // 8 of 16 texels, stored as 524288.
        const auto offsetX = static_cast<uint32_t>(SaturatingInt32(repeatsX * (splat.tileOffset.x / sizeX) * mipX * 65536.0f));
        const auto offsetZ = static_cast<uint32_t>(SaturatingInt32(repeatsZ * (splat.tileOffset.y / sizeZ) * mipZ * 65536.0f));
        // Half a step moves the sample to the middle of the base map texel: 524288 + 51200 =
        // 575488, which is texel 8. The halving is signed so that a negative step moves backwards.
        sampler.startX = (offsetX + static_cast<uint32_t>(static_cast<int32_t>(sampler.stepX) / 2)) & sampler.maskX;
        sampler.rowPosition = (offsetZ + static_cast<uint32_t>(static_cast<int32_t>(sampler.stepZ) / 2)) & sampler.maskZ;
    }
    m_BaseMap->SetColorSpaceNoApply(colorSpace);

    std::vector<uint8_t> weights;
    GetAlphamaps(weights);
    const size_t layers = m_Splats.size();
    const uint64_t alphamapResolution = static_cast<uint64_t>(std::max(m_AlphamapResolution, 0));
    // Rounded down, so the last row and column stay inside the alphamap. A 512 alphamap under a
    // 1024 base map steps by 32768, half a texel, and each weight serves 2 x 2 base map texels.
    const uint64_t alphaStep = (alphamapResolution * kOneTexel) / static_cast<uint64_t>(resolution);
    const size_t rowBytes = static_cast<size_t>(resolution) * 4;
    if (layers == 0)
    {
        std::memset(target, 255, rowBytes * static_cast<size_t>(resolution));
    }
    else
    {
        std::vector<uint32_t> columns(layers);
        std::vector<const uint32_t*> rows(layers);
        uint64_t alphaRow = 0;
        for (int y = 0; y < resolution; ++y, alphaRow += alphaStep)
        {
            for (size_t s = 0; s < layers; ++s)
            {
                columns[s] = samplers[s].startX;
                rows[s] = samplers[s].texels.data() + (samplers[s].rowPosition >> 16) * samplers[s].width;
            }
            const uint8_t* weightRow = weights.data() + (alphaRow >> 16) * alphamapResolution * layers;
            uint8_t* out = target + static_cast<size_t>(y) * rowBytes;
            uint64_t alphaColumn = 0;
            for (int x = 0; x < resolution; ++x, alphaColumn += alphaStep)
            {
                const uint8_t* texelWeights = weightRow + (alphaColumn >> 16) * layers;
                // Weights act as weight / 256, so white at weight 255 gives 65025 >> 8 = 254. The
                // channels share one word without carrying into each other as long as a texel's
                // weights sum to 255 or less.
                uint32_t sum = 0;
                for (size_t s = 0; s < layers; ++s)
                {
                    const uint32_t texel = rows[s][columns[s] >> 16];
                    // Green 200 at weight 128 gives 25600, or 0x6400, whose high byte 100 already
                    // sits in green's place; red and blue need the shift down by 8 first.
                    const uint32_t weight = texelWeights[s];
                    // Red and blue scaled together, green alone; alpha contributes nothing.
                    sum += ((((texel & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu) |
                           ((((texel >> 8) & 0x00FF00FFu) * weight) & 0x0000FF00u);
                    columns[s] = (columns[s] + samplers[s].stepX) & samplers[s].maskX;
                }
                std::memcpy(out + x * 4, &sum, 4);
            }
            for (SplatSampler& sampler : samplers)
                sampler.rowPosition = (sampler.rowPosition + sampler.stepZ) & sampler.maskZ;
        }
    }
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    // Cleared without an upload too, so a caller that passed false must call UploadBasemap itself;
    // RecalculateBasemapIfDirty will not do it.
    m_BaseMapDirty = false;
}

bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap()
{
    if (m_BaseMap == nullptr)
        return;
    // Runs once per base map; later uploads keep the id, flags and wrap mode.
    if (m_BaseMap->GetInstanceID() == 0)
    {
        Object::AllocateAndAssignInstanceID(m_BaseMap);
        m_BaseMap->SetHideFlags(13);
        m_BaseMap->SetWrapMode(kTexWrapClamp);
    }
    m_BaseMap->AwakeFromLoad(kAwakeDefault);
}
