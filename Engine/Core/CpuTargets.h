#pragma once
// Target strings for kernels built for a wider instruction set than the build's own and chosen at
// run time. g++ also takes the preferred vector width there (so AVX-512 code uses 512-bit
// registers); clang has no such target feature and would drop the whole attribute.
#if defined(__clang__)
#define ENGINE_TARGET_AVX512 "avx512f,avx512bw,avx512dq,avx512vl"
#else
#define ENGINE_TARGET_AVX512 "avx512f,avx512bw,avx512dq,avx512vl,prefer-vector-width=512"
#endif
