/*
 * Maps a library result code to a translated message using a fixed table searched in order.
 * QT_TRANSLATE_NOOP only marks the strings for extraction; the translation happens when resultText
 * looks the string up.
 */
#include "result_text.h"

#include "NyImgFmt.h"
#include "NyImgProc.h"

#include <QCoreApplication>

namespace {

struct ResultRow
{
    NyResult code;
    const char* text;
};

// Each text is the untranslated source string, and its translation is found in the context
// "MainWindow" at call time, so the context here and the one in resultText must match.
const ResultRow kResultRows[] = {
    {NYBASE_ERR_OUTOFMEMORY, QT_TRANSLATE_NOOP("MainWindow", "Out of memory")},
    {NYBASE_ERR_ACCESSDENIED, QT_TRANSLATE_NOOP("MainWindow", "Insufficient access rights")},
    {NYBASE_ERR_FILENOTEXIST, QT_TRANSLATE_NOOP("MainWindow", "File does not exist")},
    {NYBASE_ERR_LOADLIBRARY, QT_TRANSLATE_NOOP("MainWindow", "Failed to load dynamic library")},
    {NYBASE_ERR_FILEERROR, QT_TRANSLATE_NOOP("MainWindow", "File data error")},
    {NYIMGFMT_ERR_FORMAT, QT_TRANSLATE_NOOP("MainWindow", "Image format processing error")},
    {NYIMGFMT_ERR_UNSUPPORTED, QT_TRANSLATE_NOOP("MainWindow", "Unsupported image format")},
    {NYIMGFMT_ERR_TOOLARGE, QT_TRANSLATE_NOOP("MainWindow", "Image too large")},
    {NYIMGFMT_ERR_WRITE,
     QT_TRANSLATE_NOOP("MainWindow", "Failed to write the file (disk full or I/O error)")},
    {NYIMGFMT_ERR_READ, QT_TRANSLATE_NOOP("MainWindow", "Failed to read the file")},
    {NYIMGPROC_ERR_PROCESS, QT_TRANSLATE_NOOP("MainWindow", "Image processing failed")},
    {NYIMGPROC_ERR_OCRINIT, QT_TRANSLATE_NOOP("MainWindow", "Ocr init failed")},
    {NYIMGPROC_ERR_OCR, QT_TRANSLATE_NOOP("MainWindow", "Ocr failed")},
};

const char kFailed[] = QT_TRANSLATE_NOOP("MainWindow", "Failed");

} // namespace

QString resultText(NyResult code)
{
    const char* text = kFailed;
    // Linear search in which the first matching row wins; NYBASE_ERR_OK and any unlisted code fall
    // back to "Failed".
    for (const ResultRow& row : kResultRows) {
        if (row.code == code) {
            text = row.text;
            break;
        }
    }
    return QCoreApplication::translate("MainWindow", text);
}
