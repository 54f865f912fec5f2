/*
 * Splits an even-length signal into a smooth half and a detail half in place, and joins them
 * again. Each lifting step changes only odd or only even entries from the untouched others, so the
 * same step with the negated factor undoes it; the inverse therefore runs the steps backwards.
 * Other lengths leave the data unchanged, and scratch must hold n values.
 */
#include "Hro7_Ja.h"

// CDF 9/7 by lifting, one level. The doubled end terms are the symmetric
// extension at the signal's ends.
static constexpr f64 kPredict1 = -1.586134342;
static constexpr f64 kUpdate1 = -0.05298011854;
static constexpr f64 kPredict2 = 0.8829110762;
static constexpr f64 kUpdate2 = 0.4435068522;
static constexpr f64 kScale = 1.149604398;
static constexpr f64 kScaleInverse = 0.869864452275695;

static void Predict(f64* x, u32 n, f64 a) {
  for (u32 i = 1; i + 2 < n; i += 2) x[i] += a * (x[i - 1] + x[i + 1]);
  // The last odd entry has no right neighbour, so its left one counts twice.
  x[n - 1] += 2 * a * x[n - 2];
}

static void Update(f64* x, u32 n, f64 a) {
  for (u32 i = 2; i < n; i += 2) x[i] += a * (x[i - 1] + x[i + 1]);
  x[0] += 2 * a * x[1];
}

void fwt97(f64* x, u32 n, f64* scratch) {
  if (n < 2 || (n & 1)) return;  // the end terms need an even length
  Predict(x, n, kPredict1);
  Update(x, n, kUpdate1);
  Predict(x, n, kPredict2);
  Update(x, n, kUpdate2);
  for (u32 i = 0; i < n; i += 2) {
    x[i] *= kScale;
    x[i + 1] *= kScaleInverse;
  }
  // Evens fill the first half, odds the second: for n 8, x[3] goes to scratch[5].
  for (u32 i = 0; i < n; ++i) scratch[(i & 1 ? n / 2 : 0) + i / 2] = x[i];
  for (u32 i = 0; i < n; ++i) x[i] = scratch[i];
}

void iwt97(f64* x, i32 length, f64* scratch) {
  if (length < 2 || (length & 1)) return;
  u32 n = (u32)length;
  for (u32 i = 0; i < n; ++i) scratch[i] = x[i];
  for (u32 i = 0; i < n; ++i) x[i] = scratch[(i & 1 ? n / 2 : 0) + i / 2];
  for (u32 i = 0; i < n; i += 2) {
    x[i] *= kScaleInverse;
    x[i + 1] *= kScale;
  }
  Update(x, n, -kUpdate2);
  Predict(x, n, -kPredict2);
  Update(x, n, -kUpdate1);
  Predict(x, n, -kPredict1);
}
