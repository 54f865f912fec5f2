/*
 * Multiplies matrices as b times a, in full with SSE or for the upper 3x3 block in scalar code.
 * Both finish the result in locals before storing, so out may be a or b.
 */
#include "Hro1_Zz.h"

#include <xmmintrin.h>

// Row i of b a is the combination of a's rows weighted by row i of b.
void Hro1_Zz__Do09__TaVe__ChyZu_wf44(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* a, const Hro1_Zz__Matrix4* b) {
  // Aligned loads and stores: the rows of all three matrices must sit on 16-byte boundaries.
  __m128 a0 = _mm_load_ps(a->m[0]), a1 = _mm_load_ps(a->m[1]);
  __m128 a2 = _mm_load_ps(a->m[2]), a3 = _mm_load_ps(a->m[3]);
  __m128 r[4];
  for (int i = 0; i < 4; ++i) {
    __m128 w = _mm_load_ps(b->m[i]);
    __m128 s = _mm_mul_ps(_mm_shuffle_ps(w, w, 0x00), a0);
    s = _mm_add_ps(s, _mm_mul_ps(_mm_shuffle_ps(w, w, 0x55), a1));
    s = _mm_add_ps(s, _mm_mul_ps(_mm_shuffle_ps(w, w, 0xAA), a2));
    r[i] = _mm_add_ps(s, _mm_mul_ps(_mm_shuffle_ps(w, w, 0xFF), a3));
  }
  for (int i = 0; i < 4; ++i) _mm_store_ps(out->m[i], r[i]);
}

void Hro1_Zz__Do09__TaVe__GoGru__ChyZu_wf44(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* a,
                                            const Hro1_Zz__Matrix4* b) {
  // Row 3 and column 3 of out keep what they held.
  f32 r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = b->m[i][0] * a->m[0][j] + b->m[i][1] * a->m[1][j] + b->m[i][2] * a->m[2][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out->m[i][j] = r[i][j];
}
