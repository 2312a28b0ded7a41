/*
 * Splits URL text into its parts with libcurl's URL parser, joins the parts again without user and
 * password, and turns HTTP status codes into phrases. ParseUrl holds one parser handle per call
 * and reads each part through GetUrlPart, which copies the text out. UrlWithoutUser works from the
 * parts and flags that ParseUrl filled in.
 */
#include "Platform/UrlConnection/UrlParts.h"

#include <curl/curl.h>

namespace url_parts
{
// One part, or false when the URL has none.
bool GetUrlPart(CURLU* url, CURLUPart part, unsigned flags, std::string& value)
{
    char* text = nullptr;
    // libcurl allocates the text on success, and it must be released with curl_free once copied.
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK)
        return false;
    value = text;
    curl_free(text);
    return true;
}
} // namespace url_parts

bool ParseUrl(const std::string& url, UrlParts& parts)
{
    using url_parts::GetUrlPart;
    CURLU* handle = curl_url();
    if (handle == nullptr)
        return false;
    // Clears what an earlier URL left in the struct, so a failed parse leaves it empty too.
    parts = UrlParts();
    // The flag also accepts schemes this libcurl cannot load, so success does not mean the URL is
    // loadable. Text without a scheme, such as "example.com/a", is refused.
    const bool parsed = curl_url_set(handle, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
                        GetUrlPart(handle, CURLUPART_SCHEME, 0, parts.scheme);
    if (parsed)
    {
        // User and password are decoded, so "a%40b" becomes "a@b"; the parts below stay encoded so
        // they can be joined again unchanged.
        parts.hasUser = GetUrlPart(handle, CURLUPART_USER, CURLU_URLDECODE, parts.user);
        GetUrlPart(handle, CURLUPART_PASSWORD, CURLU_URLDECODE, parts.password);
        GetUrlPart(handle, CURLUPART_HOST, 0, parts.host);
        GetUrlPart(handle, CURLUPART_PORT, 0, parts.port);
        GetUrlPart(handle, CURLUPART_PATH, 0, parts.path);
        parts.hasQuery = GetUrlPart(handle, CURLUPART_QUERY, 0, parts.query);
        parts.hasFragment = GetUrlPart(handle, CURLUPART_FRAGMENT, 0, parts.fragment);
    }
    curl_url_cleanup(handle);
    return parsed;
}

std::string UrlWithoutUser(const UrlParts& parts)
{
    std::string url = parts.scheme + "://" + parts.host;
    if (!parts.port.empty())
        url += ":" + parts.port;
    url += parts.path;
    if (parts.hasQuery)
        url += "?" + parts.query;
    if (parts.hasFragment)
        url += "#" + parts.fragment;
    return url;
}

const char* HttpReasonPhrase(int status)
{
    // The phrases are string literals, so the caller may keep the pointer and must not free it.
    switch (status)
    {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 305: return "Use Proxy";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Content";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}
