#include "https_test_server.h"

#include "NyBase.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// The process environment, handed to every spawned child so that it inherits this process's
// variables.
extern char** environ;

namespace nytest {

namespace {

namespace fs = std::filesystem;

// argv for exec: the arguments' texts and a closing NULL.
std::vector<char*> argvOf(std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    // One slot more than the arguments, for the closing NULL.
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        // The pointers point into the strings themselves, so arguments must outlive argv and must
        // not be resized while argv is used.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Runs a command found through PATH and waits for it. Returns its exit code, or -1 when it could
// not start or was ended by a signal.
int spawnAndWait(std::vector<std::string> arguments)
{
    std::vector<char*> argv = argvOf(arguments);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    // Blocks until the child ends, so the exit status read below is final.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void writeFile(const std::string& path, const std::string& content)
{
    // Parent folders are made first, so serve works for nested paths such as "a/b/file".
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // A failed open or write shows up here, and it throws with the path.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

std::string readWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are. Copying rdbuf reads the whole file at once, and
    // nothing is copied when the open failed.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// The first line the server prints, "PORT <n>"; 0 when none comes in time.
int readPort(int fd)
{
    // Reads one byte at a time, so nothing after the first newline is consumed from the pipe.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t n = read(fd, &c, 1);
        // End of file (the server exited or closed stdout) or a read error gives 0.
        if (n <= 0) {
            return 0;
        }
        if (c == '\n') {
            int port = 0;
            // Example: the line "PORT 8443" gives 8443; a first line in any other form gives 0.
            return std::sscanf(line.c_str(), "PORT %d", &port) == 1 ? port : 0;
        }
        line.push_back(c);
    }
    return 0;
}

} // namespace

HttpsTestServer::HttpsTestServer(double delaySeconds)
{
    const std::string cert = m_folder.file("cert.pem");
    const std::string key = m_folder.file("key.pem");
    if (spawnAndWait({NYTEST_OPENSSL, "req", "-x509", "-newkey", "ec", "-pkeyopt",
                      "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert,
                      "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                      "subjectAltName=IP:127.0.0.1", "-batch"}) != 0) {
        throw std::runtime_error("openssl could not make the test certificate");
    }
    fs::create_directories(m_folder.file("root"));
    fs::create_directories(m_folder.file("posts"));

    int toServer[2] = {-1, -1};
    int fromServer[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's pipe ends out of the child; the dup2 copies made for stdin and
    // stdout do not carry the flag.
    if (pipe2(toServer, O_CLOEXEC) != 0 || pipe2(fromServer, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipes for the test server");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], STDOUT_FILENO);
    const std::string script = NYTEST_HTTPS_SERVER_SCRIPT;
    // std::to_string prints six decimals, so 5.0 is passed as "5.000000".
    const std::string delay = std::to_string(delaySeconds);
    const std::string root = m_folder.file("root");
    const std::string posts = m_folder.file("posts");
    std::vector<std::string> arguments = {NYTEST_PYTHON3, script, "--root", root, "--posts", posts,
                                          "--cert",       cert,   "--key",  key,  "--delay", delay};
    std::vector<char*> argv = argvOf(arguments);
    // posix_spawn does not search PATH, so NYTEST_PYTHON3 has to name the interpreter's path.
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the child's ends here means the server sees end of file on stdin once m_toServer is
    // closed. It also means readPort sees end of file if the server exits.
    close(toServer[0]);
    close(fromServer[1]);
    m_toServer = toServer[1];
    if (spawned != 0) {
        m_pid = -1;
        close(fromServer[0]);
        throw std::runtime_error("python3 could not start the test server");
    }
    // Blocks until the server prints its first line, ends, or about 20 seconds pass.
    m_port = readPort(fromServer[0]);
    close(fromServer[0]);
    if (m_port == 0) {
        throw std::runtime_error("the test server did not tell its port");
    }
}

// Closing its input stops the server; one that does not end is ended.
HttpsTestServer::~HttpsTestServer()
{
    // End of file on the server's stdin is what tells it to stop.
    if (m_toServer >= 0) {
        close(m_toServer);
    }
    // m_pid stays -1 when the server was never started.
    if (m_pid <= 0) {
        return;
    }
    // Polls 100 times at 50 ms, so the server gets about five seconds to exit on its own.
    for (int i = 0; i < 100; ++i) {
        // WNOHANG returns 0 while the child runs and its pid once it has been reaped.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The blocking waitpid after SIGKILL reaps the child, so no zombie is left.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

std::string HttpsTestServer::url(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(m_port) + path;
}

void HttpsTestServer::serve(const std::string& path, const std::string& content) const
{
    // path is relative to the served root folder; writeFile creates any folders it names.
    writeFile(m_folder.file("root/" + path), content);
}

std::vector<std::pair<std::string, std::string>> HttpsTestServer::posts() const
{
    std::vector<std::pair<std::string, std::string>> received;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_folder.file("posts"))) {
        // Only .json files count as received bodies.
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Sorted by path, which orders the bodies by their file names.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        // The path is the stem after its first '-': "2-check.json" gives "check". A stem without
        // '-' makes find return npos, and npos + 1 wraps to 0, so the whole stem is kept.
        received.emplace_back(name.substr(name.find('-') + 1), readWholeFile(file.string()));
    }
    return received;
}

std::string HttpsTestServer::writeSettings(const std::string& basePath, int timeoutSeconds) const
{
    // The counter is raised first, so the files are settings-1.cfg, settings-2.cfg and so on; it
    // is mutable so this const method can count.
    std::string file = m_folder.file("settings-" + std::to_string(++m_settingsFiles) + ".cfg");
    writeFile(file, "[version]\nserver=" + url(basePath) + "\nca_file=" + certificate() +
                        "\ntimeout=" + std::to_string(timeoutSeconds) + "\n");
    return file;
}

std::string HttpsTestServer::downUrl()
{
    // If socket fails it returns -1, bind then fails too, and the function throws.
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // sin_port is 0 here, so the kernel picks a free loopback port, and getsockname reads back
    // which one.
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    close(sock);
    // The port is free again once the socket is closed; the URL has no path.
    return "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

std::string md5Hex(const std::string& data)
{
    // An MD5 digest is 16 bytes, so the result is 32 hex digits.
    NyByte digest[16] = {};
    NyBase_MakeMd5(reinterpret_cast<const NyByte*>(data.data()), static_cast<NyUInt>(data.size()),
                   digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const NyByte byte : digest) {
        // High nibble first: a byte 0xA5 gives "a5".
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

std::string packageBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // Byte i is i*31 mod 251, for example i = 9 gives 279 - 251 = 28. Since 251 is prime and
        // 31 is not a multiple of it, the pattern repeats every 251 bytes, and byte 0 is a zero
        // byte.
        bytes[i] = static_cast<char>(i * 31 % 251);
    }
    return bytes;
}

} // namespace nytest
