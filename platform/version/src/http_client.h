// The service's requests over libcurl: https only, peer and host verified,
// bounded in time and, for answers read into memory, in size.
#ifndef NYVERSION_HTTP_CLIENT_H
#define NYVERSION_HTTP_CLIENT_H

#include "NyVersion.h"
#include "service_config.h"

#include <string>

namespace nyversion {

class HttpClient
{
public:
    explicit HttpClient(const ServiceConfig& config) : m_config(config) {}

    // The whole answer of a GET; over maxBytes it is refused as invalid data.
    NyResult get(const std::string& url, size_t maxBytes, std::string& body) const;
    // Posts a JSON document; any 2xx status is an acceptance.
    NyResult postJson(const std::string& url, const std::string& json) const;
    // Writes the answer into a temporary file beside path, renamed over
    // path when complete and removed otherwise.
    NyResult download(const std::string& url, const std::string& path,
                      NyVersion_DownloadCallback callback, void* param) const;

private:
    const ServiceConfig& m_config;
};

// Percent-encodes everything but RFC 3986's unreserved characters, so that
// a text stays one path segment.
std::string pathSegment(const std::string& text);

} // namespace nyversion

#endif
