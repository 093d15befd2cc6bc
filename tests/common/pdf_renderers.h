// The PDF renderers of this process, as the system lists them: the image-file
// library draws PDF pages in processes forked by a zygote that is a child of
// this one. The zygote's spare, forked ahead of need, draws nothing and is
// not counted.
#ifndef NYTEST_PDF_RENDERERS_H
#define NYTEST_PDF_RENDERERS_H

#include <sys/types.h>

#include <set>

namespace nytest {

std::set<pid_t> pdfRenderers();

// True once no renderer is left, waiting up to timeoutMs for those ended to
// be reaped.
bool noPdfRendererLeft(int timeoutMs = 2000);

} // namespace nytest

#endif // NYTEST_PDF_RENDERERS_H
