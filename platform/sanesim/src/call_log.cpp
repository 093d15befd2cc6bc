/*
 * Appends one line per call to a log file. A mutex lets several entry points write at once, and
 * each line is flushed straight away.
 */
#include "call_log.h"

namespace tavsanesim {

CallLog::~CallLog()
{
    close();
}

bool CallLog::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Reopening first closes any file already open, so each log has only one file.
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    // Append mode keeps the lines of earlier runs.
    m_file = std::fopen(path.c_str(), "a");
    return m_file != nullptr;
}

void CallLog::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void CallLog::write(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file != nullptr) {
        std::fprintf(m_file, "%s\n", line.c_str());
        // Flushing makes the line readable by a test before the process ends.
        std::fflush(m_file);
    }
}

} // namespace tavsanesim
