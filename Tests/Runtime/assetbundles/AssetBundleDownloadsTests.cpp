// Bundles made from web-archive downloads: the download fed as the request feeds it, decoded on
// its own thread, then opened as a bundle that keeps the download alive until it is unloaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Runtime/assetbundles/AssetBundleDownloads.h"
#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/WebArchiveRequests.h"
#include "Runtime/serialize/DownloadCache.h"
#include "Runtime/serialize/WebArchiveDownload.h"
#include "Tests/Runtime/assetbundles/AssetBundleFixtures.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace asset_bundle_downloads_tests
{
using namespace asset_bundle_fixtures;

// Serves as the bundle's name in messages and, in the disk-cache case, as the URL the cache entry
// is filed under.
const char* const kBundleUrl = "http://127.0.0.1/b.darev3d";

// Only CAB-test holds a bundle object; CAB-bigger holds plain assets, so the tests can see that
// every file of an archive is closed and not just the one with the bundle. The names are the same
// in each archive, which is what makes a second opening clash.
std::vector<WebArchiveTools::ContainedFile> BundleArchiveFiles()
{
    std::vector<uint8_t> bundleFile;
    std::vector<uint8_t> plainFile;
    std::string error;
    EXPECT_TRUE(SerializedTools::BuildSerializedFile(BundleDescription(true), bundleFile, error)) << error;
    EXPECT_TRUE(SerializedTools::BuildSerializedFile(BundleDescription(false), plainFile, error)) << error;
    return {{"CAB-test", bundleFile}, {"CAB-bigger", plainFile}};
}

// Compression changes only the wrapping: both forms contain the same files under the same names.
std::vector<uint8_t> BundleArchive(bool compressed)
{
    WebArchiveTools::ArchiveFields fields;
    fields.compressed = compressed;
    std::vector<uint8_t> archive;
    std::string error;
    EXPECT_TRUE(WebArchiveTools::BuildWebArchive(fields, BundleArchiveFiles(), archive, error)) << error;
    return archive;
}

// A retained download that has taken the whole archive in pieces and finished decoding.
WebArchiveDownload* FinishedDownload(const std::vector<uint8_t>& archive, const char* cacheUrl = nullptr,
                                     uint32_t crc = 0, DownloadCacheManager* cache = nullptr)
{
    WebArchiveDownload* download = new WebArchiveDownload(cacheUrl, 0, crc, cache);
    // This reference belongs to the caller, who gives it up with Release.
    download->Retain();
    // The last argument marks the final piece. An archive of 12000 bytes goes in as 5000, 5000 and
    // 2000, and only the third call has position + count equal to the size.
    for (size_t position = 0; position < archive.size(); position += 5000)
    {
        const size_t count = std::min<size_t>(5000, archive.size() - position);
        download->FeedBytes(archive.data() + position, count, position + count == archive.size());
    }
    // Decoding runs on its own thread, so the result is waited for before the caller reads the
    // download's state.
    download->WaitAndUpdate();
    return download;
}

// Counts the instance IDs the persistent manager collects for the file; the set keeps an ID from
// counting twice.
size_t ObjectsLoadedFrom(const std::string& path)
{
    std::set<InstanceID> loaded;
    GetPersistentManager().CollectLoadedObjectsOfFile(path, loaded);
    return loaded.size();
}

// A request whose whole response is already in: its bytes go to the archive stream as the
// transport would hand them over.
class ArrivedArchiveRequest : public WWW
{
public:
    ArrivedArchiveRequest(std::vector<uint8_t> bytes, std::string url)
        : WWW(false, 0, 0), m_Bytes(std::move(bytes)), m_Url(std::move(url))
    {
        // The members are initialised before the constructor's body runs, so the bytes are in
        // place, and virtual calls made from here reach the overrides below.
        FeedArchiveStream(this, true);
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    // The partial data is the whole response, because nothing is still on its way.
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    uint32_t GetSize() override { return static_cast<uint32_t>(m_Bytes.size()); }
    uint32_t GetPartialSize() override { return static_cast<uint32_t>(m_Bytes.size()); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_Url; }
    bool HasDownloaded() override { return true; }
    // Blocks until the stream has decoded what it was fed. A request without a stream has nothing
    // to wait for.
    void CompleteArchive() override
    {
        if (m_ArchiveStream != nullptr)
            m_ArchiveStream->WaitAndUpdate();
    }
    int32_t GetType() override { return kPlainDownload; }
    bool IsRequestDone() override { return true; }

private:
    // GetData and GetPartialData return pointers into this vector, so they hold only as long as
    // the request lives.
    std::vector<uint8_t> m_Bytes;
    std::string m_Url;
};

} // namespace asset_bundle_downloads_tests

using namespace asset_bundle_downloads_tests;

TEST(AssetBundleDownloads, BundleKeepsItsDownloadUntilUnloaded)
{
    const std::vector<WebArchiveTools::ContainedFile> files = BundleArchiveFiles();
    ConsoleCapture console;
    for (bool compressed : {true, false})
    {
        // The CRC is computed from the contained files and not from the archive bytes, so one
        // value fits both the compressed and the stored form.
        WebArchiveDownload* download = FinishedDownload(BundleArchive(compressed), nullptr,
                                                        WebArchiveTools::ComputeArchiveCrc(files));
        ASSERT_TRUE(download->IsDone());
        AssetBundle* bundle = CreateAssetBundleFromDownload(download, kBundleUrl, true);
        ASSERT_NE(bundle, nullptr) << console.Text();
        // Asked again, the download gives the bundle it made.
        EXPECT_EQ(CreateAssetBundleFromDownload(download, kBundleUrl, true), bundle);
        EXPECT_EQ(download->GetBundleInstanceID(), bundle->GetInstanceID());

        // Another download of the same files cannot open them while this bundle lives.
        WebArchiveDownload* again = FinishedDownload(BundleArchive(compressed));
        // Cleared so that the search below can only match the message of this refusal. The second
        // download has another URL, which shows that the clash is about file names.
        console.Clear();
        EXPECT_EQ(CreateAssetBundleFromDownload(again, "http://127.0.0.1/c.darev3d", true), nullptr);
        EXPECT_NE(console.Text().find("The asset bundle 'http://127.0.0.1/c.darev3d' can't be loaded because another "
                                      "asset bundle with the same files are already loaded"),
                  std::string::npos);
        again->Release();

        // The request lets go; the bundle's reference keeps the blocks its files read from.
        download->Release();
        // The lookup lower-cases its argument and so finds the entry "hero". The entry stored as
        // "Hero" points at object 6, whose name is "twin-b", and would fail the name check below.
        const AssetBundle::Range range = bundle->GetNameRange("Hero");
        ASSERT_NE(range.first, range.second);
        Object* hero = DereferencePPtr(range.first->second.asset.GetInstanceID());
        ASSERT_NE(hero, nullptr);
        EXPECT_STREQ(hero->GetName(), "hero");
        bundle->PreloadRange(range.first->second);
        // Local ids 1 to 4 are loaded: the bundle, hero, sword and shield. The two twins stay
        // unloaded.
        EXPECT_EQ(ObjectsLoadedFrom("CAB-test"), 4u) << "bundle, hero and its two preloads";

        // Unloading with objects must also close both files, or the next pass of the loop could
        // not open the same names again.
        UnloadAssetBundle(*bundle, true);
        EXPECT_EQ(ObjectsLoadedFrom("CAB-test"), 0u);
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-bigger"));
    }
}

TEST(AssetBundleDownloads, UnfinishedFailedAndDiskCacheDownloadsGiveNoBundle)
{
    ConsoleCapture console;
    // A null download is accepted and gives no bundle.
    EXPECT_EQ(CreateAssetBundleFromDownload(nullptr, kBundleUrl, true), nullptr);

    // Nothing fed yet: no stream.
    WebArchiveDownload* waiting = new WebArchiveDownload(nullptr, 0, 0);
    // Retained by hand because this download does not come from FinishedDownload.
    waiting->Retain();
    EXPECT_EQ(CreateAssetBundleFromDownload(waiting, kBundleUrl, true), nullptr);
    waiting->Release();

    // A CRC mismatch fails the download; its files are listed but never opened.
    WebArchiveDownload* mismatched = FinishedDownload(BundleArchive(true), nullptr, 0x1234abcd);
    // The wrong CRC is what makes this download fail; the same archive with a CRC of 0 finishes
    // without failure further down.
    ASSERT_TRUE(mismatched->HasFailed());
    EXPECT_EQ(CreateAssetBundleFromDownload(mismatched, kBundleUrl, true), nullptr);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
    mismatched->Release();

    // A download kept in the disk cache has no memory to open its files from.
    TemporaryFolder root;
    // Declared after the folder and so destroyed before it, while the directory it works on still
    // exists.
    DownloadCacheManager manager(root.Path());
    WebArchiveDownload* cached = FinishedDownload(BundleArchive(true), kBundleUrl, 0, &manager);
    ASSERT_FALSE(cached->HasFailed()) << cached->GetError();
    ASSERT_TRUE(cached->IsCaching());
    // The body went to a disk-cache stream, whose entry holds the contained files.
    ASSERT_NE(cached->GetStream(), nullptr);
    EXPECT_EQ(cached->GetStream()->GetKind(), kCompressedDiskCacheStream);
    // The 0 is the same value FinishedDownload passes next to the URL. Both go into the entry's
    // folder name, so they must agree for the path to be found.
    const std::string entry = root.Path() + "/Shared/" + DownloadCache::GetEntryFolderName(kBundleUrl, 0);
    EXPECT_TRUE(IsFileCreated(entry + "/" + CachedFileNameFor("CAB-test")));
    console.Clear();
    EXPECT_EQ(CreateAssetBundleFromDownload(cached, kBundleUrl, true), nullptr);
    EXPECT_NE(console.Text().find("The darev3d file is not a valid asset bundle."), std::string::npos);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
    // Released while the cache manager, a local of this test, is still alive.
    cached->Release();
}

TEST(AssetBundleDownloads, RequestGivesTheBundleNamedAfterItsUrlOnceDone)
{
    ConsoleCapture console;
    EXPECT_EQ(GetAssetBundleFromRequest(nullptr), nullptr);
    WWW* request = new ArrivedArchiveRequest(BundleArchive(true), kBundleUrl);
    ASSERT_NE(request->GetArchiveStream(), nullptr);
    // The transport's end: the decode thread is waited for, then the loop's step runs.
    request->CompleteArchive();
    WebArchiveDownload::UpdateAll();
    ASSERT_TRUE(WWW::IsDone(request));
    AssetBundle* bundle = GetAssetBundleFromRequest(request);
    ASSERT_NE(bundle, nullptr) << console.Text();
    // Asking twice gives the same bundle, not a second opening that would clash with the first.
    EXPECT_EQ(GetAssetBundleFromRequest(request), bundle);
    EXPECT_TRUE(GetPersistentManager().IsFileOpen("CAB-test"));

    // Stored instead of compressed and under another URL, yet it contains the same file names, so
    // it is refused while the first bundle is open. The message carries the URL of this request.
    WWW* twin = new ArrivedArchiveRequest(BundleArchive(false), "http://127.0.0.1/twin.darev3d");
    twin->CompleteArchive();
    WebArchiveDownload::UpdateAll();
    console.Clear();
    EXPECT_EQ(GetAssetBundleFromRequest(twin), nullptr);
    EXPECT_NE(console.Text().find("The asset bundle 'http://127.0.0.1/twin.darev3d' can't be loaded because another "
                                  "asset bundle with the same files are already loaded"),
              std::string::npos);
    WWW::Release(twin);

    // The request goes first on purpose: the bundle must still unload properly without it.
    WWW::Release(request);
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(ObjectsLoadedFrom("CAB-test"), 0u);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
}
