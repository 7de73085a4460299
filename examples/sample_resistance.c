/* The sample host's resistance step: it builds the cells of the sample
 * section (the steel I-beam under the concrete slab of section/flamma.dat)
 * on lines of its own, heats them by a temperature field of its choice (hot
 * bottom flange, cool slab top), passes the EN 1994-1-2 reduction curves of
 * structural steel and normal-weight concrete, and asks SECTRES for the
 * plastic resistances. SECTRES writes "mixta.res" in the folder.
 *
 * Lengths in m and strengths in MPa give forces in MN and moments in MN*m;
 * they are printed in kN and kN*m.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "norva_section.h"

#define LINES NORVA_SECTION_LINES
#define MATERIALS NORVA_SECTION_MATERIALS
#define POINTS NORVA_SECTION_POINTS
#define NX 6  /* x-lines */
#define NY 16 /* y-lines */
#define FOLDER_CHARS 200

/* Material numbers as FLAMMACALC numbers the regions of the sample section
 * (region 1, AIR, has number 1). */
enum { BOTTOM_FLANGE = 2, WEB = 3, TOP_FLANGE = 4, SLAB = 5 };

static const float curve_temperatures[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
static const float steel_factors[13] = {1, 1, 1, 1, 1, 0.78f, 0.47f, 0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0};
static const float concrete_factors[13] = {1, 1, 0.95f, 0.85f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f, 0.08f, 0.04f, 0.01f, 0};

/* Sets material m to 13-point curves with strength f in compression and,
 * when tension is nonzero, the same in tension. */
static void set_material(int m, float f, const float *factors, int tension, float *tcomp, float *ttens,
                         float *kcomp, float *ktens, float *rroom, int16_t *ncurve) {
  for (int p = 0; p < 13; ++p) {
    tcomp[p * MATERIALS + m - 1] = curve_temperatures[p];
    ttens[p * MATERIALS + m - 1] = curve_temperatures[p];
    kcomp[p * MATERIALS + m - 1] = factors[p];
    ktens[p * MATERIALS + m - 1] = tension ? factors[p] : 0.0f;
  }
  rroom[m - 1] = f;
  rroom[MATERIALS + m - 1] = tension ? f : 0.0f;
  ncurve[m - 1] = 13;
  ncurve[MATERIALS + m - 1] = 13;
}

/* The host's temperature field: 650 °C at the bottom flange falling
 * linearly to 450 °C at the slab underside, then to 20 °C at its top. */
static float temperature_at(float y) {
  if (y <= 0.3f) return 650.0f - 200.0f * y / 0.3f;
  return 450.0f - 430.0f * (y - 0.3f) / 0.12f;
}

int sample_resistance(const char *folder) {
  static const float x[NX] = {0.0f, 0.225f, 0.29645f, 0.30355f, 0.375f, 0.6f};
  static float xmech[LINES], ymech[LINES], tfield[LINES * LINES];
  static float tcomp[MATERIALS * POINTS], ttens[MATERIALS * POINTS], kcomp[MATERIALS * POINTS],
      ktens[MATERIALS * POINTS], rroom[MATERIALS * POINTS];
  static int16_t ncurve[MATERIALS * 2], seg[(NX - 1) * (NY - 1)];
  int16_t folder_text[FOLDER_CHARS];
  size_t n = strlen(folder);
  for (size_t i = 0; i < FOLDER_CHARS; ++i)
    folder_text[i] = i < n ? (int16_t)(unsigned char)folder[i] : (int16_t)' ';

  /* y-lines: bottom flange, the web in 7 rows, top flange, the slab in 6. */
  memcpy(xmech, x, sizeof x);
  ymech[0] = 0.0f;
  ymech[1] = 0.0107f;
  for (int j = 1; j <= 7; ++j) ymech[1 + j] = 0.0107f + (0.2893f - 0.0107f) * j / 7.0f;
  ymech[9] = 0.3f;
  for (int j = 1; j <= 6; ++j) ymech[9 + j] = 0.3f + 0.02f * j;

  for (int j = 0; j < NY - 1; ++j) {
    for (int i = 0; i < NX - 1; ++i) {
      int16_t m = 0;
      if (j == 0 && i >= 1 && i <= 3) m = BOTTOM_FLANGE;
      if (j >= 1 && j <= 7 && i == 2) m = WEB;
      if (j == 8 && i >= 1 && i <= 3) m = TOP_FLANGE;
      if (j >= 9) m = SLAB;
      seg[j * (NX - 1) + i] = m;
    }
  }
  for (int j = 0; j < NY; ++j)
    for (int i = 0; i < NX; ++i) tfield[j * LINES + i] = temperature_at(ymech[j]);

  set_material(BOTTOM_FLANGE, 355.0f, steel_factors, 1, tcomp, ttens, kcomp, ktens, rroom, ncurve);
  set_material(WEB, 355.0f, steel_factors, 1, tcomp, ttens, kcomp, ktens, rroom, ncurve);
  set_material(TOP_FLANGE, 355.0f, steel_factors, 1, tcomp, ttens, kcomp, ktens, rroom, ncurve);
  set_material(SLAB, 30.0f, concrete_factors, 0, tcomp, ttens, kcomp, ktens, rroom, ncurve);

  int16_t nxc = NX - 1, nyc = NY - 1, mode = 2;
  float rmps = 0.0f, rmpsp = 0.0f, axtf = -1.0f, axcf = -1.0f, factor3 = 1.0f;
  SECTRES(folder_text, &nxc, &nyc, seg, tfield, &rmps, &rmpsp, &axtf, &axcf, &mode, tcomp, ttens, kcomp, ktens,
          rroom, ncurve, xmech, ymech, &factor3);
  if (axtf < 0.0f) {
    printf("SECTRES: no result (see %smixta.res)\n", folder);
    return 1;
  }
  printf("SECTRES on the sample section, bottom flange at 650 C, slab top at 20 C:\n");
  printf("  AXTF  = %10.1f kN    plastic tension resistance\n", axtf * 1000.0);
  printf("  AXCF  = %10.1f kN    plastic compression resistance\n", axcf * 1000.0);
  printf("  RMPSP = %10.1f kN*m  positive plastic moment\n", rmpsp * 1000.0);
  printf("  RMPS  = %10.1f kN*m  negative plastic moment\n", rmps * 1000.0);
  return 0;
}
