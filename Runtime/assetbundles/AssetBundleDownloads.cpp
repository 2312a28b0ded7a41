#include "Runtime/assetbundles/AssetBundleDownloads.h"

#include <memory>

#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/WebArchiveDownload.h"

AssetBundle* CreateAssetBundleFromDownload(WebArchiveDownload* download, const std::string& bundleName,
                                           bool runChecks)
{
    // The decode thread writes the stream's file list until the download is finished; a failed
    // download (a CRC mismatch among them) must never give a bundle.
    if (download == nullptr || !download->IsFinished() || download->HasFailed())
        return nullptr;
    const FileStream* stream = download->GetStream();
    if (stream == nullptr)
        return nullptr;
    if (!stream->GetFileList().empty())
    {
        if (AssetBundle* existing = DereferencePPtr<AssetBundle>(download->GetBundleInstanceID()))
            return existing;
    }

    // The bundle's reference: dropped with its source, at unload or when the bundle is refused.
    download->Retain();
    std::shared_ptr<void> source(download,
                                 [](void* held) { static_cast<WebArchiveDownload*>(held)->Release(); });
    AssetBundle* bundle = CreateAssetBundleFromStream(*stream, std::move(source), bundleName, runChecks);
    if (bundle != nullptr)
        download->SetBundleInstanceID(bundle->GetInstanceID());
    return bundle;
}
