// The renderers of PDF documents. A document gets a renderer that closed its
// last document cleanly when one is kept, else a new one that the process's
// zygote forks; the zygote is started on the first document and again after
// it went.
#ifndef NYIMGFMT_DOCUMENTS_RENDERER_LAUNCHER_H
#define NYIMGFMT_DOCUMENTS_RENDERER_LAUNCHER_H

#include "NyBase.h"
#include "message_channel.h"
#include "unique_fd.h"

#include <string>

namespace nyimgfmt::documents {

struct RendererProcess
{
    UniqueFd channel;
    // Null for a new renderer until its Started brings it.
    UniqueFd pidfd;

    // Ends it at once; a wait on its channel ends too.
    void end() const;
};

// A renderer for a new document: one kept, or a new one whose Started comes
// first on its channel. Any thread.
NyResult takeRenderer(Deadline deadline, RendererProcess* renderer);

// A renderer whose document is open and answered its last call: the document
// is closed, and the renderer kept for the next one while few are.
void keepRenderer(RendererProcess renderer);

// The renderer's executable, beside the module that holds this code (the
// documents plugin, or a program that links the codecs in).
std::string rendererPath();

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_RENDERER_LAUNCHER_H
