/* The void air temperatures at the print times, read from the print-time
 * blocks of "flamma.res": a heading " ****** TIME :  ... minutes", then,
 * when the section has voids, " ENCLOSURE AIR TEMPERATURE" and one
 * " VOID NUMBER v   TAIR= t" record per void. */
#include "void_air.h"

#include <stdio.h>
#include <string.h>

#define MAX_VOIDS 2
#define MAX_PRINTS 82

int print_void_air(const char *folder) {
  char path[260];
  snprintf(path, sizeof path, "%sflamma.res", folder);
  FILE *f = fopen(path, "rb");
  if (!f) {
    fprintf(stderr, "sample_host: cannot open %s\n", path);
    return 1;
  }
  static const char time_head[] = " ****** TIME :";
  double minutes[MAX_PRINTS], air[MAX_PRINTS][MAX_VOIDS];
  int prints = 0, voids = 0;
  char line[1100];
  while (fgets(line, sizeof line, f)) {
    int v = 0;
    double t = 0.0;
    if (strncmp(line, time_head, sizeof time_head - 1) == 0) {
      if (prints == MAX_PRINTS || sscanf(line + sizeof time_head - 1, "%lf", &t) != 1) break;
      minutes[prints] = t;
      for (int k = 0; k < MAX_VOIDS; ++k) air[prints][k] = 0.0;
      ++prints;
    } else if (prints > 0 && sscanf(line, " VOID NUMBER%d TAIR=%lf", &v, &t) == 2 && v >= 1 && v <= MAX_VOIDS) {
      air[prints - 1][v - 1] = t;
      if (v > voids) voids = v;
    }
  }
  fclose(f);
  if (voids == 0) return 0;
  printf("\nvoid air temperatures (degC) at the print times, from flamma.res:\n\n   time");
  for (int v = 1; v <= voids; ++v) printf("   void %d", v);
  printf("\n    min\n");
  for (int k = 0; k < prints; ++k) {
    printf("%7.1f", minutes[k]);
    for (int v = 0; v < voids; ++v) printf(" %8.0f", air[k][v]);
    printf("\n");
  }
  return 0;
}
