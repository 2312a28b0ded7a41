/*
 * Runs a small scripted HTTP server inside the test process. The constructor prepares TLS if
 * asked, binds a loopback socket and starts a thread that waits in Serve for a client or for the
 * destructor's wake byte. A connection then passes through ServeConnection: ReadRequest parses it,
 * Answer picks the handler, the request is logged, and WriteResponse sends the result. m_Mutex
 * guards the routes and the log, which test threads and the server thread share; handlers and
 * pauses run on the server thread without that lock.
 */
#include "Tests/Support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "Platform/UrlConnection/UrlParts.h"

namespace loopback_http_server
{
// How long one connection may keep the server waiting for its next bytes.
constexpr int kSocketTimeoutSeconds = 5;
// Compared before each further read, so it is a soft limit: a head at exactly 65536 bytes still
// gets one more read of up to 16384, which makes 81920 the most that is ever held while looking
// for its end.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

std::string TrimBlanks(const std::string& text)
{
    // Text of blanks alone, or none, has no first kept character and gives an empty string. For "
    // a b " the first is at 1 and the last at 3, so three characters are kept and the inner blank
    // stays.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A self-signed certificate for 127.0.0.1 and localhost that is its own authority, so a client
// can trust it as a CA file.
bool MakeCertificate(EVP_PKEY*& key, X509*& certificate)
{
    // Both results are stored in the caller's pointers at once, so on a failure further down the
    // caller still owns and frees whatever was made.
    key = EVP_EC_gen("P-256");
    certificate = X509_new();
    if (key == nullptr || certificate == nullptr)
        return false;
    // The field counts from zero, so 2 means X.509 version 3, which the extensions below need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), static_cast<long>(std::time(nullptr)));
    // Validity starts an hour in the past, so a small clock difference does not make the
    // certificate look not yet valid; it ends a day from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Issuer and subject are the same name, and the context below names the certificate in both
    // roles, which is what makes it self-signed.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const struct
    {
        int nid;
        const char* value;
    } extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
    };
    // CA:TRUE and keyCertSign let the certificate stand as its own authority. The alternative
    // names matter because clients check the host they connected to against them, and an address
    // needs an IP entry rather than a DNS one.
    for (const auto& entry : extensions)
    {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, entry.nid, entry.value);
        if (extension == nullptr)
            return false;
        X509_add_ext(certificate, extension, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers all the fields set above. X509_sign returns
    // the signature's size, zero on failure.
    return X509_sign(certificate, key, EVP_sha256()) != 0;
}

// One accepted connection, plain or TLS.
class LoopbackConnection
{
public:
    // Borrows the socket and the SSL object; ServeConnection closes and frees them after the last
    // use. A null ssl selects plain socket calls.
    LoopbackConnection(int socket, SSL* ssl) : m_Socket(socket), m_Ssl(ssl) {}

    // Returns the number of bytes read, at least 1. An orderly close, an error and an expired
    // receive timeout all come back as -1, so callers need a single test.
    ssize_t ReadSome(char* buffer, size_t size)
    {
        if (m_Ssl != nullptr)
        {
            // SSL_read takes an int, so the size is capped before the conversion.
            const int read = SSL_read(m_Ssl, buffer, static_cast<int>(std::min<size_t>(size, 1 << 30)));
            return read > 0 ? read : -1;
        }
        ssize_t read;
        do
            read = recv(m_Socket, buffer, size, 0);
        while (read < 0 && errno == EINTR);
        return read > 0 ? read : -1;
    }

    bool WriteAll(const char* data, size_t size)
    {
        // A write may take less than it was given, so the loop moves on by what was accepted. A
        // size of zero sends nothing and succeeds, which WriteResponse relies on for empty bodies.
        while (size > 0)
        {
            ssize_t written;
            if (m_Ssl != nullptr)
            {
                const int chunk = static_cast<int>(std::min<size_t>(size, 1 << 20));
                written = SSL_write(m_Ssl, data, chunk);
                if (written <= 0)
                    return false;
            }
            else
            {
                written = send(m_Socket, data, size, MSG_NOSIGNAL);
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    return false;
            }
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

private:
    int m_Socket;
    SSL* m_Ssl;
};

// Reads one request (head and a body of the announced length); false when the client went away
// or sent something that is not HTTP.
bool ReadRequest(LoopbackConnection& connection, LoopbackRequest& request)
{
    std::string received;
    char buffer[16 * 1024];
    size_t headEnd;
    // The blank line may arrive split over two reads, so the search runs over everything received
    // so far, not just the newest piece.
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos)
    {
        if (received.size() > kMaxHeaderBytes)
            return false;
        const ssize_t read = connection.ReadSome(buffer, sizeof(buffer));
        if (read <= 0)
            return false;
        received.append(buffer, static_cast<size_t>(read));
    }
    const std::string head = received.substr(0, headEnd);
    // The last read may already have brought part of the body; those bytes are kept here and count
    // towards the announced length.
    std::string body = received.substr(headEnd + 4);

    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    // The target lies between the first and the last blank. In "GET /a?b=1 HTTP/1.1" these are at
    // 3 and 10, giving the six characters "/a?b=1". A line with one blank has both at the same
    // place and is refused, as is a line with none.
    const size_t methodEnd = requestLine.find(' ');
    const size_t targetEnd = requestLine.rfind(' ');
    if (methodEnd == std::string::npos || targetEnd <= methodEnd)
        return false;
    request.method = requestLine.substr(0, methodEnd);
    request.target = requestLine.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    // With no header lines lineEnd is already npos and the loop is skipped. The last line has no
    // line end of its own, since the head was cut before the blank line, so npos there means "to
    // the end". Lines without a colon are passed over.
    while (lineEnd != std::string::npos)
    {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(line.substr(0, colon), TrimBlanks(line.substr(colon + 1)));
    }

    // Such a client holds its body back until it is told to go on, so the interim answer must go
    // out before the loop below waits for that body.
    if (strcasecmp(request.Header("Expect").c_str(), "100-continue") == 0)
    {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        if (!connection.WriteAll(kContinue, sizeof(kContinue) - 1))
            return false;
    }
    // A missing or non-numeric length reads as 0, which leaves the body empty.
    const size_t length = std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
    while (body.size() < length)
    {
        const ssize_t read = connection.ReadSome(buffer, sizeof(buffer));
        if (read <= 0)
            return false;
        body.append(buffer, static_cast<size_t>(read));
    }
    // Drops bytes beyond the announced length; the connection serves a single request, so nothing
    // later would read them.
    body.resize(length);
    request.body = std::move(body);
    return true;
}

bool WriteResponse(LoopbackConnection& connection, const LoopbackResponse& response)
{
    const std::string& body = response.sharedBody != nullptr ? *response.sharedBody : response.body;
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                       (response.reason.empty() ? HttpReasonPhrase(response.status) : response.reason) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (response.sendContentLength)
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!connection.WriteAll(head.data(), head.size()))
        return false;
    // With a pause after 10 bytes of a 25-byte body, 10 go out, the pause runs, then 15 follow. A
    // count past the end sends the whole body before the pause; a count of 0 pauses right after
    // the head.
    const size_t first = response.pause ? std::min(response.pauseAfterBytes, body.size()) : 0;
    if (first > 0 && !connection.WriteAll(body.data(), first))
        return false;
    if (response.pause)
        response.pause();
    return connection.WriteAll(body.data() + first, body.size() - first);
}
} // namespace loopback_http_server

using namespace loopback_http_server;

std::string LoopbackRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return std::string();
}

bool LoopbackRequest::HasHeader(const std::string& name) const
{
    // Tells a header sent with an empty value from an absent one, which Header cannot.
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return strcasecmp(header.first.c_str(), name.c_str()) == 0; });
}

// Owns the TLS objects. The free functions accept null, so a setup that stopped halfway is cleaned
// up too.
struct LoopbackHttpServer::Tls
{
    ~Tls()
    {
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    SSL_CTX* context = nullptr;
};

// A failing step records its reason in m_StartError and returns before m_ListenSocket is set and
// the thread started, so IsRunning stays false and the destructor has no thread to stop.
LoopbackHttpServer::LoopbackHttpServer(Security security) : m_Security(security)
{
    if (security == Security::kTls)
    {
        m_Tls = std::make_unique<Tls>();
        if (!MakeCertificate(m_Tls->key, m_Tls->certificate))
        {
            m_StartError = "could not make a certificate";
            return;
        }
        const char* folder = std::getenv("TMPDIR");
        std::string path = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") +
                           "/brambleton-loopback-XXXXXX.pem";
        // mkstemps replaces the X characters inside path itself, so path then holds the real name;
        // 4 is the length of the ".pem" suffix it must leave alone.
        const int file = mkstemps(path.data(), 4);
        FILE* stream = file >= 0 ? fdopen(file, "w") : nullptr;
        const bool written = stream != nullptr && PEM_write_X509(stream, m_Tls->certificate) == 1;
        if (stream != nullptr)
            std::fclose(stream);
        if (!written)
        {
            m_StartError = "could not write the certificate file";
            return;
        }
        m_CertificateFile = path;
        m_Tls->context = SSL_CTX_new(TLS_server_method());
        if (m_Tls->context == nullptr || SSL_CTX_use_certificate(m_Tls->context, m_Tls->certificate) != 1 ||
            SSL_CTX_use_PrivateKey(m_Tls->context, m_Tls->key) != 1)
        {
            m_StartError = "could not set up TLS";
            return;
        }
    }

    const int listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below writes the choice back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listenSocket < 0 || bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listenSocket, 16) != 0 ||
        getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(m_WakePipe, O_CLOEXEC) != 0)
    {
        // The text is made before close, which may change errno.
        m_StartError = std::string("could not listen: ") + std::strerror(errno);
        if (listenSocket >= 0)
            close(listenSocket);
        return;
    }
    m_Port = ntohs(address.sin_port);
    // Set before the thread starts, because Serve reads it without a lock.
    m_ListenSocket = listenSocket;
    m_Thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    if (m_Thread.joinable())
    {
        // The byte makes the poll in Serve return. The join then waits for a connection still
        // being served, including its handler and pause, so those must end by themselves. The
        // descriptors are closed after it, when the thread no longer uses them.
        const char stop = 1;
        while (write(m_WakePipe[1], &stop, 1) < 0 && errno == EINTR)
        {
        }
        m_Thread.join();
    }
    for (int descriptor : {m_ListenSocket, m_WakePipe[0], m_WakePipe[1]})
        if (descriptor >= 0)
            close(descriptor);
    if (!m_CertificateFile.empty())
        unlink(m_CertificateFile.c_str());
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return std::string(m_Security == Security::kTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) +
           path;
}

void LoopbackHttpServer::Route(const std::string& method, const std::string& path, LoopbackResponse response)
{
    // The response is kept in the handler and copied for each request; a sharedBody is copied as a
    // pointer, so its text is not.
    Route(method, path, [response = std::move(response)](const LoopbackRequest&) { return response; });
}

void LoopbackHttpServer::Route(const std::string& method, const std::string& path, LoopbackHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second route for the same method and path replaces the first, even while the server runs.
    m_Routes[{method, path}] = std::move(handler);
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

bool LoopbackHttpServer::WaitForRequests(size_t count, int timeoutMilliseconds) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The log is checked before waiting, so requests that came earlier count. Returns false when
    // the time runs out first.
    return m_RequestLogged.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                                    [&] { return m_Requests.size() >= count; });
}

void LoopbackHttpServer::Serve()
{
    // A client that goes away mid-answer must fail the write, not end the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The mask holds for this thread alone. Plain sends pass MSG_NOSIGNAL as well, but SSL_write
    // offers no such flag and depends on the mask.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    for (;;)
    {
        pollfd waits[2] = {{m_ListenSocket, POLLIN, 0}, {m_WakePipe[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the listening socket, so a stop wins over a client that is waiting.
        if (waits[1].revents != 0)
            return;
        const int client = accept4(m_ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            ServeConnection(client);
    }
}

void LoopbackHttpServer::ServeConnection(int socket)
{
    const timeval timeout{kSocketTimeoutSeconds, 0};
    // Set before the handshake, so SSL_accept is held to the same limits as the later reads and
    // writes.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    const int noDelay = 1;
    // Small writes leave at once, so the part of a body sent before a pause is not held back to be
    // joined with later data.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));

    SSL* ssl = nullptr;
    if (m_Tls != nullptr)
    {
        ssl = SSL_new(m_Tls->context);
        SSL_set_fd(ssl, socket);
        if (SSL_accept(ssl) != 1)
        {
            // A client that refused the certificate ends here.
            ERR_clear_error();
            SSL_free(ssl);
            close(socket);
            return;
        }
    }
    LoopbackConnection connection(socket, ssl);
    LoopbackRequest request;
    if (ReadRequest(connection, request))
    {
        // The request is logged after its handler ran and before the answer is written. A handler
        // therefore does not find its own request in the log, while a test may see it there as the
        // pause holds the body back.
        LoopbackResponse response = Answer(request);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(std::move(request));
        }
        m_RequestLogged.notify_all();
        WriteResponse(connection, response);
    }
    if (ssl != nullptr)
    {
        SSL_shutdown(ssl);
        SSL_free(ssl);
        // OpenSSL keeps its error queue per thread, and this thread goes on to the next
        // connection, so leftovers are removed.
        ERR_clear_error();
    }
    shutdown(socket, SHUT_WR);
    close(socket);
}

LoopbackResponse LoopbackHttpServer::Answer(const LoopbackRequest& request)
{
    // "/a?b=1" gives "/a"; without a question mark find returns npos and the whole target is
    // taken.
    const std::string path = request.target.substr(0, request.target.find('?'));
    LoopbackHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto route = m_Routes.find({request.method, path});
        // Copied so that it runs after the lock is released: a handler may then call Route or
        // Requests without a deadlock, and replacing the route meanwhile does not touch the
        // running copy.
        if (route != m_Routes.end())
            handler = route->second;
    }
    if (!handler)
    {
        LoopbackResponse missing;
        missing.status = 404;
        return missing;
    }
    return handler(request);
}
