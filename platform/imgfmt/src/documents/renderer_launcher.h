// Starts the renderers of PDF documents: the process's zygote, started on
// the first and again after it went, forks one for each document.
#ifndef NYIMGFMT_DOCUMENTS_RENDERER_LAUNCHER_H
#define NYIMGFMT_DOCUMENTS_RENDERER_LAUNCHER_H

#include "NyBase.h"
#include "unique_fd.h"

#include <string>

namespace nyimgfmt::documents {

// Asks for a renderer of the document; channel receives the library's end of
// its channel, on which the zygote's Started comes first. Any thread.
NyResult launchRenderer(int document, UniqueFd* channel);

// The renderer's executable, beside the module that holds this code (the
// documents plugin, or a program that links the codecs in).
std::string rendererPath();

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_RENDERER_LAUNCHER_H
