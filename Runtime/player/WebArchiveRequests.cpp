#include "Runtime/player/WebArchiveDownloadHooks.h"

#include "Runtime/assetbundles/AssetBundleDownloads.h"
#include "Runtime/iphone/WWW.h"
#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/DiskCacheFileStreams.h"
#include "Runtime/serialize/DownloadChunkPool.h"
#include "Runtime/serialize/WebArchiveDownload.h"

namespace web_archive_download_hooks
{
// The request knows the download only as an opaque archive stream.
WebArchiveDownload* AsDownload(WebArchiveStream* stream)
{
    return reinterpret_cast<WebArchiveDownload*>(stream);
}

WebArchiveStreamFunctions MakeArchiveStreamFunctions()
{
    WebArchiveStreamFunctions functions;
    functions.parseHeader = [](const uint8_t* bytes, size_t size) {
        if (size == 0)
            return static_cast<int>(kWebArchiveHeaderIncomplete);
        WebArchiveHeader header;
        return ParseWebArchiveHeader(header, bytes, bytes + size);
    };
    functions.create = [](const char* url, int32_t cacheVersion, uint32_t crc) {
        return reinterpret_cast<WebArchiveStream*>(new WebArchiveDownload(url, cacheVersion, crc));
    };
    functions.setThreadPriority = [](WebArchiveStream* stream, int32_t priority) {
        AsDownload(stream)->SetThreadPriority(priority);
    };
    functions.retain = [](WebArchiveStream* stream) { AsDownload(stream)->Retain(); };
    functions.release = [](WebArchiveStream* stream) { AsDownload(stream)->Release(); };
    functions.feed = [](WebArchiveStream* stream, const uint8_t* bytes, size_t count, bool isFinal) {
        AsDownload(stream)->FeedBytes(bytes, count, isFinal);
    };
    functions.complete = [](WebArchiveStream* stream) { AsDownload(stream)->WaitAndUpdate(); };
    functions.isDone = [](WebArchiveStream* stream) { return AsDownload(stream)->IsDone(); };
    functions.error = [](WebArchiveStream* stream) -> const char* {
        WebArchiveDownload* download = AsDownload(stream);
        return download->HasFailed() ? download->GetError().c_str() : nullptr;
    };
    functions.hasCacheUrl = [](WebArchiveStream* stream) { return AsDownload(stream)->IsCaching(); };
    functions.declaredSize = [](WebArchiveStream* stream) -> uint64_t {
        WebArchiveDownload* download = AsDownload(stream);
        return download->IsHeaderParsed() ? download->GetCompleteFileSize() : 0;
    };
    return functions;
}

// The process's download cache keeps the bodies of downloads asked to cache.
WebArchiveDiskCacheFunctions MakeDiskCacheFunctions()
{
    WebArchiveDiskCacheFunctions functions;
    functions.createStream = [](bool compressed, const std::string& url, int32_t cacheVersion) -> FileStream* {
        if (compressed)
            return new CompressedFileStreamDiskCache(url, cacheVersion);
        return new UncompressedFileStreamDiskCache(url, cacheVersion);
    };
    return functions;
}
} // namespace web_archive_download_hooks

void InstallWebArchiveDownloads()
{
    SetWebArchiveStreamFunctions(web_archive_download_hooks::MakeArchiveStreamFunctions());
    SetWebArchiveDiskCacheFunctions(web_archive_download_hooks::MakeDiskCacheFunctions());
}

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
    return CreateAssetBundleFromDownload(web_archive_download_hooks::AsDownload(request->GetArchiveStream()),
                                         request->GetUrl(), true);
}
