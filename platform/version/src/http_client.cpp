/*
 * Runs the version service's GET, JSON POST and file download through libcurl easy handles. Each
 * request takes a new handle from newEasy, which prepare restricts to https (including redirects),
 * peer and host verification and a connect timeout. resultOf maps the curl code to a library
 * result. get collects the answer in memory up to a byte limit. download streams the answer into a
 * PartFile, which is renamed over the target only after a complete transfer. pathSegment
 * percent-encodes texts that are placed into request paths.
 */
#include "http_client.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace nyversion {

namespace {

// A sixth redirect ends the request as CURLE_TOO_MANY_REDIRECTS, which resultOf reports as
// refused.
constexpr long kMaxRedirects = 5;

struct EasyDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

Easy newEasy()
{
    // curl_global_init is not thread-safe and must run before any easy handle exists, so call_once
    // runs it once across threads. If it fails, every later call returns null, and callers report
    // that as out of memory.
    static std::once_flag once;
    static CURLcode globalInit = CURLE_OK;
    std::call_once(once, [] { globalInit = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return Easy(globalInit == CURLE_OK ? curl_easy_init() : nullptr);
}

// What every request shares: https only (redirects too), the peer's
// certificate and name checked, a bound on the time to connect.
void prepare(CURL* curl, const ServiceConfig& config, const std::string& url)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Both the first request and every redirect target are limited to https.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name, not merely to be present.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, config.caFile.c_str());
    }
    // Only the connect phase is bounded here. get and postJson add a total limit, and download
    // adds a stall limit.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, config.timeoutSeconds);
    // Statuses of 400 and above end the transfer as CURLE_HTTP_RETURNED_ERROR instead of being
    // read as a body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Stops libcurl from using signals for its timeouts, because several threads may run requests
    // at once.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "libTavVersion/" NYVERSION_RELEASE);
}

// A redirect that leaves https and an answer that is no http at all both
// end as an unsupported protocol; only the first has a status.
bool isRedirect(CURL* curl)
{
    long status = 0;
    // This is the code of the last response. It stays 0 when no http answer arrived, which makes
    // the request count as invalid data.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 300 && status < 400;
}

// CURLE_PARTIAL_FILE counts as a lost connection, not as bad data. Codes not listed here become a
// general failure.
NyResult resultOf(CURL* curl, CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return NYBASE_ERR_OK;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return NYVERSION_ERR_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return NYBASE_ERR_TIMEOUT;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return NYVERSION_ERR_CERTIFICATE;
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_TOO_MANY_REDIRECTS:
        return NYVERSION_ERR_REFUSED;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return isRedirect(curl) ? NYVERSION_ERR_NOT_HTTPS : NYBASE_ERR_INVALIDDATA;
    case CURLE_ABORTED_BY_CALLBACK:
        return NYVERSION_ERR_ABORTED;
    case CURLE_WRITE_ERROR:
        return NYBASE_ERR_FILEERROR;
    case CURLE_OUT_OF_MEMORY:
        return NYBASE_ERR_OUTOFMEMORY;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return NYBASE_ERR_INVALIDDATA;
    default:
        return NYBASE_ERR_FAIL;
    }
}

struct MemorySink
{
    std::string* body;
    size_t maxBytes;
    // tooLarge separates an overflow from other write errors, which libcurl reports with the same
    // code.
    bool tooLarge = false;
};

size_t writeToMemory(char* data, size_t size, size_t count, void* userdata)
{
    auto* sink = static_cast<MemorySink*>(userdata);
    const size_t bytes = size * count;
    // Example: with 900 bytes held, 200 arriving and a limit of 1024, the total is 1100. Returning
    // 0 makes libcurl stop with a write error.
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// The answer to a post is not kept, but it must be consumed; returning the full count keeps the
// transfer going.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t writeToFile(char* data, size_t size, size_t count, void* userdata)
{
    // fwrite counts whole items, so multiplying by size gives bytes. A short write makes libcurl
    // stop, and the download reports a file error.
    return std::fwrite(data, size, count, static_cast<FILE*>(userdata)) * size;
}

struct Progress
{
    NyVersion_DownloadCallback callback;
    void* param;
};

// total is 0 while the size is unknown. A nonzero answer from the callback makes libcurl stop with
// CURLE_ABORTED_BY_CALLBACK, which is reported as aborted.
int reportProgress(void* userdata, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    const auto* progress = static_cast<const Progress*>(userdata);
    if (progress->callback == nullptr) {
        return 0;
    }
    return progress->callback(static_cast<uint64_t>(total), static_cast<uint64_t>(received),
                              progress->param) != 0
               ? 1
               : 0;
}

// A temporary file beside the target, removed unless it was renamed. A
// download is written as it arrives, not held whole for the base library's
// file writer, so it keeps a file of its own, flushed to disk before the rename.
class PartFile
{
public:
    explicit PartFile(const std::string& target) : m_name(target + ".part-XXXXXX")
    {
        // mkstemp creates the file and replaces the six X characters in m_name in place. On
        // failure the name is cleared so that the destructor removes nothing.
        const int fd = mkstemp(m_name.data());
        if (fd < 0) {
            m_name.clear();
            return;
        }
        m_file = fdopen(fd, "wb");
        // The name is kept here, so the destructor still unlinks the empty file. file() returning
        // null tells download to give up.
        if (m_file == nullptr) {
            close(fd);
        }
    }
    ~PartFile()
    {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
        if (!m_name.empty()) {
            unlink(m_name.c_str());
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    FILE* file() const { return m_file; }

    // Closes the file and puts it at target; false when either fails.
    bool commit(const std::string& target)
    {
        // fsync runs before the rename so that the renamed file's contents are on disk. m_file is
        // cleared even on failure, so the destructor never closes the file twice and still unlinks
        // the temporary file.
        const bool flushed = std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!flushed || !closed || std::rename(m_name.c_str(), target.c_str()) != 0) {
            return false;
        }
        m_name.clear();
        return true;
    }

private:
    std::string m_name;
    FILE* m_file = nullptr;
};

} // namespace

NyResult HttpClient::get(const std::string& url, size_t maxBytes, std::string& body) const
{
    if (!isHttps(url)) {
        return NYVERSION_ERR_NOT_HTTPS;
    }
    Easy curl = newEasy();
    if (!curl) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    prepare(curl.get(), m_config, url);
    // Unlike a download, the whole request, including the transfer, must finish within the
    // timeout.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, m_config.timeoutSeconds);
    std::string received;
    MemorySink sink{&received, maxBytes};
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeToMemory);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl.get());
    // This is checked before resultOf because an overflow reaches libcurl as a write error, which
    // would otherwise be mapped to a file error.
    if (sink.tooLarge) {
        return NYBASE_ERR_INVALIDDATA;
    }
    const NyResult result = resultOf(curl.get(), code);
    // On failure body keeps its old contents.
    if (result == NYBASE_ERR_OK) {
        body.swap(received);
    }
    return result;
}

NyResult HttpClient::postJson(const std::string& url, const std::string& json) const
{
    if (!isHttps(url)) {
        return NYVERSION_ERR_NOT_HTTPS;
    }
    Easy curl = newEasy();
    if (!curl) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    // libcurl uses the list during perform, so it must outlive that call; the unique_ptr frees it
    // on every return.
    HeaderList headers(curl_slist_append(nullptr, "Content-Type: application/json"));
    if (!headers) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    prepare(curl.get(), m_config, url);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, m_config.timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // The size is given explicitly, so libcurl does not use strlen. json stays alive through
    // perform because it belongs to the caller.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, json.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, discard);
    return resultOf(curl.get(), curl_easy_perform(curl.get()));
}

// A package may take long; only a transfer that stalls for the timeout
// ends.
NyResult HttpClient::download(const std::string& url, const std::string& path,
                              NyVersion_DownloadCallback callback, void* param) const
{
    if (!isHttps(url)) {
        return NYVERSION_ERR_NOT_HTTPS;
    }
    Easy curl = newEasy();
    if (!curl) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    // The temporary file is created before any transfer starts. On every error return its
    // destructor removes it and leaves path untouched.
    PartFile part(path);
    if (part.file() == nullptr) {
        return NYBASE_ERR_FILEERROR;
    }
    prepare(curl.get(), m_config, url);
    // The transfer ends as a timeout only after staying below one byte per second for
    // timeoutSeconds; there is no limit on total time.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, m_config.timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, part.file());
    Progress progress{callback, param};
    // libcurl calls the progress function only while NOPROGRESS is off.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &progress);
    const NyResult result = resultOf(curl.get(), curl_easy_perform(curl.get()));
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    return part.commit(path) ? NYBASE_ERR_OK : NYBASE_ERR_FILEERROR;
}

std::string pathSegment(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // "." and ".." would name this segment's folder or the one above.
    const bool onlyDots = text == "." || text == "..";
    std::string encoded;
    for (const unsigned char c : text) {
        // A dot is kept unless the whole text is dots: "1.2" stays as it is, while ".." becomes
        // "%2E%2E".
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || (c == '.' && !onlyDots) ||
                                c == '_' || c == '~';
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            // Each byte is encoded on its own, as two uppercase hex digits: a space (0x20) becomes
            // "%20". The unsigned char keeps the shift non-negative for bytes above 0x7F.
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0F]);
        }
    }
    return encoded;
}

} // namespace nyversion
