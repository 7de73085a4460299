/* A C host of NORVA_SECTION: a steel rectangle 0.2 by 0.3 of strength 100 in
 * 2 by 3 cells at a uniform 550 °C, through SECTRES. Checks the results
 * against f*k*b*h and f*k*b*h^2/4 (k = 0.625 halfway between the factors
 * 0.78 and 0.47 of 500 and 600 °C) and the last record of "mixta.res".
 * Usage: sectres_c_host FOLDER/ */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "norva_section.h"

#define L NORVA_SECTION_LINES

static int check(int ok, const char *what) {
  if (!ok) printf("FAILED: %s\n", what);
  return ok ? 0 : 1;
}

int main(int argc, char **argv) {
  static float tfield[L * L], tcomp[400], ttens[400], kcomp[400], ktens[400], rroom[400], x[L], y[L];
  static int16_t ncurve[40], seg[6] = {1, 1, 1, 1, 1, 1}, folder[200];
  static const float temps[3] = {20, 500, 600}, factors[3] = {1.0f, 0.78f, 0.47f};
  if (argc != 2 || strlen(argv[1]) > 180) return 2;
  for (int i = 0; i < 200; ++i) folder[i] = i < (int)strlen(argv[1]) ? (int16_t)(unsigned char)argv[1][i] : ' ';
  for (int i = 0; i < L * L; ++i) tfield[i] = 550.0f;
  for (int i = 0; i < L; ++i) x[i] = y[i] = 0.1f * (float)i;
  for (int p = 0; p < 3; ++p) {
    tcomp[p * 20] = ttens[p * 20] = temps[p];
    kcomp[p * 20] = ktens[p * 20] = factors[p];
  }
  rroom[0] = rroom[20] = 100.0f;
  ncurve[0] = ncurve[20] = 3;

  int16_t nxc = 2, nyc = 3, mode = 2;
  float rmps = 0, rmpsp = 0, axtf = 0, axcf = 0, factor3 = 1.0f;
  SECTRES(folder, &nxc, &nyc, seg, tfield, &rmps, &rmpsp, &axtf, &axcf, &mode, tcomp, ttens, kcomp, ktens, rroom,
          ncurve, x, y, &factor3);

  const double force = 100.0 * 0.625 * 0.2 * 0.3, moment = force * 0.3 / 4.0;
  int failed = 0;
  failed += check(fabs(axtf - force) < 1e-5, "AXTF");
  failed += check(fabs(axcf - force) < 1e-5, "AXCF");
  failed += check(fabs(rmpsp - moment) < 1e-6, "RMPSP");
  failed += check(fabs(rmps - moment) < 1e-6, "RMPS");

  char path[256], line[512] = "", last[512] = "";
  snprintf(path, sizeof path, "%smixta.res", argv[1]);
  FILE *f = fopen(path, "rb");
  failed += check(f != NULL, "mixta.res exists");
  if (f) {
    while (fgets(line, sizeof line, f)) strcpy(last, line);
    fclose(f);
  }
  failed += check(strcmp(last, "Negative plastic moment :   .15000 (m)\r\n") == 0, "last record of mixta.res");
  printf("%s\n", failed ? "sectres_c_host: FAILED" : "sectres_c_host: passed");
  return failed ? 1 : 0;
}
