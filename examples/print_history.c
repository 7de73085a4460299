/* The temperatures of named points of the example sections at the print
 * times, read from the temperature history THIST. */
#include "print_history.h"

#include <math.h>
#include <stdio.h>

#include "flamma.h"

struct point {
  const char *name;
  float x, y; /* m */
};

static const struct point beam_points[] = {
    {"bottom flange", 0.3f, 0.0f},  /* underside, at the web */
    {"web", 0.3f, 0.15f},           /* mid-height */
    {"top flange", 0.3f, 0.3f},     /* under the slab */
    {"slab +40 mm", 0.3f, 0.34f},   /* 40 mm above the slab's underside */
    {"slab top", 0.0f, 0.42f},      /* unexposed face, away from the beam */
};

static const struct point tube_points[] = {
    {"outer corner", 0.0f, 0.0f},
    {"outer face", 0.11f, 0.0f},  /* bottom wall, next to mid-width */
    {"inner face", 0.11f, 0.01f}, /* the same wall's cavity side */
    {"inner corner", 0.01f, 0.01f},
};

/* The example sections, told apart by their extent (m). */
struct example {
  float width, height;
  const struct point *points;
  int count;
};
#define COUNT(a) ((int)(sizeof a / sizeof a[0]))
static const struct example examples[] = {
    {0.6f, 0.42f, beam_points, COUNT(beam_points)}, /* examples/section */
    {0.2f, 0.2f, tube_points, COUNT(tube_points)},  /* examples/hollow */
};
#define NPOINTS 5 /* the most points of an example */

/* Index (0-based) of the line nearest to v. */
static int nearest(const float *lines, int n, float v) {
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (fabsf(lines[i] - v) < fabsf(lines[best] - v)) best = i;
  return best;
}

void print_history(const float *thist, const float *x_lines, const float *y_lines, int ix, int iy, float dre) {
  const struct example *ex = NULL;
  if (ix < 1 || iy < 1) return;
  for (int e = 0; e < COUNT(examples); ++e)
    if (fabsf(x_lines[ix - 1] - examples[e].width) < 1e-4f && fabsf(y_lines[iy - 1] - examples[e].height) < 1e-4f)
      ex = &examples[e];
  if (ex == NULL) {
    printf("\nno named points for a section of %.3f by %.3f m\n", x_lines[ix - 1], y_lines[iy - 1]);
    return;
  }
  int npt = (int)floor(20.0 * dre + 0.5) + 1;
  if (npt < 1) npt = 1;
  if (npt > FLAMMA_STORED_PRINTS) npt = FLAMMA_STORED_PRINTS;
  int at[NPOINTS];
  printf("\ntemperatures (degC) at the print times, from THIST:\n\n  time  ");
  for (int p = 0; p < ex->count; ++p) printf(" %14s", ex->points[p].name);
  printf("\n   min  ");
  for (int p = 0; p < ex->count; ++p) {
    const int i = nearest(x_lines, ix, ex->points[p].x), j = nearest(y_lines, iy, ex->points[p].y);
    at[p] = j * FLAMMA_MAX_LINES + i;
    printf("  (%.3f,%.3f)", x_lines[i], y_lines[j]);
  }
  printf("\n");
  for (int k = 0; k < npt; ++k) {
    printf("%6.1f  ", 3.0 * k);
    for (int p = 0; p < ex->count; ++p)
      printf(" %14.1f", thist[(long)k * FLAMMA_MAX_LINES * FLAMMA_MAX_LINES + at[p]]);
    printf("\n");
  }
}
