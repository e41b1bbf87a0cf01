// Runtime choice of the widest vector unit for a few hot loops: on x86-64 the compiler makes an
// AVX2 copy and a baseline (SSE2) copy of the function and the loader picks one for the machine;
// elsewhere (the browser's WebAssembly, other processors) there is the one plain copy. So with
// clang (the fuzz build), whose version 14 gives the chooser another name than the function's,
// so that calls from other files would not link.
#pragma once

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__) && !defined(__clang__)
#define BRUMBLOX_WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define BRUMBLOX_WIDEST_VECTORS
#endif
