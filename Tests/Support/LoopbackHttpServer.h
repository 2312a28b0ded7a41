// An HTTP/1.1 server on 127.0.0.1 at a port the system picks, for tests of web requests: routes
// answer by method and path (the query ignored) with a scripted response or a handler, every
// request is logged, and it can speak TLS with a self-signed certificate made at start (written
// to a file the client may trust). One thread serves one connection at a time and closes it after
// each answer; every socket wait is bounded, so a silent client never holds the server.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct LoopbackRequest
{
    std::string method;
    std::string target; // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (ASCII case ignored); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct LoopbackResponse
{
    int status = 200;
    // The standard phrase of the status when empty.
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A large body shared between answers instead of body (not copied per request).
    std::shared_ptr<const std::string> sharedBody;
    // Without a length the body ends when the connection closes.
    bool sendContentLength = true;
    // With a pause, the first pauseAfterBytes of the body go out, then pause runs on the server's
    // thread (a test holds the rest back there, for a bounded time), then the rest follows.
    size_t pauseAfterBytes = 0;
    std::function<void()> pause;
};

using LoopbackHandler = std::function<LoopbackResponse(const LoopbackRequest&)>;

class LoopbackHttpServer
{
public:
    enum class Security
    {
        kPlain,
        kTls,
    };

    // Listens at once; IsRunning tells whether it could (StartError says why not).
    explicit LoopbackHttpServer(Security security = Security::kPlain);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool IsRunning() const { return m_ListenSocket >= 0; }
    const std::string& StartError() const { return m_StartError; }
    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" (https with TLS) followed by the path.
    std::string Url(const std::string& path) const;
    // The certificate the TLS server presents, as a PEM file; empty without TLS.
    const std::string& CertificateFile() const { return m_CertificateFile; }

    void Route(const std::string& method, const std::string& path, LoopbackResponse response);
    void Route(const std::string& method, const std::string& path, LoopbackHandler handler);

    std::vector<LoopbackRequest> Requests() const;
    // Waits at most timeoutMilliseconds for count requests to have been logged.
    bool WaitForRequests(size_t count, int timeoutMilliseconds) const;

private:
    struct Tls;

    void Serve();
    void ServeConnection(int socket);
    LoopbackResponse Answer(const LoopbackRequest& request);

    Security m_Security;
    int m_ListenSocket = -1;
    int m_WakePipe[2] = {-1, -1};
    int m_Port = 0;
    std::string m_StartError;
    std::string m_CertificateFile;
    std::unique_ptr<Tls> m_Tls;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_RequestLogged;
    std::map<std::pair<std::string, std::string>, LoopbackHandler> m_Routes;
    std::vector<LoopbackRequest> m_Requests;
    std::thread m_Thread;
};
