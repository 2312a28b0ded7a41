#include "Runtime/handheld/iPhoneWWW.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/serialize/WebArchiveDownload.h"

namespace iphone_www
{
// A request the host cannot start ends at once, so that nobody waits for it.
constexpr const char* kNoHostConnection = "No web connection on this host";
} // namespace iphone_www

iPhoneWWW::iPhoneWWW(const char* url, const void* body, int32_t bodyLength, const WWWHeaders& headers, bool cached,
                     int32_t cacheVersion, uint32_t crc)
    : WWW(cached, cacheVersion, crc)
{
    m_StartTime = GetTimeSinceStartup();
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (body != nullptr && bodyLength > 0)
    {
        if (host.DarevStartWWWConnectionPost != nullptr)
            m_Connection = host.DarevStartWWWConnectionPost(this, headers, url, body, bodyLength);
    }
    else if (host.DarevStartWWWConnectionGet != nullptr)
        m_Connection = host.DarevStartWWWConnectionGet(this, headers, url);
    if (m_Connection == nullptr)
        Failed(iphone_www::kNoHostConnection);
}

iPhoneWWW::~iPhoneWWW()
{
    if (m_Connection != nullptr)
        if (auto destroy = GetDarevHostCallbacks().DarevDestroyWWWConnection)
            destroy(m_Connection);
}

const uint8_t* iPhoneWWW::GetData()
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (m_Connection == nullptr || host.DarevGetWWWData == nullptr)
        return nullptr;
    return static_cast<const uint8_t*>(host.DarevGetWWWData(m_Connection));
}

const uint8_t* iPhoneWWW::GetPartialData()
{
    return GetData();
}

uint32_t iPhoneWWW::GetSize()
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (m_Connection == nullptr || host.DarevGetWWWDataLength == nullptr)
        return 0;
    return static_cast<uint32_t>(host.DarevGetWWWDataLength(m_Connection));
}

uint32_t iPhoneWWW::GetPartialSize()
{
    return GetSize();
}

double iPhoneWWW::GetETA()
{
    return m_Done ? 0.0 : m_EstimatedTime;
}

void iPhoneWWW::Cancel()
{
    if (m_Done || m_Connection == nullptr)
        return;
    if (auto abort = GetDarevHostCallbacks().DarevAbortWWWConnection)
        abort(m_Connection);
}

float iPhoneWWW::GetProgress()
{
    if (m_Done)
        return 1.0f;
    if (m_ExpectedLength == 0)
        return 0.0f;
    return static_cast<float>(GetSize()) / static_cast<float>(m_ExpectedLength);
}

float iPhoneWWW::GetUploadProgress()
{
    return m_ResponseReceived ? 1.0f : static_cast<float>(m_UploadProgress);
}

// The connection's error first; without one, a failed archive (a CRC mismatch, a bad length)
// still reports its error, so a request that gives no bundle never looks successful.
const char* iPhoneWWW::GetError()
{
    return m_HostError.empty() ? WWW::GetError() : m_HostError.c_str();
}

std::string iPhoneWWW::GetUrl()
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (m_Connection == nullptr || host.DarevGetWWWURL == nullptr)
        return std::string();
    const char* url = host.DarevGetWWWURL(m_Connection);
    return url != nullptr ? std::string(url) : std::string();
}

std::string iPhoneWWW::GetResponseHeaders()
{
    return m_HostResponseHeaders;
}

void iPhoneWWW::CompleteArchive()
{
    if (m_ArchiveStream != nullptr)
        m_ArchiveStream->WaitAndUpdate();
}

uint64_t iPhoneWWW::GetExpectedSize()
{
    if (m_ExpectedLength != 0)
        return m_ExpectedLength;
    if (m_ArchiveStream != nullptr && m_ArchiveStream->IsHeaderParsed())
        return m_ArchiveStream->GetCompleteFileSize();
    return 0;
}

void iPhoneWWW::ReceivedResponse(int, uint32_t expectedLength, const char* headers)
{
    m_ResponseReceived = true;
    m_ExpectedLength = expectedLength;
    if (headers != nullptr)
        m_HostResponseHeaders = headers;
}

void iPhoneWWW::StatusError(int status, const char* statusText)
{
    m_Done = true;
    // Room for any int status: a 9-byte buffer would cut one of more than six characters.
    char code[16];
    std::snprintf(code, sizeof(code), "%d: ", status);
    m_HostError = std::string(code) + (statusText != nullptr ? statusText : "");
}

void iPhoneWWW::ReceivedData(uint32_t received, uint32_t expected)
{
    const double elapsed = std::max(GetTimeSinceStartup() - m_StartTime, 0.1);
    const double speed = received / elapsed;
    const double remaining = expected > received ? static_cast<double>(expected - received) : 0.0;
    // Before the first byte there is no speed to divide by: the estimate stays 0, never infinite.
    m_EstimatedTime = speed > 0.0 ? remaining / speed : 0.0;
    FeedArchiveStream(this, false);
}

void iPhoneWWW::SentBodyData(uint32_t written, uint32_t expected)
{
    m_UploadProgress = static_cast<float>(written) / static_cast<float>(expected);
}

void iPhoneWWW::Failed(const char* error)
{
    m_Done = true;
    m_HostError = error != nullptr ? error : "";
    FeedArchiveStream(this, true);
}

void iPhoneWWW::Finished()
{
    m_Done = true;
    FeedArchiveStream(this, true);
}
