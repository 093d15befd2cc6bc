// The work of an export, free of any window: reads every page of the listed
// files in turn and writes them as numbered single files, into one
// multi-page TIFF, PDF or OFD file, or into one animated GIF. Runs on the
// export dialog's worker thread; tests run it directly.
#ifndef NY_EXPORT_RUN_H
#define NY_EXPORT_RUN_H

#include "NyBase.h"
#include "export_plan.h"
#include "output_quality.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace export_run {

struct Request
{
    export_plan::Target target;
    bool multiPage = false;
    bool ocr = false;
    OutputQuality settings;
    QStringList fileNames;
    std::vector<int> pageCounts; // of fileNames, counted beforehand
};

struct Outcome
{
    NyResult code = NYBASE_ERR_OK; // the first failure, 0 when none
    int written = 0;               // pages that reached a target file
    bool stopped = false;          // the stop flag ended the run early
};

// Gets the running number of pages handled before and after each page.
using Progress = std::function<void(int handled)>;

// A target folder that cannot be written ends the run before any file is
// touched. Every target file is written atomically by the image-file library: a page
// or document that fails leaves no partial file, and an existing file is
// replaced only by a complete one. A multi-page file or GIF that ends early
// (stop or failure) is completed with the pages written so far.
Outcome run(const Request& request, const std::atomic<bool>& stop, const Progress& progress);

} // namespace export_run

#endif
