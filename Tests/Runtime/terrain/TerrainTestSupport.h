// Shared by the terrain tests: terrain assets and textures made in a few lines, heights from a
// formula, and a fixture that destroys whatever a test made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/textures/Texture2D.h"

namespace terrain_test_support
{
// The samples of a map with these levels, raw height(x, y) at y + x * side.
inline std::vector<int16_t> Heights(int levels, const std::function<int(int, int)>& height)
{
    const int side = 16 * (1 << levels) + 1;
    std::vector<int16_t> heights(static_cast<size_t>(side) * side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            heights[static_cast<size_t>(y) + static_cast<size_t>(x) * side] = static_cast<int16_t>(height(x, y));
    return heights;
}

class TerrainTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Latest first: assets before the textures they name.
        for (auto id = m_Objects.rbegin(); id != m_Objects.rend(); ++id)
        {
            Object* object = FindObjectInMap(*id);
            if (object != nullptr && object->IsDerivedFromClass(GameObject::kClassID))
                DestroyObjectImmediate(object, true);
            else if (object != nullptr)
                DestroySingleObject(object);
        }
        m_Objects.clear();
    }

    TerrainData& MakeTerrainData(const char* name = "Terrain")
    {
        TerrainData* terrain = CreateObjectOfType<TerrainData>();
        terrain->SetName(name);
        m_Objects.push_back(terrain->GetInstanceID());
        return *terrain;
    }

    // An RGBA32 texture of one colour; with mips, the chain rebuilt from it.
    Texture2D& MakeTexture(int width, int height, ColorRGBA32 color, bool mipMap = false)
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>(kMemTexture);
        texture->Reset();
        texture->InitTexture(width, height, kTexFormatRGBA32, mipMap ? kTextureInitMipMap : 0);
        FillLevel(*texture, 0, color);
        texture->RebuildMipMap();
        m_Objects.push_back(texture->GetInstanceID());
        return *texture;
    }

    static void FillLevel(Texture2D& texture, int mip, ColorRGBA32 color)
    {
        ImageView view;
        ASSERT_TRUE(texture.GetImageView(view, 0, mip));
        for (int y = 0; y < view.GetHeight(); ++y)
            for (int x = 0; x < view.GetWidth(); ++x)
                std::memcpy(view.GetData() + y * view.GetRowBytes() + x * 4, &color, 4);
    }

    void Own(Object* object)
    {
        if (object != nullptr)
            m_Objects.push_back(object->GetInstanceID());
    }

    std::vector<InstanceID> m_Objects;
};
}
