// A local https server for the version service's tests: 127.0.0.1 only,
// with a certificate made for it, serving the files of a folder and keeping
// every POST body as a file (see https_test_server.py for the path prefixes
// that make it slow, refusing or unreadable). Stopped when destroyed.
#ifndef NYTEST_HTTPS_TEST_SERVER_H
#define NYTEST_HTTPS_TEST_SERVER_H

#include "temp_folder.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace nytest {

class HttpsTestServer
{
public:
    // Throws std::runtime_error when the certificate or the server cannot be
    // made. delaySeconds: how long "/slow/" waits.
    explicit HttpsTestServer(double delaySeconds = 5.0);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int port() const { return m_port; }
    // "https://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = std::string()) const;
    // The certificate to trust, a PEM file.
    std::string certificate() const { return m_folder.file("cert.pem"); }

    // Puts a file to serve at path (below the served folder).
    void serve(const std::string& path, const std::string& content) const;
    // The POST bodies received so far, in order, as (path, body).
    std::vector<std::pair<std::string, std::string>> posts() const;

    // Writes a new settings file naming this server (base path appended)
    // with the certificate and timeout; returns its path.
    std::string writeSettings(const std::string& basePath, int timeoutSeconds) const;

    // An address on which nothing listens: a port this server held and gave up.
    static std::string downUrl();

private:
    TempFolder m_folder;
    pid_t m_pid = -1;
    int m_toServer = -1;
    int m_port = 0;
    mutable int m_settingsFiles = 0;
};

// The MD5 of a text as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& data);

// size bytes that are no text, to serve as a package.
std::string packageBytes(size_t size);
// A whole file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

} // namespace nytest

#endif
