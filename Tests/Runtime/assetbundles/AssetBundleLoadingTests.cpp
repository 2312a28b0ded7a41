// Asset bundles opened from serialized files held in 102400-byte memory blocks, as a
// downloaded archive's stream keeps them: the bundle object, its name lookup and preload
// ranges, the checks that refuse a bundle, and unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Runtime/assetbundles/AssetBundleFixtures.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/DiskCacheFileStreams.h"
#include "Runtime/serialize/DownloadCache.h"
#include "Runtime/serialize/UncompressedFileStream.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace asset_bundle_loading_tests
{
using namespace asset_bundle_fixtures;
using SerializedTools::Json;

// Files() hands on block pointers without their size, so this has to equal the size the bundle's
// reader assumes.
constexpr size_t kBlockSize = 102400;

// An archive body in blocks: the files one after the other from offset 0, each started where
// the archive builder would start it.
class MemoryArchive
{
public:
    // Padding comes first because the entry takes the body's size as its start. The end is
    // exclusive: a file of 100 bytes at offset 64 ends at 164. The block pointer stays null until
    // Files() has made the blocks.
    void Add(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        m_Body.resize(WebArchiveTools::AlignFileOffset(static_cast<uint32_t>(m_Body.size())), 0);
        m_Entries.push_back({name, nullptr, m_Body.size(), m_Body.size() + bytes.size()});
        m_Body.insert(m_Body.end(), bytes.begin(), bytes.end());
    }
    void Add(const std::string& name, const Json& description)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // A failed ASSERT leaves only this function, so the file is not added and the calling test
        // goes on without it.
        ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;
        Add(name, bytes);
    }
    // The returned entries point at this object's block list, so the archive has to outlive a
    // bundle opened from them. Another call refills the storage, so the earlier list must be out
    // of use by then.
    std::vector<AssetBundleMemoryFile> Files()
    {
        // One block more than the whole ones holds the remainder. A body of 250000 bytes gets
        // three blocks, the last with 45200 bytes of it. An exact multiple gets a last block of
        // zeros, and an empty body still gets one block.
        m_Storage.assign(m_Body.size() / kBlockSize + 1, std::vector<uint8_t>(kBlockSize));
        m_Blocks.clear();
        for (size_t i = 0; i < m_Storage.size(); ++i)
        {
            const size_t begin = i * kBlockSize;
            // begin is at most the body's size, so the subtraction cannot wrap; for an exact
            // multiple the last copy has length 0.
            std::memcpy(m_Storage[i].data(), m_Body.data() + begin, std::min(kBlockSize, m_Body.size() - begin));
            // The pointer stays good because the storage is not resized after the assign above.
            m_Blocks.push_back(m_Storage[i].data());
        }
        std::vector<AssetBundleMemoryFile> files;
        for (const AssetBundleMemoryFile& entry : m_Entries)
            files.push_back({entry.name, &m_Blocks, entry.offset, entry.end});
        return files;
    }

private:
    std::vector<uint8_t> m_Body;
    // These entries keep a null block pointer; only the copies made in Files() carry the real one.
    std::vector<AssetBundleMemoryFile> m_Entries;
    // Owns the bytes that m_Blocks points to.
    std::vector<std::vector<uint8_t>> m_Storage;
    std::vector<uint8_t*> m_Blocks;
};

// Gives the instance ID of an object in a file without needing the object itself, so tests can ask
// whether it is loaded yet.
InstanceID IDOf(const std::string& path, LocalIdentifierInFile localID)
{
    return GetPersistentManager().InstanceIDForPathAndLocalID(path, localID);
}

bool AnyObjectLoadedFrom(const std::string& path)
{
    std::set<InstanceID> loaded;
    GetPersistentManager().CollectLoadedObjectsOfFile(path, loaded);
    return !loaded.empty();
}
}

using namespace asset_bundle_loading_tests;

TEST(AssetBundleLoading, FileNamesThatMayFormABundle)
{
    // One name with a known prefix is enough for the list, as "level0" beside "BuildPlayer-level"
    // shows. One empty name, or one with a slash or backslash, refuses the whole list even beside
    // a good name.
    struct Case
    {
        std::vector<std::string> names;
        bool valid;
    } cases[] = {
        {{"CAB-test"}, true},
        {{"CustomAssetBundle-1"}, true},
        {{"BuildPlayer-level"}, true},
        {{"level0", "BuildPlayer-level"}, true},
        {{"level0"}, false},
        {{}, false},
        {{"CAB-test", "../mainData"}, false},
        {{"CAB/inner"}, false},
        {{"CAB\\inner"}, false},
        {{"CAB-test", ""}, false},
    };
    for (const Case& c : cases)
    {
        // Null blocks and zero offsets are enough, since the check accepts lists like this by
        // their names.
        std::vector<AssetBundleMemoryFile> files;
        for (const std::string& name : c.names)
            files.push_back({name, nullptr, 0, 0});
        // The empty list has no last name, and back() on it would be undefined, hence the
        // placeholder.
        EXPECT_EQ(IsValidAssetBundleFileList(files), c.valid) << (c.names.empty() ? "(none)" : c.names.back());
    }
}

TEST(AssetBundleLoading, NamesOfDataFolderFilesAreRefused)
{
    TemporaryFolder data;
    // The bundle's file names are relative, so they are looked up against this folder.
    SetCurrentDirectory(data.Path());
    ASSERT_TRUE(WriteBytesToFile("x", 1, "CAB-shadow"));
    EXPECT_FALSE(IsValidAssetBundleFileList({{"CAB-shadow", nullptr, 0, 0}}));
    // One clashing name refuses the list even though the other would pass.
    EXPECT_FALSE(IsValidAssetBundleFileList({{"CAB-test", nullptr, 0, 0}, {"CAB-shadow", nullptr, 0, 0}}));
    // The control: the same kind of name passes when no such file exists in the folder, so the
    // refusals above come from the file on disk.
    EXPECT_TRUE(IsValidAssetBundleFileList({{"CAB-test", nullptr, 0, 0}}));
    // Put back before the temporary folder goes away, so later tests do not resolve relative paths
    // against it.
    ResetCurrentDirectory();
}

TEST(AssetBundleLoading, StoredPreloadRangesAreCutToTheTable)
{
    Json description = BundleDescription(true);
    // BundleDescription appends the bundle object last, so back() is the bundle. The reference
    // lets the edits below change the description in place.
    Json& fields = description["objects"].back()["fields"];
    // A start before the table moves to 0, and the size is cut to the table's three entries.
    fields["m_MainAsset"] = Info(-3, std::numeric_limits<int32_t>::max(), 2);
    // Here index + size is 1 + 2147483647, which does not fit in 32 signed bits, so the cut must
    // not depend on that sum. Entries 1 and 2 remain, giving a size of 2.
    fields["m_Container"].push_back(Json{{"first", "far"}, {"second", Info(1, std::numeric_limits<int32_t>::max(), 2)}});
    // A start past the end moves to 3, the table's length, and the negative size becomes 0.
    fields["m_Container"].push_back(Json{{"first", "none"}, {"second", Info(7, -4, 2)}});
    MemoryArchive archive;
    archive.Add("CAB-test", description);
    ConsoleCapture console;
    AssetBundle* bundle = CreateAssetBundleFromFiles(archive.Files(), "http://example.test/far.darev3d", true);
    ASSERT_NE(bundle, nullptr) << console.Text();
    // The fields are read right after opening, before any preload, so the ranges must already be
    // cut when the bundle is returned. The references point into the bundle and hold until it is
    // unloaded.
    const struct
    {
        const AssetInfo& info;
        int32_t index;
        int32_t size;
    } cases[] = {
        {bundle->m_MainAsset, 0, 3},
        {bundle->GetNameRange("far").first->second, 1, 2},
        {bundle->GetNameRange("none").first->second, 3, 0},
        {bundle->GetNameRange("twin").first->second, 2, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.info.preloadIndex, c.index);
        EXPECT_EQ(c.info.preloadSize, c.size);
    }
    // Entries 1 and 2 are objects 4 and 5, so finding object 5 shows that the cut range still
    // reaches the table's last entry.
    bundle->PreloadRange(bundle->GetNameRange("far").first->second);
    EXPECT_NE(FindObjectInMap(IDOf("CAB-test", 5)), nullptr);
    UnloadAssetBundle(*bundle, true);
}

TEST(AssetBundleLoading, BundleLoadsAssetsByLowerCaseNameWithTheirPreloadRange)
{
    MemoryArchive archive;
    archive.Add("CAB-test", BundleDescription(true));
    ConsoleCapture console;
    AssetBundle* bundle = CreateAssetBundleFromFiles(archive.Files(), "http://example.test/b.darev3d", true);
    ASSERT_NE(bundle, nullptr) << console.Text();
    // The bundle is the object with local id 1 from the file, not one made by the loader.
    EXPECT_EQ(bundle->GetInstanceID(), IDOf("CAB-test", 1));
    ASSERT_NE(bundle->m_KeptPathNames, nullptr);
    EXPECT_EQ(*bundle->m_KeptPathNames, std::vector<std::string>{"CAB-test"});

    const AssetBundle::Range range = bundle->GetNameRange("Hero");
    // Exactly one match: the lower-cased name finds "hero", and the entry stored as "Hero" is not
    // counted. The asset is therefore object 2 and not object 6.
    ASSERT_EQ(std::distance(range.first, range.second), 1);
    EXPECT_EQ(range.first->second.asset.GetInstanceID(), IDOf("CAB-test", 2));
    // Opening the bundle does not load its preload table. Without this check, the ones after
    // PreloadRange would prove nothing.
    EXPECT_EQ(FindObjectInMap(IDOf("CAB-test", 3)), nullptr);
    bundle->PreloadRange(range.first->second);
    EXPECT_NE(FindObjectInMap(IDOf("CAB-test", 3)), nullptr);
    EXPECT_NE(FindObjectInMap(IDOf("CAB-test", 4)), nullptr);
    // A range past the table loads what lies inside it and skips the rest.
    bundle->PreloadRange(std::next(bundle->GetNameRange("twin").first)->second);
    const AssetBundle::Range twins = bundle->GetNameRange("TWIN");
    ASSERT_EQ(std::distance(twins.first, twins.second), 2);
    // Entries with equal keys keep the order in which they were stored, so object 5 comes before
    // object 6.
    EXPECT_EQ(twins.first->second.asset.GetInstanceID(), IDOf("CAB-test", 5));
    // This entry's stored range of index 2 and size 5 reaches past the three-entry table; entry 2,
    // object 5, is what it loads.
    bundle->PreloadRange(twins.first->second);
    EXPECT_NE(FindObjectInMap(IDOf("CAB-test", 5)), nullptr);

    // The same files cannot be opened twice.
    MemoryArchive again;
    // A separate archive with its own memory, so the shared name CAB-test is what causes the
    // clash.
    again.Add("CAB-test", BundleDescription(true));
    EXPECT_EQ(CreateAssetBundleFromFiles(again.Files(), "http://example.test/c.darev3d", true), nullptr);
    EXPECT_NE(console.Text().find("The asset bundle 'http://example.test/c.darev3d' can't be loaded because another "
                                  "asset bundle with the same files are already loaded"),
              std::string::npos);

    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
    EXPECT_FALSE(AnyObjectLoadedFrom("CAB-test"));
    // Unloading must leave no bundle object behind, neither the first one nor one from the refused
    // second opening.
    std::vector<InstanceID> bundles;
    FindObjectsOfClassID(AssetBundle::kClassID, &bundles, false);
    EXPECT_TRUE(bundles.empty());
}

// Each mismatching hash is warned of, then one error names the kind of mismatch; classes the
// build does not list and scripts that are not loaded pass.
TEST(AssetBundleLoading, CompatibilityChecksRefuseMismatchingHashes)
{
    // Comes first because the script asset below is made from a class that needs scripting set up.
    BridgeTests::SetUpScripting();
    ScopedManager<BuildSettings> settings{kBuildSettingsSlot};
    // Class 43 is the only one listed, so a bundle's hash for class 999 has nothing to be compared
    // with and passes.
    settings->runtimeClassHashes = {{43, 0xAAAA0001u}};
    // This script has to exist while the cases run. The check compares only scripts that are
    // loaded, and this one is what the "loaded" entry matches.
    ScriptAsset* script = CreateScriptAssetForClass(ScriptClassOf<BridgeTests::PlainClass>());
    const std::string scriptName = script->GetScriptFullClassName();
    // The hash 7 differs from the script's own, which the expected warning prints as 00000000.
    const AssetBundleScriptInfo loaded{script->GetScriptClassName(), script->GetNameSpace(), script->GetAssemblyName(), 7};
    const AssetBundleScriptInfo missing{"Missing", "Nowhere", "Nothing", 7};

    struct Case
    {
        const char* name;
        std::vector<std::pair<int32_t, uint32_t>> classes;
        std::vector<AssetBundleScriptInfo> scripts;
        uint32_t runtimeCompatibility;
        std::string warning;
        std::string error;
    };
    // The script case also has a mismatching class hash, yet its error speaks of scripts: when
    // both kinds fail, the script error is the one reported. The last case has no lists at all and
    // fails on a runtime compatibility of 0 alone.
    const Case cases[] = {
        {"all match", {{43, 0xAAAA0001u}}, {}, 1, "", ""},
        {"class the build does not list", {{999, 5}}, {missing}, 1, "", ""},
        {"class mismatch",
         {{43, 2}},
         {},
         1,
         "AssetBundle loading failed because the Mesh class serialization hash does not match. Supported: aaaa0001, "
         "loading: 00000002\n",
         "The asset bundle 'b' could not be loaded because it contains run-time classes of incompatible version. "
         "Rebuild the AssetBundle to fix this error."},
        {"script mismatch",
         {{43, 2}},
         {loaded},
         1,
         "AssetBundle loading failed because the " + scriptName +
             " script serialization hash does not match. Supported: 00000000, loading: 00000007\n",
         "The asset bundle 'b' could not be loaded because it references scripts that are not compatible with the "
         "currently loaded ones. Rebuild the AssetBundle to fix this error."},
        {"made for want of a bundle object",
         {},
         {},
         0,
         "",
         "The asset bundle 'b' could not be loaded because it is not compatible with this newer version of the "
         "Darev runtime. Rebuild the AssetBundle to fix this error."},
    };
    for (const Case& c : cases)
    {
        AssetBundle* bundle = CreateObjectOfType<AssetBundle>();
        bundle->m_ClassCompatibility = c.classes;
        bundle->m_ScriptCompatibility = c.scripts;
        bundle->m_RuntimeCompatibility = c.runtimeCompatibility;
        ConsoleCapture console;
        // Starts filled to show that the check sets the text itself: a bundle that passes must
        // leave it empty.
        std::string error = "left over";
        // The result is true exactly for the cases that expect no error text.
        EXPECT_EQ(CheckAssetBundleCompatibility(*bundle, "b", error), c.error.empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (!c.warning.empty())
            EXPECT_NE(console.Text().find(c.warning), std::string::npos) << c.name << console.Text();
        else
            EXPECT_EQ(console.Text().find("serialization hash"), std::string::npos) << c.name << console.Text();
        DestroySingleObject(bundle);
    }
    DestroySingleObject(script);
}

TEST(AssetBundleLoading, UnloadingWithoutObjectsKeepsThemAliveAndASecondUnloadIsRefused)
{
    MemoryArchive archive;
    archive.Add("CAB-keep", BundleDescription(true));
    ConsoleCapture console;
    AssetBundle* bundle = CreateAssetBundleFromFiles(archive.Files(), "keep", true);
    ASSERT_NE(bundle, nullptr) << console.Text();
    // Dereferencing loads the asset, which gives the unload below something to keep.
    Object* hero = DereferencePPtr(bundle->GetNameRange("hero").first->second.asset.GetInstanceID());
    ASSERT_NE(hero, nullptr);
    const InstanceID heroID = hero->GetInstanceID();
    // With false, the files are closed while the loaded objects stay in memory, so the same
    // pointer is still found under the same instance ID.
    UnloadAssetBundle(*bundle, false);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-keep"));
    EXPECT_EQ(FindObjectInMap(heroID), hero);

    // Opened again, the bundle reads its asset anew: the kept object has no link to the file,
    // and unloading the new opening with its objects leaves the kept one alone.
    AssetBundle* reopened = CreateAssetBundleFromFiles(archive.Files(), "keep", true);
    ASSERT_NE(reopened, nullptr) << console.Text();
    Object* again = DereferencePPtr(reopened->GetNameRange("hero").first->second.asset.GetInstanceID());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, hero);
    // The old instance ID stays with the kept object, so the asset read from the reopened file has
    // to get a new one.
    EXPECT_NE(again->GetInstanceID(), heroID);
    const InstanceID againID = again->GetInstanceID();
    UnloadAssetBundle(*reopened, true);
    EXPECT_EQ(FindObjectInMap(againID), nullptr);
    EXPECT_EQ(FindObjectInMap(heroID), hero);
    // No bundle owns the kept object any more, so the test destroys it.
    DestroySingleObject(hero);

    // A bundle made directly has no files behind it, the same state as one already unloaded. The
    // unload reports an error and leaves the object alive, so the test destroys it at the end.
    AssetBundle* unloaded = CreateObjectOfType<AssetBundle>();
    console.Clear();
    UnloadAssetBundle(*unloaded, true);
    EXPECT_NE(console.Text().find("Resource file has already been unloaded."), std::string::npos);
    EXPECT_EQ(FindObjectInMap(unloaded->GetInstanceID()), unloaded);
    DestroySingleObject(unloaded);
}

TEST(AssetBundleLoading, RefusedBundlesLeaveNoFileOpen)
{
    ConsoleCapture console;
    // Files without memory blocks (a disk-cache download) are refused before anything opens.
    {
        MemoryArchive archive;
        archive.Add("CAB-cached", BundleDescription(true));
        std::vector<AssetBundleMemoryFile> files = archive.Files();
        // The name and offsets stay good; the missing memory alone causes the refusal.
        files[0].blocks = nullptr;
        EXPECT_EQ(CreateAssetBundleFromFiles(files, "cached", true), nullptr);
        EXPECT_NE(console.Text().find("The darev3d file is not a valid asset bundle."), std::string::npos);
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-cached"));
    }
    // A second file that is no serialized file closes the first one again.
    {
        MemoryArchive archive;
        archive.Add("CAB-first", BundleDescription(true));
        // Sixty-four bytes of 0xEE are no serialized file. CAB-first comes before it and opens, so
        // this covers undoing an opening that is already half done.
        archive.Add("CAB-broken", std::vector<uint8_t>(64, 0xEE));
        console.Clear();
        EXPECT_EQ(CreateAssetBundleFromFiles(archive.Files(), "broken", true), nullptr);
        EXPECT_NE(console.Text().find("The asset bundle 'broken' can't be loaded because it was not built with the "
                                      "right version or build target."),
                  std::string::npos);
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-first"));
    }
    // Files without a bundle object give a made bundle that the checks refuse and unload.
    {
        // With no bundle object in the file, the loader makes one. It is refused with the runtime
        // compatibility message, the same one CheckAssetBundleCompatibility gives for a value of
        // 0.
        MemoryArchive archive;
        archive.Add("CAB-plain", BundleDescription(false));
        console.Clear();
        EXPECT_EQ(CreateAssetBundleFromFiles(archive.Files(), "plain", true), nullptr);
        EXPECT_NE(console.Text().find("The asset bundle 'plain' could not be loaded because it is not compatible with "
                                      "this newer version of the Darev runtime. Rebuild the AssetBundle to fix this "
                                      "error."),
                  std::string::npos);
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-plain"));
        std::vector<InstanceID> bundles;
        // The made bundle must be gone too, not only the file closed.
        FindObjectsOfClassID(AssetBundle::kClassID, &bundles, false);
        EXPECT_TRUE(bundles.empty());
    }
}

TEST(AssetBundleLoading, BundlesOpenFromArchiveStreamsFedInPieces)
{
    std::vector<uint8_t> bundleFile;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(BundleDescription(true), bundleFile, error)) << error;
    // A second file larger than a block, so the bundle's files span blocks.
    Json bigDescription = BundleDescription(false);
    // A name of 150000 characters is longer than a 102400-byte block, so this file crosses a block
    // boundary wherever it starts. It replaces the description's other objects.
    bigDescription["objects"] = Json::array({NamedAsset(1, std::string(150000, 'x').c_str())});
    std::vector<uint8_t> bigFile;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(bigDescription, bigFile, error)) << error;
    const std::vector<WebArchiveTools::ContainedFile> contained = {{"CAB-test", bundleFile}, {"CAB-bigger", bigFile}};
    // The plain body feeds the uncompressed stream, and its LZMA form below feeds the compressed
    // one, so both streams must yield the same files.
    const std::vector<uint8_t> body = WebArchiveTools::BuildArchiveBody(contained);
    std::vector<uint8_t> compressed;
    ASSERT_TRUE(WebArchiveTools::CompressLzma(body, compressed, error)) << error;

    auto stored = std::make_shared<UncompressedFileStream>();
    stored->SetTotalSize(body.size());
    // Pieces of 4096 bytes do not line up with the blocks or the files, so data has to be joined
    // across calls. The last piece is whatever remains.
    for (size_t p = 0; p < body.size(); p += 4096)
        stored->Feed(body.data() + p, std::min<size_t>(4096, body.size() - p));
    stored->Finish();
    auto packed = std::make_shared<CompressedFileStreamMemory>();
    // The odd size of 333 makes compressed pieces end at arbitrary points, so the decoder must
    // carry its state from one call to the next.
    for (size_t p = 0; p < compressed.size(); p += 333)
        packed->Feed(compressed.data() + p, std::min<size_t>(333, compressed.size() - p));
    packed->Finish();

    ConsoleCapture console;
    // Both streams contain the same file names, so the first pass must unload its bundle before
    // the second can open one.
    for (const std::shared_ptr<FileStream>& stream : std::vector<std::shared_ptr<FileStream>>{stored, packed})
    {
        ASSERT_EQ(stream->GetError(), "");
        // The list and the local variables also hold the stream, so the count is compared with
        // this starting value and not with a fixed number.
        const long holders = stream.use_count();
        // The stream is passed twice: once to read the file list from, and once as the owner the
        // bundle holds on to.
        AssetBundle* bundle = CreateAssetBundleFromStream(*stream, stream, "http://example.test/b.darev3d", true);
        ASSERT_NE(bundle, nullptr) << console.Text();
        const AssetBundle::Range range = bundle->GetNameRange("Hero");
        ASSERT_NE(range.first, range.second);
        Object* hero = DereferencePPtr(range.first->second.asset.GetInstanceID());
        ASSERT_NE(hero, nullptr);
        EXPECT_STREQ(hero->GetName(), "hero");
        bundle->PreloadRange(range.first->second);
        EXPECT_NE(FindObjectInMap(IDOf("CAB-test", 4)), nullptr);
        // Exactly one more holder: the bundle. After the unload the count is back at its start, so
        // the bundle gives its hold up.
        EXPECT_EQ(stream.use_count(), holders + 1);
        UnloadAssetBundle(*bundle, true);
        EXPECT_FALSE(AnyObjectLoadedFrom("CAB-test"));
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-bigger"));
        EXPECT_EQ(stream.use_count(), holders);
    }

    // A disk-cache stream lists the same files without memory: refused before anything opens.
    TemporaryFolder root;
    DownloadCacheManager manager(root.Path());
    // A local object without a shared owner, which is why null is passed as the owner below.
    UncompressedFileStreamDiskCache cached("http://example.test/b.darev3d", 0, manager);
    cached.SetTotalSize(body.size());
    cached.Feed(body.data(), body.size());
    cached.Finish();
    // The list is complete, so the refusal comes from the missing memory and not from an empty
    // list.
    ASSERT_EQ(cached.GetFileList().size(), 2u);
    console.Clear();
    EXPECT_EQ(CreateAssetBundleFromStream(cached, nullptr, "http://example.test/b.darev3d", true), nullptr);
    EXPECT_NE(console.Text().find("The darev3d file is not a valid asset bundle."), std::string::npos);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
}

namespace asset_bundle_loading_tests
{
// The bundle description with every object's bytes laid out as a writer that knows the file
// will sit at bodyOffset of an archive body: padding counts from the body's start. Object data
// starts 8-aligned after a 16-aligned data offset, so each object starts at bodyOffset mod 4.
Json BundleAlignedAgainstBody(uint32_t bodyOffset)
{
    Json description = BundleDescription(true);
    std::vector<SerializedTools::ClassType> types;
    std::string error;
    EXPECT_TRUE(SerializedTools::ParseClassTypes(description, types, error)) << error;
    // For an offset of 26 this is 2. Only the remainder matters, because the padding is to
    // multiples of 4.
    const size_t lead = bodyOffset % 4;
    for (Json& object : description["objects"])
    {
        // Each class used by BundleDescription is also in its type list, so the search finds one
        // and the result is used without a check.
        const auto type = std::find_if(types.begin(), types.end(), [&](const SerializedTools::ClassType& candidate) {
            return candidate.className == object["class"].get<std::string>();
        });
        SerializedTools::ObjectDataWriter writer;
        // The zeros stand in for the bytes before the object, so the writer counts its padding
        // from the body. With a lead of 2, a value that ends at 9 in the object ends at 11 for the
        // writer and needs one byte of padding instead of three.
        writer.Bytes().assign(lead, 0);
        EXPECT_TRUE(SerializedTools::WriteObjectData(type->root, object["fields"], writer, error)) << error;
        std::string hex;
        // Starts after the lead, since those bytes only shifted the count and are not part of the
        // object.
        for (size_t i = lead; i < writer.Bytes().size(); ++i)
        {
            // Two hex digits and the terminating zero.
            char digits[3];
            std::snprintf(digits, sizeof(digits), "%02x", writer.Bytes()[i]);
            hex += digits;
        }
        // The fields and class name give way to a class ID and raw bytes, so the file builder
        // takes the layout as given. This must come after the writer has read the fields and the
        // type has been found by class name.
        object.erase("fields");
        object.erase("class");
        object["classID"] = type->classID;
        object["data"] = hex;
    }
    return description;
}
}

// A contained file need not start on a multiple of 4: its objects are aligned against the body,
// stored or decompressed alike.
TEST(AssetBundleLoading, FileAtAnUnalignedBodyOffsetReadsObjectsAlignedAgainstTheBody)
{
    // Past the 21-byte header and not a multiple of 4: 26 % 4 is 2.
    constexpr uint32_t kFileOffset = 26;
    std::vector<uint8_t> file;
    std::vector<uint8_t> alignedFromItsOwnStart;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(BundleAlignedAgainstBody(kFileOffset), file, error)) << error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(BundleDescription(true), alignedFromItsOwnStart, error)) << error;
    // Makes sure the two layouts really differ; if they were equal, the test could not tell one
    // alignment from the other.
    ASSERT_NE(file, alignedFromItsOwnStart);

    // fileCount, "CAB-test", offset, size: 21 bytes, then zeros up to the file.
    std::vector<uint8_t> body = {0, 0, 0, 1, 'C', 'A', 'B', '-', 't', 'e', 's', 't', 0, 0, 0, 0, kFileOffset};
    // The size goes in with its highest byte first. A size of 300, which is 0x12C, becomes 0, 0,
    // 1, 0x2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        body.push_back(static_cast<uint8_t>(file.size() >> shift));
    // Five zeros take the body from 21 to 26 bytes, the offset the header declares.
    body.resize(kFileOffset, 0);
    body.insert(body.end(), file.begin(), file.end());
    std::vector<uint8_t> compressed;
    ASSERT_TRUE(WebArchiveTools::CompressLzma(body, compressed, error)) << error;

    auto stored = std::make_shared<UncompressedFileStream>();
    stored->SetTotalSize(body.size());
    stored->Feed(body.data(), body.size());
    stored->Finish();
    auto packed = std::make_shared<CompressedFileStreamMemory>();
    packed->Feed(compressed.data(), compressed.size());
    packed->Finish();

    ConsoleCapture console;
    for (const std::shared_ptr<FileStream>& stream : std::vector<std::shared_ptr<FileStream>>{stored, packed})
    {
        ASSERT_EQ(stream->GetError(), "");
        ASSERT_EQ(stream->GetFileList().size(), 1u);
        // The stream must report the offset as declared, without rounding it to a multiple of 4.
        EXPECT_EQ(stream->GetFileList()[0].offset, kFileOffset);
        AssetBundle* bundle = CreateAssetBundleFromStream(*stream, stream, "http://example.test/odd.darev3d", true);
        ASSERT_NE(bundle, nullptr) << console.Text();
        const AssetBundle::Range range = bundle->GetNameRange("hero");
        ASSERT_NE(range.first, range.second);
        Object* hero = DereferencePPtr(range.first->second.asset.GetInstanceID());
        ASSERT_NE(hero, nullptr) << console.Text();
        EXPECT_STREQ(hero->GetName(), "hero");
        bundle->PreloadRange(range.first->second);
        // The shield comes in through the preload range. Its name, like hero's, reads correctly
        // only if the padding is counted from the body's start.
        Object* shield = FindObjectInMap(IDOf("CAB-test", 4));
        ASSERT_NE(shield, nullptr);
        EXPECT_STREQ(shield->GetName(), "shield");
        UnloadAssetBundle(*bundle, true);
        EXPECT_FALSE(AnyObjectLoadedFrom("CAB-test"));
    }
    // The console is not cleared between the two streams, so this covers reads from both the
    // stored and the decompressed body.
    EXPECT_EQ(console.Text().find("Position out of bounds"), std::string::npos) << console.Text();
}
