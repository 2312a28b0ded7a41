/*
 * Runs URL loads on one shared curl multi handle and reports them to delegates. The constructor
 * prepares a transfer, but nothing is loaded until PumpUrlConnections lets curl run its callbacks
 * and then passes finished transfers to Finish. A delegate hears the response once, before any
 * data, and hears nothing more after a cancel. It may create, cancel or destroy connections from
 * inside a call, because the busy flag postpones changes to curl's handles. The shared loop has no
 * lock, so connections and the pump belong on one thread.
 */
#include "Platform/UrlConnection/UrlConnection.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace url_connection
{
// Beyond this many redirects a load fails, as a loop would never end.
constexpr long kMaxRedirects = 16;

struct ConnectionLoop
{
    CURLM* multi = nullptr;
    // While curl runs transfers, or a delegate hears of one, handles are neither added, removed
    // nor freed: those changes wait for the pump's end.
    bool busy = false;
    // Filled while busy and emptied by RunPendingChanges. A transfer in pendingRetires has lost
    // its connection and is owned by that queue.
    std::vector<UrlConnection::Transfer*> pendingStarts;
    std::vector<UrlConnection::Transfer*> pendingDetaches;
    std::vector<UrlConnection::Transfer*> pendingRetires;
    // Changes together with Transfer::attached, so transfers waiting in pendingStarts are not
    // counted.
    size_t activeCount = 0;
    std::string extraCAFile;
};

ConnectionLoop& Loop()
{
    static ConnectionLoop loop;
    return loop;
}
} // namespace url_connection

using namespace url_connection;

// The part of a connection that curl points to. It is separate so that it can outlive a
// UrlConnection destroyed inside a callback, while curl is still using the handle.
struct UrlConnection::Transfer
{
    ~Transfer()
    {
        // The handle goes first, since it refers to the header list without owning it. It must
        // already be out of the multi handle.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    UrlConnectionDelegate* delegate = nullptr;
    UrlConnection* connection = nullptr;
    // Curl reads the body in place during the upload, so it must stay unchanged as long as the
    // handle.
    std::string body;
    std::string extraCAFile;
    // The header block of the answer being received; a new status line starts a new block, so
    // what remains when the body starts is the final answer's.
    UrlHeaderList headers;
    bool responseDelivered = false;
    bool cancelled = false;
    bool attached = false;
    // Starts at -1 so that a first report of 0 bytes counts as a change.
    int64_t lastUploaded = -1;
};

namespace url_connection
{
// Does nothing for a transfer that is not attached, so cancelling, finishing and retiring may each
// call it.
void Detach(UrlConnection::Transfer* transfer)
{
    if (transfer->attached)
    {
        curl_multi_remove_handle(Loop().multi, transfer->easy);
        transfer->attached = false;
        --Loop().activeCount;
    }
}

// Gives the delegate the final answer once; false when the delegate cancelled on it.
bool DeliverResponse(UrlConnection::Transfer* transfer)
{
    if (transfer->responseDelivered)
        return !transfer->cancelled;
    // Set before the delegate is called, so the response cannot be given twice.
    transfer->responseDelivered = true;
    UrlResponse response;
    const char* scheme = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_SCHEME, &scheme);
    // Comparing four letters in either case accepts both http and https. Other schemes, such as
    // file, give a response without status or headers.
    response.isHttp = scheme != nullptr && strncasecmp(scheme, "http", 4) == 0;
    if (response.isHttp)
    {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        // Stays -1 when the server names no length.
        curl_off_t length = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        response.statusCode = static_cast<int>(status);
        response.expectedContentLength = length;
        response.headers = std::move(transfer->headers);
    }
    transfer->headers.clear();
    transfer->delegate->DidReceiveResponse(*transfer->connection, response);
    // The delegate may have destroyed the connection by now, but the transfer itself lives until
    // the pending changes run.
    return !transfer->cancelled;
}

// Curl hands over one header line per call, not terminated by a zero. Returning 0 for a cancelled
// transfer makes curl stop it.
size_t ReceiveHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<UrlConnection::Transfer*>(user);
    const size_t length = size * count;
    if (transfer->cancelled)
        return 0;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // After a redirect, the second "HTTP/" line drops the headers of the first answer.
    if (line.compare(0, 5, "HTTP/") == 0)
        transfer->headers.clear();
    else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0)
    {
        // "Content-Type: text/html" gives the name "Content-Type" and the value "text/html"; a
        // name with nothing after the colon gets an empty value. The blank line that closes a
        // block has no colon and is skipped.
        const size_t valueStart = line.find_first_not_of(" \t", colon + 1);
        transfer->headers.emplace_back(line.substr(0, colon),
                                       valueStart == std::string::npos ? std::string() : line.substr(valueStart));
    }
    return length;
}

// The first chunk triggers the response. An answer without a body never gets here, so Finish
// delivers its response instead.
size_t ReceiveData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<UrlConnection::Transfer*>(user);
    const size_t length = size * count;
    // Any count but the one given stops the transfer.
    if (transfer->cancelled || !DeliverResponse(transfer))
        return 0;
    transfer->delegate->DidReceiveData(*transfer->connection, data, length);
    return transfer->cancelled ? 0 : length;
}

// Curl calls this repeatedly, also when nothing has moved, so equal counts are dropped. A result
// other than 0 aborts the transfer.
int ReportProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto* transfer = static_cast<UrlConnection::Transfer*>(user);
    if (transfer->cancelled)
        return 1;
    if (uploadTotal > 0 && uploaded != transfer->lastUploaded)
    {
        transfer->lastUploaded = uploaded;
        transfer->delegate->DidSendBodyData(*transfer->connection, uploaded, uploadTotal);
    }
    return transfer->cancelled ? 1 : 0;
}

// Adds the extra authorities to the store curl filled from the system bundle.
CURLcode TrustExtraAuthorities(CURL*, void* sslContext, void* user)
{
    auto* transfer = static_cast<UrlConnection::Transfer*>(user);
    // The store still belongs to the SSL context and must not be freed here.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    // A file that cannot be loaded fails the connection, and the delegate hears of it as an error.
    return X509_STORE_load_file(store, transfer->extraCAFile.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// Inside a callback the start only joins the queue; RunPendingChanges calls this again once curl
// may be changed.
void Attach(UrlConnection::Transfer* transfer)
{
    ConnectionLoop& loop = Loop();
    if (loop.busy)
    {
        loop.pendingStarts.push_back(transfer);
        return;
    }
    if (curl_multi_add_handle(loop.multi, transfer->easy) == CURLM_OK)
    {
        transfer->attached = true;
        ++loop.activeCount;
    }
}

// Takes over the transfer from its connection. Curl must let go of the handle before the transfer
// is deleted, hence Detach first.
void Retire(UrlConnection::Transfer* transfer)
{
    ConnectionLoop& loop = Loop();
    if (loop.busy)
    {
        loop.pendingRetires.push_back(transfer);
        return;
    }
    Detach(transfer);
    delete transfer;
}

// Must run with busy off, or Attach would queue the starts again. Detaches come before retires
// because both queues can hold the same transfer, and retiring deletes it.
void RunPendingChanges()
{
    ConnectionLoop& loop = Loop();
    std::vector<UrlConnection::Transfer*> detaches;
    detaches.swap(loop.pendingDetaches);
    for (UrlConnection::Transfer* transfer : detaches)
        if (std::find(loop.pendingRetires.begin(), loop.pendingRetires.end(), transfer) == loop.pendingRetires.end())
            Detach(transfer);
    std::vector<UrlConnection::Transfer*> retires;
    retires.swap(loop.pendingRetires);
    for (UrlConnection::Transfer* transfer : retires)
    {
        // A connection created and destroyed within the same callback is still waiting to start;
        // left there, it would be attached after its deletion.
        std::erase(loop.pendingStarts, transfer);
        Detach(transfer);
        delete transfer;
    }
    std::vector<UrlConnection::Transfer*> starts;
    starts.swap(loop.pendingStarts);
    for (UrlConnection::Transfer* transfer : starts)
        Attach(transfer);
}

// Leaves the transfer detached, then tells the delegate the outcome unless it was cancelled. The
// transfer may be deleted by the time this returns.
void Finish(UrlConnection::Transfer* transfer, CURLcode result)
{
    Detach(transfer);
    if (transfer->cancelled)
        return;
    ConnectionLoop& loop = Loop();
    // The delegate often drops its connection in these calls; busy keeps the transfer alive until
    // they are done.
    loop.busy = true;
    if (result == CURLE_OK)
    {
        // Delivers the response now if no data came, and skips the finish call if the delegate
        // cancels on hearing it.
        if (DeliverResponse(transfer))
            transfer->delegate->DidFinishLoading(*transfer->connection);
    }
    else
        transfer->delegate->DidFailWithError(*transfer->connection, curl_easy_strerror(result));
    loop.busy = false;
    RunPendingChanges();
}
} // namespace url_connection

// No delegate call happens in here: the first comes from a later pump, so the delegate must stay
// alive until the connection is cancelled or destroyed.
UrlConnection::UrlConnection(const UrlRequest& request, UrlConnectionDelegate& delegate) : m_Transfer(new Transfer)
{
    ConnectionLoop& loop = Loop();
    if (loop.multi == nullptr)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        loop.multi = curl_multi_init();
    }
    Transfer* transfer = m_Transfer;
    transfer->delegate = &delegate;
    transfer->connection = this;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    // Lets the pump find the transfer again from the bare handle in curl's message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A request may name a file, but a redirect may lead only to http or https.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReceiveHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReceiveData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    // Curl calls the progress function only when this is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
    if (!loop.extraCAFile.empty())
    {
        // A copy of its own, so a later change of the shared path does not touch this transfer.
        transfer->extraCAFile = loop.extraCAFile;
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &TrustExtraAuthorities);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, transfer);
        // The cached store is shared between transfers: the extra authorities must not reach it.
        curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    }

    if (!request.user.empty() && !request.password.empty())
    {
        curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
        // More than one method: curl asks without credentials first and answers a challenge.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
        // Credentials stay with the first host and are not sent on to another one after a
        // redirect.
        curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    }

    for (const auto& [name, value] : request.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    if (request.method == "POST")
    {
        // Copied into the transfer because curl keeps only the pointer, and the request may be
        // gone before the upload.
        transfer->body = request.body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        // The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        // No waiting for a "100 Continue" that many servers never send.
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    // Comes last, since from here on the next pump may run the transfer.
    Attach(transfer);
}

UrlConnection::~UrlConnection()
{
    // Marks the transfer cancelled, so no callback uses the connection pointer after this object
    // is gone.
    Cancel();
    Retire(m_Transfer);
}

// Calling it again does nothing. During a callback the handle stays attached for now, and the flag
// alone keeps the delegate from further calls.
void UrlConnection::Cancel()
{
    if (m_Transfer->cancelled)
        return;
    m_Transfer->cancelled = true;
    ConnectionLoop& loop = Loop();
    if (loop.busy)
        loop.pendingDetaches.push_back(m_Transfer);
    else
        Detach(m_Transfer);
}

bool UrlConnection::IsCancelled() const
{
    return m_Transfer->cancelled;
}

void PumpUrlConnections(int waitMilliseconds)
{
    ConnectionLoop& loop = Loop();
    if (loop.multi == nullptr)
        return;
    // Waits only when something is attached, as curl would otherwise sleep for the whole time with
    // nothing to wait for.
    if (waitMilliseconds > 0 && loop.activeCount > 0)
        curl_multi_poll(loop.multi, nullptr, 0, waitMilliseconds, nullptr);
    // Covers every callback made from within curl_multi_perform; the changes they asked for follow
    // right after it.
    loop.busy = true;
    int running = 0;
    curl_multi_perform(loop.multi, &running);
    loop.busy = false;
    RunPendingChanges();

    // One message at a time: a delegate call may end other connections, whose messages then go.
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(loop.multi, &queued))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Result and transfer are read first, because the message is no longer valid once Finish
        // removes the handle.
        const CURLcode result = message->data.result;
        UrlConnection::Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        Finish(transfer, result);
    }
}

// A finished transfer still counts until the pump has handled its message.
size_t GetActiveUrlConnectionCount()
{
    return Loop().activeCount;
}

// Affects only connections created afterwards.
void SetUrlConnectionExtraCAFile(const std::string& path)
{
    Loop().extraCAFile = path;
}

const std::string& GetUrlConnectionExtraCAFile()
{
    return Loop().extraCAFile;
}
