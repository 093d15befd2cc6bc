/*
 * Runs a message pump on a thread of its own. post hands a heap-allocated copy of a file name to
 * the pump, and recognise, on that thread, takes ownership of it and turns the file into its
 * document. start creates the pump and then the thread. finishPosted asks the pump to exit, and
 * join closes the thread and destroys the pump. running() only reports whether the pump exists.
 */
#include "ocr_thread.h"

#include "ocr_document.h"

#include <memory>

namespace {

constexpr NyUInt kRecogniseFile = 1;

} // namespace

OcrThread::~OcrThread()
{
    // The exit request comes before join, because join waits for a thread that would not end while
    // its pump runs.
    if (running()) {
        finishPosted();
        join();
    }
}

// A thread that cannot start takes the pump with it.
bool OcrThread::start(ThreadOpener open)
{
    if (running()) {
        return true;
    }
    if (NyBase_CreateMsgPump(&m_pump) != NYBASE_ERR_OK) {
        m_pump = nullptr;
        return false;
    }
    if (open(&OcrThread::threadFunc, this, &m_thread) != NYBASE_ERR_OK) {
        NyBase_DestroyMsgPump(m_pump);
        m_pump = nullptr;
        m_thread = nullptr;
        return false;
    }
    return true;
}

void OcrThread::post(const QString& fileName)
{
    // The name travels by pointer: recognise deletes it, and it is deleted here when the message
    // is never queued.
    auto* name = new QString(fileName);
    const NyMsg message{kRecogniseFile, name};
    if (!running() || NyBase_PostPumpMessage(m_pump, &message) != NYBASE_ERR_OK) {
        delete name;
    }
}

void OcrThread::finishPosted()
{
    if (running()) {
        NyBase_ExitMsgPump(m_pump);
    }
}

void OcrThread::join()
{
    if (!running()) {
        return;
    }
    NyBase_CloseThread(m_thread);
    m_thread = nullptr;
    NyBase_DestroyMsgPump(m_pump);
    m_pump = nullptr;
}

// The pump is the thread's until join(); nothing else of this object is
// read here.
void OcrThread::threadFunc(NyThread, NyPointer param)
{
    auto* ocr = static_cast<OcrThread*>(param);
    NyBase_RunMsgPump(ocr->m_pump, &OcrThread::recognise, nullptr);
    // Emitted from the OCR thread once the pump has returned.
    emit ocr->finished();
}

void OcrThread::recognise(NyMsgPump, const NyMsg* msg, NyPointer)
{
    if (msg->id != kRecogniseFile) {
        return;
    }
    // Held in a unique_ptr so the name is freed on every path, including a failed recognition.
    const std::unique_ptr<QString> fileName(static_cast<QString*>(msg->data));
    if (recogniseIntoDocument(*fileName) != NYBASE_ERR_OK) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "OcrThread: %s keeps its pages",
                         fileName->toUtf8().constData());
    }
}
