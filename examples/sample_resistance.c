/* The sample host's resistance table. It passes to SECTRES what FLAMMACALC
 * returned: the third segment grid, one temperature slice of THIST per
 * print time from 0 to 30 minutes, the reduction curve set (the reference
 * strengths as the first two columns of a 20 by 20 table, as SECTRES reads
 * them) and the line coordinates; the cell counts are one less than the
 * line counts of ORN_MESH. FLAMMACALC evaluated the same grid at the same
 * print times and wrote the results to "flamma.res": the chain check reads
 * them back and compares them with what SECTRES returns, to the six digits
 * that the report shows.
 *
 * Lengths in m and strengths in MPa give forces in MN and moments in MN*m;
 * they are printed in kN and kN*m. SECTRES leaves "mixta.res" of the last
 * print time in the folder.
 */
#include "sample_resistance.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "flamma.h"
#include "norva_section.h"

#define LINES FLAMMA_MAX_LINES
#define MATERIALS NORVA_SECTION_MATERIALS
#define PRINTS 11 /* print times 1 to 11: 0 to 0.5 h */
#define FOLDER_CHARS 200

/* The four results of one evaluation, in the order of the report. */
struct resistances {
  double rmpsp, rmps, axtf, axcf;
};

/* The value after the '=' of a report line that begins with label. */
static int labelled_value(const char *line, const char *label, double *v) {
  size_t n = strlen(label);
  if (strncmp(line, label, n) != 0) return 0;
  const char *eq = strchr(line + n, '=');
  if (eq == NULL) return 0;
  char *end = NULL;
  *v = strtod(eq + 1, &end);
  return end != eq + 1;
}

/* The result blocks of "flamma.res" in order; returns how many were read. */
static int report_blocks(const char *folder, struct resistances *blocks, int room) {
  char path[FOLDER_CHARS + 32], line[1100];
  snprintf(path, sizeof path, "%sflamma.res", folder);
  FILE *f = fopen(path, "rb");
  if (f == NULL) return 0;
  int count = 0, found = 0;
  while (count < room && fgets(line, sizeof line, f)) {
    struct resistances *b = &blocks[count];
    found += labelled_value(line, "   Positive plastic moment", &b->rmpsp);
    found += labelled_value(line, "   Negative plastic moment", &b->rmps);
    found += labelled_value(line, "   Normal tension force", &b->axtf);
    if (labelled_value(line, "   Normal compression force", &b->axcf)) {
      if (found == 3) ++count;
      found = 0;
    }
  }
  fclose(f);
  return count;
}

/* A report value agrees when it is the float rounded to the six
 * significant digits of its G12.6 field. */
static int agrees(double reported, float value) {
  return fabs(reported - (double)value) <= 5.0e-6 * fabs((double)value) + 1.0e-30;
}

int resistance_table(const char *folder, const struct flamma_outputs *out) {
  static float rroom[MATERIALS * MATERIALS];
  int16_t folder_text[FOLDER_CHARS];
  size_t n = strlen(folder);
  for (size_t i = 0; i < FOLDER_CHARS; ++i)
    folder_text[i] = i < n ? (int16_t)(unsigned char)folder[i] : (int16_t)' ';
  memcpy(rroom, out->rroom, sizeof(float) * MATERIALS * 2);

  struct resistances reported[PRINTS + 1];
  const int blocks = report_blocks(folder, reported, PRINTS + 1);
  int npt = (int)floor(20.0 * out->dre + 0.5) + 1;

  printf("\nplastic resistance of the section (the third segment grid: the regions I_SEC selects),\n"
         "from SECTRES on the temperature slice of THIST at each print time:\n"
         "  AXTF   plastic resistance in tension                      (flamma.res: \"Normal tension force\")\n"
         "  AXCF   plastic resistance in compression                  (flamma.res: \"Normal compression force\")\n"
         "  RMPSP  plastic moment of resistance, slab in compression  (flamma.res: \"Positive plastic moment\")\n"
         "  RMPS   plastic moment of resistance, slab in tension      (flamma.res: \"Negative plastic moment\")\n"
         "  (slab: the top of the section; both moments are given as magnitudes)\n"
         "  flamma.res: \"agrees\" when all four equal, to the six digits shown there, the resistance\n"
         "  group that FLAMMACALC wrote to flamma.res for the same print time from its own\n"
         "  evaluation of that grid (in MN and MN*m, the units of m and MPa, whatever its labels say)\n\n");
  printf("  time        AXTF        AXCF       RMPSP        RMPS   flamma.res\n");
  printf("   min          kN          kN        kN*m        kN*m\n");
  int status = 0, agreeing = 0;
  for (int k = 1; k <= PRINTS; ++k) {
    int16_t nxc = (int16_t)(out->ix - 1), nyc = (int16_t)(out->iy - 1), mode = 2;
    float rmps = 0.0f, rmpsp = 0.0f, axtf = -1.0f, axcf = -1.0f, factor3 = 1.0f;
    SECTRES(folder_text, &nxc, &nyc, out->grid, out->thist + (long)(k - 1) * LINES * LINES, &rmps, &rmpsp, &axtf,
            &axcf, &mode, out->tcomp, out->ttens, out->kcomp, out->ktens, rroom, out->ncurve, out->x_lines,
            out->y_lines, &factor3);
    if (axtf < 0.0f) {
      printf("SECTRES: no result at print time %d (see %smixta.res)\n", k, folder);
      return 1;
    }
    const struct resistances *r = &reported[k - 1];
    const int same = k <= blocks && agrees(r->axtf, axtf) && agrees(r->axcf, axcf) && agrees(r->rmpsp, rmpsp) &&
                     agrees(r->rmps, rmps);
    agreeing += same;
    printf("%6.1f  %10.1f  %10.1f  %10.1f  %10.1f   %s%s\n", 3.0 * (k - 1), axtf * 1000.0, axcf * 1000.0,
           rmpsp * 1000.0, rmps * 1000.0, same ? "agrees" : "DIFFERS", k > npt ? " (beyond the analysis time)" : "");
  }
  if (npt < PRINTS)
    printf("  print times after %.1f min lie beyond the analysis time: their slices were not computed by this run\n",
           3.0 * (npt - 1));
  if (agreeing == PRINTS) {
    printf("chain check: SECTRES on FLAMMACALC's outputs gives the resistances of flamma.res at all %d print times\n",
           PRINTS);
  } else {
    printf("chain check FAILED: %d of %d print times agree (%d result blocks in flamma.res)\n", agreeing, PRINTS,
           blocks);
    status = 1;
  }
  return status;
}
