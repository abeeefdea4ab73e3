#pragma once

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Engine {

// Flush-to-zero and denormals-are-zero on this thread while in scope, restored afterwards. The
// fluid's passes run under it, drawn or on planes alike: the splats' falloff tails would
// otherwise make the Jacobi sweeps crawl through denormals, and both paths must round alike.
class FlushDenormals {
public:
#if defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }
    ~FlushDenormals() { _mm_setcsr(saved_); }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    unsigned saved_;
#endif
};

}  // namespace Engine
