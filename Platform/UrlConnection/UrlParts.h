// A URL taken apart and put back together: the web requests keep a URL's user and password apart
// from the address they load, and name the address without them.
#pragma once

#include <string>

struct UrlParts
{
    std::string scheme;
    // Percent-decoded.
    std::string user;
    std::string password;
    bool hasUser = false;
    std::string host;
    // Empty when the URL names none.
    std::string port;
    std::string path;
    std::string query;
    bool hasQuery = false;
    std::string fragment;
    bool hasFragment = false;
};

// False for text that is not an absolute URL.
bool ParseUrl(const std::string& url, UrlParts& parts);
// scheme://host[:port]path[?query][#fragment]: everything but the user part.
std::string UrlWithoutUser(const UrlParts& parts);

// The standard reason phrase of an HTTP status ("Not Found" for 404); "Unknown" for others.
const char* HttpReasonPhrase(int status);
