/* The resistance table of the sample host: SECTRES on what FLAMMACALC
 * returned, checked against what FLAMMACALC reported. */
#ifndef SAMPLE_RESISTANCE_H
#define SAMPLE_RESISTANCE_H

#include <stdint.h>

/* What FLAMMACALC handed back, and the line counts ORN_MESH gave. */
struct flamma_outputs {
  const float *thist;    /* (90, 90, 82) temperature history */
  const int16_t *grid;   /* a segment material-index grid, leading dimension ix-1 */
  const float *tcomp, *ttens, *kcomp, *ktens; /* (20, 20) curve set */
  const float *rroom;    /* (20, 2) reference strengths */
  const int16_t *ncurve; /* (20, 2) points per curve */
  const float *x_lines, *y_lines; /* (90) line coordinates */
  int ix, iy;            /* line counts */
  float dre;             /* analysis time, hours */
};

/* Calls SECTRES in folder on the grid at each of the print times 1 to 11
 * (0 to 30 minutes), prints the plastic moments and axial resistances as a
 * table, and checks them against the 11 result blocks of "flamma.res" in
 * the folder. Returns 0 when all agree, 1 otherwise. */
int resistance_table(const char *folder, const struct flamma_outputs *out);

#endif
