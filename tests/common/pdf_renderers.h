// The PDF renderers of this process, as the system lists them: the image-file
// library reads PDF documents in processes forked by a zygote that is a child
// of this one. A renderer that holds a document is named apart from the
// zygote's spare and from renderers kept idle for the next document.
#ifndef NYTEST_PDF_RENDERERS_H
#define NYTEST_PDF_RENDERERS_H

#include <sys/types.h>

#include <set>

namespace nytest {

// The renderers that hold a document.
std::set<pid_t> pdfRenderers();
// The renderers kept for the next document.
std::set<pid_t> pdfIdleRenderers();
// Every process of the zygote's: spare, idle and holding a document.
std::set<pid_t> pdfRendererProcesses();
// The zygote, or 0 when none runs.
pid_t pdfZygote();

// True once no renderer holds a document, waiting up to timeoutMs for those
// ended to be reaped.
bool noPdfRendererLeft(int timeoutMs = 2000);
// True once none of these processes is left, waiting up to timeoutMs.
bool processesGone(const std::set<pid_t>& processes, int timeoutMs = 5000);
// This process's children that ended and were not reaped.
std::set<pid_t> zombieChildren();

} // namespace nytest

#endif // NYTEST_PDF_RENDERERS_H
