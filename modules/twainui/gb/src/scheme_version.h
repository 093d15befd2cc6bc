#pragma once

namespace gb {

// Version written into every scheme and scheme file ("ver").
constexpr char scheme_version[] = "4.52";

} // namespace gb
