// One line per entry-point call, for tests that check what a caller did.
#ifndef TAVSANESIM_CALL_LOG_H
#define TAVSANESIM_CALL_LOG_H

#include <cstdio>
#include <mutex>
#include <string>

namespace tavsanesim {

class CallLog
{
public:
    CallLog() = default;
    ~CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    // An empty path keeps no log. False when the file cannot be opened.
    bool open(const std::string& path);
    void close();
    void write(const std::string& line);

private:
    std::mutex m_mutex;
    FILE* m_file = nullptr;
};

} // namespace tavsanesim

#endif
