/*
 * Holds the shared part of a web request: its lifetime count, its error and completion state, and
 * the handover of response bytes to an archive stream. FeedArchiveStream inspects the first bytes
 * and creates the stream when they hold an archive header; from then on the stream decides whether
 * the request is done, cached or failed. CallWhenDone polls for completion through the delayed
 * calls and holds a reference to the request while it waits.
 */
#include "Runtime/handheld/WWW.h"

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/handheld/iPhoneWWW.h"
#include "Runtime/serialize/WebArchiveDownload.h"
#include "Runtime/serialize/WebArchiveHeader.h"

namespace www_request
{
// The first bytes of a response: a complete archive header, not enough bytes yet, or no archive.
int ClassifyArchiveHeader(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return kWebArchiveHeaderIncomplete;
    WebArchiveHeader header;
    return ParseWebArchiveHeader(header, bytes, bytes + size);
}

// CallWhenDone's record: the delayed call's user data.
struct DoneWait
{
    WWW* request;
    WWW::DoneCallback done;
    void* userData;
    WWW::CleanupCallback cleanup;
};

// Runs at every dynamic pass of the object until the request is done, then once more never.
void CheckRequestDone(Object* object, void* userData)
{
    auto* wait = static_cast<DoneWait*>(userData);
    if (!WWW::IsDone(wait->request))
        return;
    wait->done(object, wait->userData);
    // Matches by record address, so other waits on the same object go on. The record must not be
    // used after this, because ReleaseDoneWait deletes it.
    CancelCallDelayed(
        object->GetInstanceID(), &CheckRequestDone,
        [](void* callUserData, void* record) { return callUserData == record; }, wait);
}

void ReleaseDoneWait(void* userData)
{
    auto* wait = static_cast<DoneWait*>(userData);
    // Gives back the reference CallWhenDone took. This may delete the request, so a cleanup
    // callback that needs it must hold its own reference.
    WWW::Release(wait->request);
    if (wait->cleanup != nullptr)
        wait->cleanup(wait->userData);
    delete wait;
}
} // namespace www_request

WWW::WWW(bool cached, int32_t cacheVersion, uint32_t crc) : m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc)
{
}

WWW::~WWW()
{
    // Pairs with the Retain in FeedArchiveStream.
    if (m_ArchiveStream != nullptr)
        m_ArchiveStream->Release();
}

const char* WWW::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    if (m_ArchiveStream != nullptr && m_ArchiveStream->HasFailed())
    {
        // Stored in m_Error so that the returned pointer outlives this call; later calls return
        // the same text from the first branch. Null means no error.
        m_Error = m_ArchiveStream->GetError() + " URL: " + GetUrl();
        return m_Error.c_str();
    }
    return nullptr;
}

void WWW::SetError(const std::string& error)
{
    m_Error = error;
}

std::string WWW::GetResponseHeaders()
{
    return m_ResponseHeaders;
}

int32_t WWW::GetSecurityPolicy()
{
    return 1;
}

WebArchiveDownload* WWW::GetArchiveStream()
{
    return m_ArchiveStream;
}

bool WWW::IsCached()
{
    // Before a stream exists this is what the caller asked for, afterwards what the stream really
    // does.
    if (m_ArchiveStream != nullptr)
        return m_ArchiveStream->IsCaching();
    return m_Cached;
}

void WWW::SetThreadPriority(int32_t priority)
{
    // Remembered even without a stream, because FeedArchiveStream passes it on when it creates
    // one.
    m_ThreadPriority = priority;
    if (m_ArchiveStream != nullptr)
        m_ArchiveStream->SetThreadPriority(priority);
}

void WWW::Retain(WWW* request)
{
    request->m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void WWW::Release(WWW* request)
{
    // fetch_sub returns the count before the decrease, so 1 marks the last reference. Callers must
    // not touch the request after giving theirs up.
    if (request->m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete request;
}

bool WWW::IsDone(WWW* request)
{
    // With an archive the transfer's own end is not enough: the stream must have finished as well.
    if (request->m_ArchiveStream != nullptr)
        return request->m_ArchiveStream->IsDone();
    return request->IsRequestDone();
}

void WWW::CallWhenDone(WWW* request, DoneCallback done, Object* object, void* userData, CleanupCallback cleanup)
{
    using namespace www_request;
    // Keeps the request alive for the polling calls even if the caller releases its own reference.
    // The done callback is not called from here, even for a request that has already finished.
    Retain(request);
    auto* wait = new DoneWait{request, done, userData, cleanup};
    CallDelayed(&CheckRequestDone, PPtr<Object>(object), 0.0f, wait, -1.0f, &ReleaseDoneWait,
                kWaitForNextFrame | kRunDynamicFrameRate);
}

void WWW::FeedArchiveStream(WWW* request, bool isFinal)
{
    // Runs again with each call until the header is settled. Too few bytes leave the flag unset,
    // so the next call looks at the longer data from the start.
    if (!request->m_HeaderClassified)
    {
        request->LockPartialData();
        const int kind = www_request::ClassifyArchiveHeader(request->GetPartialData(), request->GetPartialSize());
        request->UnlockPartialData();
        if (kind == kWebArchiveHeaderNotAnArchive)
            request->m_HeaderClassified = true;
        else if (kind == kWebArchiveHeaderParsed)
        {
            // An uncached download gets no URL and version 0, but its CRC is passed on either way.
            auto* download =
                request->m_Cached
                    ? new WebArchiveDownload(request->GetUrl().c_str(), request->m_CacheVersion, request->m_CRC)
                    : new WebArchiveDownload(nullptr, 0, request->m_CRC);
            download->SetThreadPriority(request->m_ThreadPriority);
            download->Retain();
            request->m_ArchiveStream = download;
            request->m_HeaderClassified = true;
        }
    }
    if (request->m_ArchiveStream != nullptr)
    {
        request->LockPartialData();
        // Size and pointer are read under one lock, and just the new part is fed. If 4096 bytes
        // were there when the stream was made and 9000 are there now, this feeds 4904 from offset
        // 4096. A final call passes isFinal on even with no new bytes.
        const uint32_t size = request->GetPartialSize();
        request->m_ArchiveStream->FeedBytes(request->GetPartialData() + request->m_FedBytes, size - request->m_FedBytes,
                                           isFinal);
        request->m_FedBytes = size;
        request->UnlockPartialData();
    }
}

WWW* CreateWWW(const char* url, const void* body, int32_t bodyLength, const WWWHeaders& headers, bool, bool cached,
               int32_t cacheVersion, uint32_t crc)
{
    WWWHeaders sentHeaders = headers;
    // The length test keeps the comparison inside the string. The prefix also covers https; other
    // schemes go without the header. A value the caller set under this name is replaced, in the
    // copy and not in the caller's headers.
    if (std::char_traits<char>::length(url) >= 4 && std::char_traits<char>::compare(url, "http", 4) == 0)
        sentHeaders["X-Darev-Version"] = "4.6.5f1";
    return new iPhoneWWW(url, body, bodyLength, sentHeaders, cached, cacheVersion, crc);
}
