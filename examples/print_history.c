/* The temperatures of named points of the sample section at the print
 * times, read from the temperature history THIST. */
#include "print_history.h"

#include <math.h>
#include <stdio.h>

#include "flamma.h"

struct point {
  const char *name;
  float x, y; /* m */
};

static const struct point points[] = {
    {"bottom flange", 0.3f, 0.0f},  /* underside, at the web */
    {"web", 0.3f, 0.15f},           /* mid-height */
    {"top flange", 0.3f, 0.3f},     /* under the slab */
    {"slab +40 mm", 0.3f, 0.34f},   /* 40 mm above the slab's underside */
    {"slab top", 0.0f, 0.42f},      /* unexposed face, away from the beam */
};
#define NPOINTS ((int)(sizeof points / sizeof points[0]))

/* Index (0-based) of the line nearest to v. */
static int nearest(const float *lines, int n, float v) {
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (fabsf(lines[i] - v) < fabsf(lines[best] - v)) best = i;
  return best;
}

void print_history(const float *thist, const float *x_lines, const float *y_lines, int ix, int iy, float dre) {
  int npt = (int)floor(20.0 * dre + 0.5) + 1;
  if (npt < 1) npt = 1;
  if (npt > FLAMMA_STORED_PRINTS) npt = FLAMMA_STORED_PRINTS;
  int at[NPOINTS];
  printf("\ntemperatures (degC) at the print times, from THIST:\n\n  time  ");
  for (int p = 0; p < NPOINTS; ++p) printf(" %14s", points[p].name);
  printf("\n   min  ");
  for (int p = 0; p < NPOINTS; ++p) {
    const int i = nearest(x_lines, ix, points[p].x), j = nearest(y_lines, iy, points[p].y);
    at[p] = j * FLAMMA_MAX_LINES + i;
    printf("  (%.3f,%.3f)", x_lines[i], y_lines[j]);
  }
  printf("\n");
  for (int k = 0; k < npt; ++k) {
    printf("%6.1f  ", 3.0 * k);
    for (int p = 0; p < NPOINTS; ++p)
      printf(" %14.1f", thist[(long)k * FLAMMA_MAX_LINES * FLAMMA_MAX_LINES + at[p]]);
    printf("\n");
  }
}
