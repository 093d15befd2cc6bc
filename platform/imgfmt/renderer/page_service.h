// A renderer, forked by the zygote: it answers the library's calls on its
// channel one at a time, each under the heap bound of the protocol, for one
// document after another, and ends when the channel closes. A call that
// needs more memory than its bound ends the process, which the library takes
// for a damaged document or page; a call that takes too long is ended by the
// library.
#ifndef NYIMGFMT_RENDERER_PAGE_SERVICE_H
#define NYIMGFMT_RENDERER_PAGE_SERVICE_H

#include "unique_fd.h"

namespace nyimgfmt::renderer {

// Never returns.
[[noreturn]] void servePages(documents::UniqueFd channel);

} // namespace nyimgfmt::renderer

#endif // NYIMGFMT_RENDERER_PAGE_SERVICE_H
