// iPhoneWWW: the platform's web request. The host's connection (DarevStartWWWConnectionGet/Post
// of the host callbacks) does the transfer and reports back through the DarevHostWWW... entry
// points below, with this request as the host's udata; the downloaded bytes stay in the host's
// connection and are read in place.
#pragma once

#include "Runtime/handheld/WWW.h"

class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* body, int32_t bodyLength, const WWWHeaders& headers, bool cached,
              int32_t cacheVersion, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    uint32_t GetSize() override;
    uint32_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    std::string GetUrl() override;
    std::string GetResponseHeaders() override;
    bool HasDownloaded() override { return m_Done; }
    void CompleteArchive() override;
    int32_t GetType() override { return kPlainDownload; }
    ~iPhoneWWW() override;
    bool IsRequestDone() override { return m_Done; }
    virtual uint64_t GetExpectedSize();

    // The host connection's events.
    void ReceivedResponse(int status, uint32_t expectedLength, const char* headers);
    void StatusError(int status, const char* statusText);
    void ReceivedData(uint32_t received, uint32_t expected);
    void SentBodyData(uint32_t written, uint32_t expected);
    void Failed(const char* error);
    void Finished();

private:
    void* m_Connection = nullptr;
    std::string m_HostResponseHeaders;
    std::string m_HostError;
    double m_StartTime = 0.0;
    double m_EstimatedTime = 0.0;
    double m_UploadProgress = 0.0;
    uint64_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};
