/*
 * Carries the shared part of a web request: reference counting, error text, completion polling and
 * the handing of downloaded bytes to an optional archive stream. The stream is reached through one
 * global table of functions, so that table has to be filled before a download can be taken for an
 * archive. Feeding first classifies the header, then passes on the bytes that arrived since the
 * last feed. Once a stream exists, it answers for completion and cache state in place of the
 * request. A waiter holds a reference to its request until its record is cleaned up.
 */
#include "Runtime/iphone/WWW.h"

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/iphone/iPhoneWWW.h"

namespace www_request
{
WebArchiveStreamFunctions gWebArchiveStreamFunctions;

// Header classification results.
constexpr int kArchiveHeaderComplete = 0;
// Any other result, 1 for example, leaves the request unclassified, so the next feed parses the
// header again with more data.
constexpr int kArchiveHeaderNotAnArchive = 2;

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
    // The predicate compares the record's address, so other waits registered on the same object
    // stay in place.
    CancelCallDelayed(
        object->GetInstanceID(), &CheckRequestDone,
        [](void* callUserData, void* record) { return callUserData == record; }, wait);
}

void ReleaseDoneWait(void* userData)
{
    auto* wait = static_cast<DoneWait*>(userData);
    // This can delete the request, so the cleanup callback must not count on it still being there.
    WWW::Release(wait->request);
    if (wait->cleanup != nullptr)
        wait->cleanup(wait->userData);
    delete wait;
}
} // namespace www_request

void SetWebArchiveStreamFunctions(const WebArchiveStreamFunctions& functions)
{
    www_request::gWebArchiveStreamFunctions = functions;
}

const WebArchiveStreamFunctions& GetWebArchiveStreamFunctions()
{
    return www_request::gWebArchiveStreamFunctions;
}

WWW::WWW(bool cached, int32_t cacheVersion, uint32_t crc) : m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc)
{
}

WWW::~WWW()
{
    // Goes through the table in force now, which must still hold a release function when the last
    // request with a stream dies.
    if (m_ArchiveStream != nullptr)
        GetWebArchiveStreamFunctions().release(m_ArchiveStream);
}

const char* WWW::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    const WebArchiveStreamFunctions& archives = GetWebArchiveStreamFunctions();
    if (m_ArchiveStream != nullptr)
    {
        if (const char* streamError = archives.error(m_ArchiveStream))
        {
            // Kept in m_Error so the returned pointer outlives this call; later calls then return
            // the same text without asking the stream.
            m_Error = std::string(streamError) + " URL: " + GetUrl();
            return m_Error.c_str();
        }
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

WebArchiveStream* WWW::GetArchiveStream()
{
    return m_ArchiveStream;
}

bool WWW::IsCached()
{
    if (m_ArchiveStream != nullptr)
        return GetWebArchiveStreamFunctions().hasCacheUrl(m_ArchiveStream);
    return m_Cached;
}

void WWW::SetThreadPriority(int32_t priority)
{
    // Stored even without a stream, because FeedArchiveStream hands it to the stream it creates
    // later.
    m_ThreadPriority = priority;
    if (m_ArchiveStream != nullptr)
        GetWebArchiveStreamFunctions().setThreadPriority(m_ArchiveStream, priority);
}

void WWW::Retain(WWW* request)
{
    request->m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void WWW::Release(WWW* request)
{
    // fetch_sub returns the count before the subtraction, so 1 means the last reference has just
    // gone.
    if (request->m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete request;
}

bool WWW::IsDone(WWW* request)
{
    if (request->m_ArchiveStream != nullptr)
        return GetWebArchiveStreamFunctions().isDone(request->m_ArchiveStream);
    return request->IsRequestDone();
}

void WWW::CallWhenDone(WWW* request, DoneCallback done, Object* object, void* userData, CleanupCallback cleanup)
{
    using namespace www_request;
    Retain(request);
    auto* wait = new DoneWait{request, done, userData, cleanup};
    CallDelayed(&CheckRequestDone, PPtr<Object>(object), 0.0f, wait, -1.0f, &ReleaseDoneWait,
                kWaitForNextFrame | kRunDynamicFrameRate);
}

void WWW::FeedArchiveStream(WWW* request, bool isFinal)
{
    using namespace www_request;
    const WebArchiveStreamFunctions& archives = GetWebArchiveStreamFunctions();
    if (!request->m_HeaderClassified)
    {
        // Without the archive streams nothing can be taken for an archive.
        if (archives.parseHeader == nullptr)
        {
            request->m_HeaderClassified = true;
            return;
        }
        // The lock spans both the pointer and the size, so the two describe the same state of the
        // buffer.
        request->LockPartialData();
        const int kind = archives.parseHeader(request->GetPartialData(), request->GetPartialSize());
        request->UnlockPartialData();
        if (kind == kArchiveHeaderNotAnArchive)
            request->m_HeaderClassified = true;
        else if (kind == kArchiveHeaderComplete)
        {
            WebArchiveStream* stream =
                request->m_Cached ? archives.create(request->GetUrl().c_str(), request->m_CacheVersion, request->m_CRC)
                                  : archives.create(nullptr, 0, request->m_CRC);
            archives.setThreadPriority(stream, request->m_ThreadPriority);
            archives.retain(stream);
            request->m_ArchiveStream = stream;
            request->m_HeaderClassified = true;
        }
    }
    if (request->m_ArchiveStream != nullptr)
    {
        request->LockPartialData();
        const uint32_t size = request->GetPartialSize();
        // With 1000 bytes fed earlier and 1500 now held, this passes 500 bytes from offset 1000.
        // It runs even when nothing new arrived, so the stream still learns of isFinal.
        archives.feed(request->m_ArchiveStream, request->GetPartialData() + request->m_FedBytes,
                      size - request->m_FedBytes, isFinal);
        request->m_FedBytes = size;
        request->UnlockPartialData();
    }
}

WWW* CreateWWW(const char* url, const void* body, int32_t bodyLength, const WWWHeaders& headers, bool, bool cached,
               int32_t cacheVersion, uint32_t crc)
{
    WWWHeaders sentHeaders = headers;
    // The length test comes first so that a shorter string is not read past its end. The match is
    // case-sensitive and takes https too.
    if (std::char_traits<char>::length(url) >= 4 && std::char_traits<char>::compare(url, "http", 4) == 0)
        sentHeaders["X-Darev-Version"] = "4.6.5f1";
    return new iPhoneWWW(url, body, bodyLength, sentHeaders, cached, cacheVersion, crc);
}
