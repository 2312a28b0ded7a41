/*
 * Carries the engine's web requests over the host's UrlConnection and reports their progress back.
 * The installed callbacks are the engine's way in: a start call builds a delegate by its
 * configured class name, builds a request through the configured provider, and opens the
 * connection with the delegate as its listener. Connection events then fill the delegate's status,
 * header and data and are forwarded to the engine interface with the caller's udata. The engine
 * holds the delegate as an opaque pointer and must hand it back to be destroyed.
 */
#include "Classes/Darev/WWWConnection.h"

#include <algorithm>
#include <map>
#include <strings.h>

#include "Classes/HostAssert.h"
#include "Platform/UrlConnection/UrlParts.h"

namespace www_connection
{
const char* const kWWWConnectionSource = "Classes/Darev/WWWConnection";
// An announced length is only the server's word: beyond this nothing is reserved up front, and the
// data grows as it arrives.
constexpr int64_t kMaxReservedLength = int64_t(1) << 30;

// The map is a local static, built on first use, so a class can be registered from another file's
// static initializer whatever the initialization order.
std::map<std::string, DarevWWWConnectionDelegateFactory>& DelegateClasses()
{
    const DarevWWWConnectionDelegateFactory makeDelegate = [](const std::string& url, void* udata)
    { return new DarevWWWConnectionDelegate(url, udata); };
    // The self-signed-certificate delegate answers server trust with the standard evaluation and
    // falls back to the default handling otherwise: here that is the connection's own verification.
    static std::map<std::string, DarevWWWConnectionDelegateFactory> classes = {
        {"DarevWWWConnectionDelegate", makeDelegate},
        {"DarevWWWConnectionSelfSignedCertDelegate", makeDelegate},
    };
    return classes;
}

// Carries just the URL, method and headers; StartConnection adds the body and startConnection the
// credentials.
UrlRequest MakeDefaultRequest(const char* method, const std::string& url, const WWWHeaderMap& headers)
{
    UrlRequest request;
    request.url = url;
    request.method = method;
    request.headers.assign(headers.begin(), headers.end());
    return request;
}

std::map<std::string, DarevWWWRequestProvider>& RequestProviders()
{
    static std::map<std::string, DarevWWWRequestProvider> providers = {
        {"DarevWWWRequestDefaultProvider", &MakeDefaultRequest},
    };
    return providers;
}

// "Name: value\n" per field in arrival order; a repeated field joins the first, comma-separated.
std::string HeaderText(const UrlHeaderList& headers)
{
    UrlHeaderList merged;
    for (const auto& [name, value] : headers)
    {
        // Field names match without regard to case and the first spelling is kept: "Vary: A"
        // followed by "vary: B" gives the one line "Vary: A, B".
        auto same = std::find_if(merged.begin(), merged.end(), [&name = name](const auto& field) {
            return strcasecmp(field.first.c_str(), name.c_str()) == 0;
        });
        if (same != merged.end())
            same->second += ", " + value;
        else
            merged.emplace_back(name, value);
    }
    std::string text;
    text.reserve(1024);
    for (const auto& [name, value] : merged)
        text += name + ": " + value + "\n";
    return text;
}

DarevWWWConnectionDelegate* Delegate(void* connection)
{
    // A void pointer carries no type, so it must have been made from a DarevWWWConnectionDelegate
    // pointer. StartConnection returns that type, which means a subclass is converted to the base
    // before it becomes void.
    return static_cast<DarevWWWConnectionDelegate*>(connection);
}

DarevWWWConnectionDelegate* StartConnection(void* udata, const WWWHeaderMap& headers, const char* url,
                                            const void* body, int length)
{
    DarevWWWConnectionDelegate* delegate = DarevWWWConnectionDelegate::newDelegateWithCStringURL(url, udata);
    // The body pointer and not the length picks the method: a non-null body of length 0 is still a
    // POST, with Content-Length 0. The URL is taken from the delegate because user and password
    // have been removed from it there.
    UrlRequest request =
        DarevWWWConnectionDelegate::newRequestForHTTPMethod(body != nullptr ? "POST" : "GET", delegate->url(), headers);
    if (body != nullptr)
    {
        // The bytes are copied, so the caller may release its buffer once the start call returns.
        // The length must not be negative, as it is converted to an unsigned size.
        request.body.assign(static_cast<const char*>(body), static_cast<size_t>(length));
        // The body's length is set, replacing one the caller gave in any case: a second length
        // would let the server cut the body short or refuse the request.
        std::erase_if(request.headers, [](const auto& field)
                      { return strcasecmp(field.first.c_str(), "Content-Length") == 0; });
        request.headers.emplace_back("Content-Length", std::to_string(length));
    }
    delegate->startConnection(std::move(request));
    return delegate;
}
} // namespace www_connection

using namespace www_connection;

WWWConnectionSettings& GetWWWConnectionSettings()
{
    static WWWConnectionSettings settings;
    return settings;
}

void RegisterWWWConnectionDelegateClass(const std::string& name, DarevWWWConnectionDelegateFactory factory)
{
    // An existing entry of the same name is replaced. The name is looked up again for each new
    // delegate, so the change applies from the next connection on.
    DelegateClasses()[name] = factory;
}

void RegisterWWWRequestProvider(const std::string& name, DarevWWWRequestProvider provider)
{
    // Takes effect only before the first request is built, because newRequestForHTTPMethod keeps
    // the provider it found then.
    RequestProviders()[name] = provider;
}

DarevWWWConnectionDelegate::DarevWWWConnectionDelegate(const std::string& url, void* udata) : _udata(udata)
{
    UrlParts parts;
    // extractUserPassFromUrl also fills _user and _password as a side effect. A URL that cannot be
    // parsed, or names no user, is kept exactly as given.
    _url = ParseUrl(url, parts) && parts.hasUser ? extractUserPassFromUrl(url) : url;
}

DarevWWWConnectionDelegate::~DarevWWWConnectionDelegate()
{
    cleanup();
}

DarevWWWConnectionDelegate* DarevWWWConnectionDelegate::newDelegateWithURL(const std::string& url, void* udata)
{
    // The configured name must be registered. The factory's object is owned by the caller, and for
    // engine connections DarevDestroyWWWConnection deletes it.
    const auto found = DelegateClasses().find(GetWWWConnectionSettings().delegateClassName);
    DAREV_HOST_ASSERT(found != DelegateClasses().end(), "You MUST subclass DarevWWWConnectionDelegate",
                      kWWWConnectionSource, 85);
    return found->second(url, udata);
}

DarevWWWConnectionDelegate* DarevWWWConnectionDelegate::newDelegateWithCStringURL(const char* url, void* udata)
{
    return newDelegateWithURL(url != nullptr ? url : "", udata);
}

UrlRequest DarevWWWConnectionDelegate::newRequestForHTTPMethod(const char* method, const std::string& url,
                                                              const WWWHeaderMap& headers)
{
    // Looked up once per process, as the provider cannot change under running requests.
    static const DarevWWWRequestProvider provider = []
    {
        const auto found = RequestProviders().find(GetWWWConnectionSettings().requestProviderName);
        DAREV_HOST_ASSERT(found != RequestProviders().end(), "You MUST implement DarevWWWRequestProvider protocol",
                          kWWWConnectionSource, 101);
        return found->second;
    }();
    return provider(method, url, headers);
}

std::string DarevWWWConnectionDelegate::extractUserPassFromUrl(const std::string& url)
{
    UrlParts parts;
    if (!ParseUrl(url, parts))
        return url;
    _user = parts.user;
    _password = parts.password;
    // The query stays: without it the request would load another resource than the one named.
    return UrlWithoutUser(parts);
}

void DarevWWWConnectionDelegate::startConnection(UrlRequest request)
{
    // Set after the provider has run, so the credentials from the URL replace any the provider put
    // in the request, even when they are empty.
    request.user = _user;
    request.password = _password;
    // The connection receives this object by reference as its listener, so the delegate must stay
    // at the same address while the connection exists.
    _connection = std::make_unique<UrlConnection>(request, *this);
}

void DarevWWWConnectionDelegate::cleanup()
{
    _url.clear();
    _responseHeader.clear();
    // The connection goes before the buffer that its data events append to.
    _connection.reset();
    _data.Clear();
}

void DarevWWWConnectionDelegate::DidReceiveResponse(UrlConnection& connection, const UrlResponse& response)
{
    DarevHostInterface* engine = GetDarevHostInterface();
    // A response that is not HTTP has no status of its own and is reported as 200, with a null
    // header.
    _status = 200;
    if (response.isHttp)
    {
        _responseHeader = HeaderText(response.headers);
        _status = response.statusCode;
        // A negative expected length becomes 0, which the rest of the class treats as unknown.
        _estimatedLength = std::max<int64_t>(response.expectedContentLength, 0);
        // For a status such as 404 the engine first hears of the error, then the connection is
        // cancelled, and the response report below is still sent with the same status.
        if (_status < 200 || _status >= 300)
        {
            if (engine != nullptr)
                engine->DarevHostWWWStatusError(_udata, _status, HttpReasonPhrase(_status));
            connection.Cancel();
        }
    }
    if (engine != nullptr)
        engine->DarevHostWWWReceivedResponse(_udata, _status, static_cast<int>(_estimatedLength),
                                             response.isHttp ? _responseHeader.c_str() : nullptr);
}

void DarevWWWConnectionDelegate::DidReceiveData(UrlConnection& connection, const void* bytes, size_t length)
{
    // Space is reserved once, at the first chunk. An announced 5000000 bytes is reserved in full,
    // while an unknown length or one above 1073741824 starts with 1024.
    if (!_dataStarted)
    {
        _dataStarted = true;
        _data.Reserve(_estimatedLength > 0 && _estimatedLength <= kMaxReservedLength
                          ? static_cast<size_t>(_estimatedLength)
                          : 1024);
    }
    _data.Append(bytes, length);
    // The engine is told the total received so far, not the size of this chunk.
    if (DarevHostInterface* engine = GetDarevHostInterface())
        engine->DarevHostWWWReceivedData(_udata, static_cast<int>(_data.Size()), static_cast<int>(_estimatedLength));
    // The flag is read after the engine's callback, so an abort requested during that callback
    // already applies to this chunk. Setting the flag cancels nothing by itself; it waits for data
    // to arrive.
    if (_shouldAbort)
        connection.Cancel();
}

void DarevWWWConnectionDelegate::DidSendBodyData(UrlConnection&, int64_t totalWritten, int64_t totalExpected)
{
    if (DarevHostInterface* engine = GetDarevHostInterface())
        engine->DarevHostWWWSentBodyData(_udata, static_cast<int>(totalWritten), static_cast<int>(totalExpected));
}

void DarevWWWConnectionDelegate::DidFailWithError(UrlConnection&, const std::string& error)
{
    if (DarevHostInterface* engine = GetDarevHostInterface())
        engine->DarevHostWWWFailed(_udata, error.c_str());
}

void DarevWWWConnectionDelegate::DidFinishLoading(UrlConnection&)
{
    // The delegate and its data outlive this report, so the engine can still fetch the bytes until
    // it destroys the connection.
    if (DarevHostInterface* engine = GetDarevHostInterface())
        engine->DarevHostWWWFinished(_udata);
}

void InstallWWWConnectionCallbacks(DarevHostCallbacks& callbacks)
{
    callbacks.DarevStartWWWConnectionGet = [](void* udata, const WWWHeaderMap& headers, const char* url) -> void*
    { return StartConnection(udata, headers, url, nullptr, 0); };
    callbacks.DarevStartWWWConnectionPost = [](void* udata, const WWWHeaderMap& headers, const char* url,
                                               const void* body, int length) -> void*
    { return StartConnection(udata, headers, url, body, length); };
    callbacks.DarevDestroyWWWConnection = [](void* connection) { delete Delegate(connection); };
    // The pointer is borrowed from the delegate's buffer: a later chunk may move it, and
    // destroying the connection ends it.
    callbacks.DarevGetWWWData = [](void* connection) -> const void* { return Delegate(connection)->data().Data(); };
    callbacks.DarevGetWWWDataLength = [](void* connection)
    { return static_cast<int>(Delegate(connection)->data().Size()); };
    // Also borrowed, and it is the URL without user and password, which may differ from the text
    // the engine passed in.
    callbacks.DarevGetWWWURL = [](void* connection) { return Delegate(connection)->url().c_str(); };
    callbacks.DarevAbortWWWConnection = [](void* connection) { Delegate(connection)->setShouldAbort(true); };
}
