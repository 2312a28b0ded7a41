// The bone animation kit's tests: the engine started once with the kit's module, console lines
// the kit writes, player preferences in a folder of the test's own, and assets made for a test
// and destroyed after it.
#pragma once

#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Kits/BoneAnimation/BoneAnimationData.h"
// The engine mesh before any test brings the kit's names (its SubMesh among them) into scope.
#include "Runtime/camera/mesh/Mesh.h"

namespace BoneAnimationTests
{
struct ConsoleLine
{
    char level; // 'I', 'W' or 'E'
    std::string text;
};

ScriptString* Text(const char* text);
std::string UTF8(const ScriptString* text);

class BoneAnimationTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new asset of the kit, destroyed at tear-down.
    template <class T>
    T* NewAsset()
    {
        auto* made = RevazErevav::ScriptableObject::CreateInstance<T>();
        m_Assets.push_back(made);
        return made;
    }

    // An atlas whose textures are given as (GUID, size, rectangle), default pivots (0, 0).
    struct AtlasTexture
    {
        const char* guid;
        RevazErevav::Vector2 size;
        RevazErevav::Rect uv;
    };
    ZiruvoZedez::TextureAtlas* NewAtlas(std::initializer_list<AtlasTexture> textures);

    std::vector<ConsoleLine> Console(char level) const;

    std::filesystem::path m_PrefsFolder;

private:
    std::vector<RevazErevav::ScriptableObject*, traceable_allocator<RevazErevav::ScriptableObject*>> m_Assets;
    // The meshes and materials alive when the test began.
    std::vector<int32_t> m_EngineAssetsBefore;
};
}
