// SplatDatabase: how a terrain's surface is textured. Each splat layer is a tiling texture
// with an optional normal map; its weight at each place is one channel of an alphamap
// texture (layer s: channel s mod 4 of alphamap s div 4). Far from the camera the terrain is
// drawn with the base map, which this blends on the CPU from the layers' texels and weights,
// in 16.16 fixed point, possibly on the loading thread (no device then). Uses the textures.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/textures/Texture2D.h"

class TerrainData;

struct SplatPrototype
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    // World size of one repetition along x and z, and the tiling's world offset.
    Vector2f tileSize = Vector2f{15.0f, 15.0f};
    Vector2f tileOffset = Vector2f{0.0f, 0.0f};

    DECLARE_SERIALIZE(SplatPrototype)
};

class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData* owner);
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    DECLARE_SERIALIZE(SplatDatabase)

    // Main thread, after a load: creates the alphamaps the layers lack (the first one showing
    // layer 0 everywhere) and marks the base map dirty; nothing for data read on the loading
    // thread (mode bit 2).
    void AwakeFromLoad(int mode);
    // Blends the base map; without upload it leaves the device alone (loading thread).
    void RecalculateBasemap(bool upload);
    // RecalculateBasemap(true) when dirty; true when it ran.
    bool RecalculateBasemapIfDirty();
    // Gives a base map made on the loading thread its instance id, then uploads it.
    void UploadBasemap();
    // The interleaved weights: n bytes per alphamap texel (row-major), layer by layer; layers
    // without an alphamap weigh 0.
    void GetAlphamaps(std::vector<uint8_t>& weights);
    // A new clamped ARGB32 alphamap of the alphamap resolution, filled with the colour and
    // uploaded; named after the current count of alphamap entries.
    Texture2D* CreateAlphamapTexture(const ColorRGBAf& color);
    // Entry i resolved (i below the entry count), or none.
    Texture2D* GetAlphaTexture(int index) const;
    Texture2D* GetBasemap() const { return m_BaseMap; }
    bool IsBasemapDirty() const { return m_BaseMapDirty; }
    void SetBasemapDirty() { m_BaseMapDirty = true; }

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    void SetAlphamapResolution(int resolution) { m_AlphamapResolution = resolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    void SetBaseMapResolution(int resolution) { m_BaseMapResolution = resolution; }

private:
    int GetOwnerInstanceID() const;

    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    Texture2D* m_BaseMap = nullptr;
    TerrainData* m_Owner;
    bool m_BaseMapDirty = true;
};

// Writes the colour (each channel clamped to 0..1, times 255, rounded) into every texel of the
// texture's first image, then rebuilds its mips and uploads it; "Unable to retrieve image
// reference" when it has no writable image.
void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color);
