// The script mapper: shaders by declared name, superseded built-in names, the preference of a
// visible shader over a hidden built-in one, and the stored form read back into the name map.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Tests/Runtime/scripting/ObjectOwningTest.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"

namespace
{
class ScriptMapperTest : public ObjectOwningTest
{
protected:
    // With no argument the flags are zero, which is the visible case. A nonzero value stands in
    // for a hidden built-in shader when two shaders share a name.
    Shader* MakeShader(uint32_t hideFlags = 0)
    {
        Shader* shader = Make<Shader>();
        shader->SetHideFlags(hideFlags);
        return shader;
    }
};

// Finish comes before the copy, since the size check in the stored-form test counts the last bytes
// too.
Bytes WriteMapper(ScriptMapper& mapper)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    mapper.VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

// True only when no read failed and the reader stopped exactly at the last byte, so a stored form
// that is too long counts as a failure just like one that is too short.
bool ReadMapper(ScriptMapper& mapper, const Bytes& bytes)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    mapper.VirtualTransferRead(reader);
    return !reader.HasFailed() && reader.GetCachedReader().End() == bytes.size();
}
} // namespace

TEST_F(ScriptMapperTest, IsClass94UnderGlobalGameManagerAndSkipsTheUnusedAssetScan)
{
    EXPECT_EQ(ClassNameToID("ScriptMapper"), 94);
    EXPECT_EQ(GetSuperClassID(94), GlobalGameManager::kClassID);
    EXPECT_TRUE(Make<ScriptMapper>()->SkipInUnusedAssetScan());
}

TEST_F(ScriptMapperTest, SupersededNamesResolveToTheirCurrentNamesExactly)
{
    ScriptMapper* mapper = Make<ScriptMapper>();
    Shader* diffuse = MakeShader();
    Shader* terrain = MakeShader();
    mapper->AddShader(diffuse, "Diffuse");
    mapper->AddShader(terrain, "Nature/Terrain/Diffuse");

    EXPECT_EQ(mapper->FindShader("Diffuse"), diffuse);
    // This name was never added. It is found because the superseded name leads to "Diffuse", which
    // was.
    EXPECT_EQ(mapper->FindShader(" Diffuse"), diffuse);
    EXPECT_EQ(mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"), terrain);
    // Letter case and the leading space matter.
    EXPECT_EQ(mapper->FindShader("diffuse"), nullptr);
    EXPECT_EQ(mapper->FindShader("Diffuse "), nullptr);
    // The table of superseded names is asked directly here and needs no mapper: no shader called
    // "Specular" exists in this test. A name that is not superseded gives null, and without its
    // leading space "Glossy" is such a name.
    EXPECT_STREQ(GetCurrentBuiltinShaderName(" Glossy"), "Specular");
    EXPECT_STREQ(GetCurrentBuiltinShaderName(" Diffuse (fast)"), "Legacy Shaders/Diffuse Fast");
    EXPECT_EQ(GetCurrentBuiltinShaderName("Glossy"), nullptr);
}

TEST_F(ScriptMapperTest, AVisibleShaderBeatsAHiddenBuiltinOfItsNameInEitherOrder)
{
    for (const bool hiddenFirst : {true, false})
    {
        SCOPED_TRACE(hiddenFirst ? "hidden listed first" : "visible listed first");
        ScriptMapper* mapper = Make<ScriptMapper>();
        // The map orders by instance id, which counts down for objects made at run time.
        Shader* earlier = MakeShader(hiddenFirst ? 0 : 13);
        // The later shader has the lower id and so comes first in the map. With hiddenFirst the
        // hidden flags therefore go to the later one.
        Shader* later = MakeShader(hiddenFirst ? 13 : 0);
        mapper->AddShader(earlier, "Unlit");
        mapper->AddShader(later, "Unlit");
        // Fills the name map again from the object map, so that the id order decides which shader
        // is met first, not the order of the two AddShader calls.
        mapper->GetShaders().RebuildNameToObject();
        EXPECT_EQ(mapper->FindShader("Unlit"), hiddenFirst ? earlier : later);
    }
}

TEST_F(ScriptMapperTest, AReferenceThatNoLongerResolvesIsSkipped)
{
    ScriptMapper* mapper = Make<ScriptMapper>();
    Shader* gone = MakeShader();
    Shader* kept = MakeShader();
    mapper->AddShader(gone, "Unlit");
    mapper->AddShader(kept, "Other");
    Destroy(gone);
    EXPECT_EQ(mapper->FindShader("Unlit"), nullptr);

    mapper->AddShader(kept, "Unlit"); // a listed shader keeps its first name
    EXPECT_EQ(mapper->FindShader("Unlit"), nullptr);
    EXPECT_EQ(mapper->FindShader("Other"), kept);
}

// "Test/Unlit" has 10 characters and is padded to 12, "Diffuse" has 7 and is padded to 8. With a
// length of 4 and a reference of 8 each, plus the count, that makes 4 + 24 + 20 = 48 bytes.
TEST_F(ScriptMapperTest, StoredFormReadsBackIntoTheNameMap)
{
    ScriptMapper* written = Make<ScriptMapper>();
    Shader* first = MakeShader();
    Shader* second = MakeShader();
    written->AddShader(first, "Test/Unlit");
    written->AddShader(second, "Diffuse");
    const Bytes bytes = WriteMapper(*written);
    // Count, then per entry a reference (two ints) and a padded string.
    EXPECT_EQ(bytes.size(), 4u + (8 + 4 + 12) + (8 + 4 + 8));

    ScriptMapper* read = Make<ScriptMapper>();
    ASSERT_TRUE(ReadMapper(*read, bytes));
    EXPECT_EQ(read->FindShader("Test/Unlit"), first);
    // Finding a superseded name shows that reading fills the name map as well, with no separate
    // rebuild call.
    EXPECT_EQ(read->FindShader(" Diffuse"), second);
    EXPECT_EQ(read->GetShaders().GetObjectToName().size(), 2u);
}
