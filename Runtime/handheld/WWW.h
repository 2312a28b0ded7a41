// WWW: the engine's reference-counted web request, a base that knows no platform. It downloads one
// URL into memory (GET) or sends a body and downloads the answer (POST); scripts, the hardware
// report and the web archives use it. Downloaded bytes that turn out to be a web archive are fed to
// a web-archive download, which decodes them on its own thread. Main thread only; the reference
// count alone is atomic.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class Object;
class WebArchiveDownload;

using WWWHeaders = std::map<std::string, std::string>;

class WWW
{
public:
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    // Download kinds of GetType.
    enum : int32_t
    {
        kPlainDownload = 1,
        kCachedDownload = 2,
    };

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint32_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null without an error.
    virtual const char* GetError();
    virtual void SetError(const std::string& error);
    virtual std::string GetUrl() = 0;
    virtual std::string GetResponseHeaders();
    virtual bool HasDownloaded() = 0;
    virtual void CompleteArchive() = 0;
    // 1: access allowed.
    virtual int32_t GetSecurityPolicy();
    virtual int32_t GetType() = 0;
    virtual WebArchiveDownload* GetArchiveStream();
    virtual bool IsCached();
    virtual void SetThreadPriority(int32_t priority);
    virtual ~WWW();
    virtual bool IsRequestDone() = 0;

    static void Retain(WWW* request);
    // Deletes the request at the last reference.
    static void Release(WWW* request);
    // The archive stream's state when there is one, else the request's.
    static bool IsDone(WWW* request);
    using DoneCallback = void (*)(Object* object, void* userData);
    using CleanupCallback = void (*)(void* userData);
    // Calls done(object, userData) once the request is done, from the delayed-call passes of the
    // object (never in the frame of the call); cleanup(userData), when given, runs once after.
    static void CallWhenDone(WWW* request, DoneCallback done, Object* object, void* userData,
                             CleanupCallback cleanup);
    // Hands the bytes not fed before to the archive stream, classifying the first bytes once.
    static void FeedArchiveStream(WWW* request, bool isFinal);

    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }
    // The audio clip that streams the download: set by the clip, cleared when it is destroyed.
    void SetAudioClip(Object* clip) { m_AudioClip = clip; }
    Object* GetAudioClip() const { return m_AudioClip; }

protected:
    WWW(bool cached, int32_t cacheVersion, uint32_t crc);

    WebArchiveDownload* m_ArchiveStream = nullptr;
    bool m_HeaderClassified = false;
    uint32_t m_FedBytes = 0;
    std::string m_Error;
    bool m_Cached;
    int32_t m_CacheVersion;
    uint32_t m_CRC;
    int32_t m_ThreadPriority = 2;
    std::string m_ResponseHeaders;
    std::atomic<int32_t> m_ReferenceCount{1};
    Object* m_AudioClip = nullptr;
};

// A new request with one reference, owned by the caller. A null body or a length of 0 or less
// makes a GET, any other body a POST. URLs beginning "http" carry "X-Darev-Version".
WWW* CreateWWW(const char* url, const void* body, int32_t bodyLength, const WWWHeaders& headers, bool ignored,
               bool cached, int32_t cacheVersion, uint32_t crc);
