/*
 * Opens an image reader that stop() can interrupt from another thread. stop() marks the object
 * stopped and stops whatever reader is open at that moment, and open() refuses, or closes,
 * anything opened once stopped.
 */
#include "stoppable_read.h"

NyImgFmtReader StoppableRead::open(const std::string& fileName)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            return nullptr;
        }
    }
    // Opened outside the lock, so that stop() never waits for a file to open.
    NyImgFmtReader reader = nullptr;
    if (NyImgFmt_OpenImageReader(fileName.c_str(), 0, &reader) != NYBASE_ERR_OK) {
        return nullptr;
    }
    {
        // stop() may have run while the file was opening; in that case the reader is closed below
        // and null is returned.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopped) {
            m_reader = reader;
            return reader;
        }
    }
    NyImgFmt_CloseImageReader(reader);
    return nullptr;
}

void StoppableRead::close(NyImgFmtReader reader)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The reader is forgotten only if it is the current one, so stop() cannot later reach a
        // reader that was closed.
        if (m_reader == reader) {
            m_reader = nullptr;
        }
    }
    NyImgFmt_CloseImageReader(reader);
}

void StoppableRead::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    if (m_reader != nullptr) {
        NyImgFmt_StopImageReader(m_reader);
    }
}
