#include "Runtime/player/WebArchiveRequests.h"

#include "Runtime/assetbundles/AssetBundleDownloads.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/DownloadChunkPool.h"
#include "Runtime/serialize/WebArchiveDownload.h"

void ShutdownWebArchiveDownloads()
{
    WebArchiveDownload::AbortAll();
    FreeSpareDownloadChunks();
    ReleaseLzmaDictionaryBuffer();
}

AssetBundle* GetAssetBundleFromRequest(WWW* request)
{
    if (request == nullptr || !WWW::IsDone(request))
        return nullptr;
    request->CompleteArchive();
    return CreateAssetBundleFromDownload(request->GetArchiveStream(), request->GetUrl(), true);
}
