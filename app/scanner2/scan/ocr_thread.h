// Text recognition of a scan-into run's files on a thread of its own: each
// file posted is turned into one searchable document under the same name,
// in the order posted. A file whose document cannot be made keeps its
// scanned pages.
#ifndef NY_OCR_THREAD_H
#define NY_OCR_THREAD_H

#include "NyBase.h"
#include "thread_opener.h"

#include <QObject>
#include <QString>

class OcrThread : public QObject
{
    Q_OBJECT

public:
    explicit OcrThread(QObject* parent = nullptr) : QObject(parent) {}
    // Ends the thread after the files posted.
    ~OcrThread() override;

    // False when the thread cannot start; true when it runs already.
    bool start(ThreadOpener open);
    bool running() const { return m_pump != nullptr; }
    // Refused unless the thread runs.
    void post(const QString& fileName);
    // The thread ends after the files posted, then emits finished().
    void finishPosted();
    // Waits for the thread that finishPosted() ended.
    void join();

signals:
    // From the thread, once every file posted is done.
    void finished();

private:
    static void threadFunc(NyThread thread, NyPointer param);
    static void recognise(NyMsgPump pump, const NyMsg* msg, NyPointer param);

    NyMsgPump m_pump = nullptr;
    NyThread m_thread = nullptr;
};

#endif
