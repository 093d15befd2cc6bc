// Collects what Qt's debug output receives while it lives, so that a test can
// show that a normal path prints nothing to the terminal.
#ifndef NY_TEST_DEBUG_OUTPUT_RECORDER_H
#define NY_TEST_DEBUG_OUTPUT_RECORDER_H

#include <QStringList>
#include <QtGlobal>

class DebugOutputRecorder
{
public:
    DebugOutputRecorder() : m_previous(qInstallMessageHandler(&DebugOutputRecorder::collect))
    {
        s_lines.clear();
    }
    ~DebugOutputRecorder() { qInstallMessageHandler(m_previous); }
    DebugOutputRecorder(const DebugOutputRecorder&) = delete;
    DebugOutputRecorder& operator=(const DebugOutputRecorder&) = delete;

    // The debug lines so far, one entry each.
    QStringList lines() const { return s_lines; }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg) {
            s_lines << message;
        }
    }

    QtMessageHandler m_previous;
    static inline QStringList s_lines;
};

#endif
