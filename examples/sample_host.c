/* sample_host: a small host application for FLAMMA and ORN_MESH.
 *
 * It does what a host does for one analysis: it owns every array, hands
 * FLAMMACALC the folder that holds "flamma.dat", then reads the geometry
 * record of that file itself, by the library's rules, and asks ORN_MESH for
 * the lines and node count of the same mesh, prints a short summary and the
 * temperatures of a few points, and, for a section with voids, their air
 * temperatures from the report, and passes FLAMMACALC's outputs on to SECTRES
 * for the section's resistance at the print times from 0 to 30 minutes. A
 * geometry record it cannot read it refuses with a message, as the library
 * does, and meshes nothing. A folder without "flamma.dat" it refuses before
 * calling the library (which would create an empty one there).
 *
 * Usage: sample_host [FOLDER [DRE [I_SEC [S1 ... S8]]]]; "sample_host --help"
 * prints what each argument is (the text of usage_text below).
 */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "flamma.h"
#include "geometry_reader.h"
#include "orn_mesh.h"
#include "print_history.h"
#include "sample_resistance.h"
#include "void_air.h"

#define LINES FLAMMA_MAX_LINES      /* lines per direction of the host arrays */
#define CELLS ((LINES - 1) * (LINES - 1))
#define PRINTS FLAMMA_STORED_PRINTS /* stored print times of the history */
#define FOLDER_CHARS 200
#define NSTRENGTH 8

/* ---- command line ---------------------------------------------------- */

#define DEFAULT_FOLDER "examples/out/" /* where ./run-sample puts the sample section */
#define DEFAULT_DRE 0.5f
#define DEFAULT_I_SEC 10

/* The strength arguments S1..S8: the material kind that takes each (the
 * regions whose material name begins with it), and its default in MPa. */
static const struct {
  const char *kind, *what;
  float default_value;
} strengths[NSTRENGTH] = {
    {"STEEL_BPT", "structural steel", 355.0f},
    {"STEEL_BFL", "structural steel", 355.0f},
    {"STEEL_WEB", "structural steel", 355.0f},
    {"STEEL_TFL", "structural steel", 355.0f},
    {"STEEL_REF", "reinforcing steel", 500.0f},
    {"CONCRETE_N", "normal-weight concrete, compression only", 30.0f},
    {"CONCRETE_L", "lightweight concrete, compression only", 25.0f},
    {"-", "not used (only echoed in flamma.res)", 0.0f},
};

static void print_usage(void) {
  static const char *const before[] = {
      "usage: sample_host [FOLDER [DRE [I_SEC [S1 ... S8]]]]",
      "       sample_host -h | --help",
      "",
      "Runs one fire analysis of the section that FOLDER/flamma.dat describes, as a",
      "host application does:",
      "  1. FLAMMACALC (library FLAMMA) reads flamma.dat, runs the thermal analysis",
      "     under the ISO 834 fire for DRE hours, evaluates the plastic resistance of",
      "     the heated section at the print times from 0 to 30 min, and writes",
      "     flamma.res, mixta.RES and cpth.res into FOLDER;",
      "  2. the host reads the geometry record of flamma.dat itself, asks ORN_MESH for",
      "     the mesh lines and checks them against the lines FLAMMACALC returned;",
      "  3. it prints the temperatures of a few points of the example sections at",
      "     every print time from the history FLAMMACALC returned, and the air",
      "     temperature of each void from flamma.res;",
      "  4. it passes FLAMMACALC's third segment grid, curve set and the temperature",
      "     slice of each print time from 0 to 30 min to SECTRES (library",
      "     NORVA_SECTION, which rewrites mixta.res), prints the resistances as a",
      "     table and checks each row against the resistances flamma.res reports for",
      "     that print time;",
      "  5. it lists the files of the run in FOLDER.",
      "",
      "Arguments, all optional, in this order (to give one, give those before it):",
      "  FOLDER  the folder that holds flamma.dat (docs/input-file.md tells how to",
      "          write one); the libraries write their files there. A '/' is added",
      "          when it does not end with one. Default: " DEFAULT_FOLDER ", relative to",
      "          the current folder (./run-sample puts the sample section there).",
  };
  static const char *const i_sec[] = {
      "  I_SEC   section type: the regions of flamma.dat that the third segment grid,",
      "          and so the resistance table, takes. Regions are numbered as in the",
      "          geometry record (region 1 the whole rectangle, then the subregions in",
      "          order); q is the number of regions whose material name does not",
      "          begin with AIR (fictitious regions count as AIR):",
      "            10       regions 2, 3, 4, 5 (the structural regions of the examples)",
      "            11       regions 2, 3, 4, 5, q-1, q",
      "            20, 30   regions 2, 3, 4",
      "            21, 31   regions 2, 3, 4, q-1, q",
      "            other    region 2",
  };
  for (size_t i = 0; i < sizeof before / sizeof before[0]; ++i) printf("%s\n", before[i]);
  printf("  DRE     analysis time in hours, below 4.075 (the history holds 82 print\n"
         "          times, one every 0.05 h). Default: %g.\n",
         DEFAULT_DRE);
  for (size_t i = 0; i < sizeof i_sec / sizeof i_sec[0]; ++i) printf("%s\n", i_sec[i]);
  printf("          Default: %d.\n", DEFAULT_I_SEC);
  printf("  S1..S8  strengths of the material kinds, each taken by the regions whose\n"
         "          material name begins with the kind; in MPa in the examples (with\n"
         "          lengths in m the resistances come out in MN; the table shows kN).\n"
         "          Steel has the same strength in tension and compression:\n");
  for (int k = 0; k < NSTRENGTH; ++k)
    printf("            S%d  %-10s  %-40s  default %g\n", k + 1, strengths[k].kind, strengths[k].what,
           strengths[k].default_value);
  printf("\n"
         "Exit status: 0 when the run and its checks pass; 1 when the library refuses\n"
         "flamma.dat or a check fails; 2 for bad arguments or no flamma.dat in FOLDER.\n");
}

struct options {
  char folder[FOLDER_CHARS + 1];
  float dre;
  int16_t i_sec;
  float strength[NSTRENGTH];
};

static int parse_real(const char *text, float *out) {
  char *end = NULL;
  errno = 0;
  float v = strtof(text, &end);
  if (end == text || *end != '\0' || errno != 0) return 0;
  *out = v;
  return 1;
}

/* The folder text ends with the path separator. */
static int is_separator(char c) {
#if defined(_WIN32)
  if (c == '\\') return 1;
#endif
  return c == '/';
}

static int parse_options(int argc, char **argv, struct options *o) {
  strcpy(o->folder, DEFAULT_FOLDER);
  o->dre = DEFAULT_DRE;
  o->i_sec = DEFAULT_I_SEC;
  for (int k = 0; k < NSTRENGTH; ++k) o->strength[k] = strengths[k].default_value;

  if (argc > 1 + 3 + NSTRENGTH) {
    fprintf(stderr, "sample_host: too many arguments\n");
    return 0;
  }
  if (argc > 1) {
    size_t n = strlen(argv[1]);
    /* Room for the separator the folder text must end with. */
    if (n == 0 || n + !is_separator(argv[1][n - 1]) > FOLDER_CHARS) {
      fprintf(stderr, "sample_host: the folder must have 1 to %d characters\n", FOLDER_CHARS);
      return 0;
    }
    strcpy(o->folder, argv[1]);
    if (!is_separator(o->folder[n - 1])) strcat(o->folder, "/");
  }
  if (argc > 2 && !parse_real(argv[2], &o->dre)) {
    fprintf(stderr, "sample_host: analysis time '%s' is not a number\n", argv[2]);
    return 0;
  }
  if (argc > 3) {
    float v;
    if (!parse_real(argv[3], &v) || !(v >= -32768.0f && v <= 32767.0f) || v != (float)(int16_t)v) {
      fprintf(stderr, "sample_host: I_SEC '%s' is not a 16-bit integer\n", argv[3]);
      return 0;
    }
    o->i_sec = (int16_t)v;
  }
  for (int k = 0; k < NSTRENGTH && 4 + k < argc; ++k) {
    if (!parse_real(argv[4 + k], &o->strength[k])) {
      fprintf(stderr, "sample_host: strength %d '%s' is not a number\n", k + 1, argv[4 + k]);
      return 0;
    }
  }
  return 1;
}

/* The folder as the libraries take it: 200 characters, one per 16-bit
 * element (the low byte), filled with blanks after the text. */
static void folder_text(const char *folder, int16_t out[FOLDER_CHARS]) {
  size_t n = strlen(folder);
  for (size_t i = 0; i < FOLDER_CHARS; ++i) out[i] = i < n ? (int16_t)(unsigned char)folder[i] : (int16_t)' ';
}

/* Whether the folder holds "flamma.dat" to read. Without it FLAMMACALC
 * would create an empty one and stop at its first read. */
static int has_input(const char *folder) {
  char path[FOLDER_CHARS + 32];
  snprintf(path, sizeof path, "%sflamma.dat", folder);
  FILE *f = fopen(path, "rb");
  if (f == NULL) return 0;
  fclose(f);
  return 1;
}

/* ---- summary ---------------------------------------------------------- */

static void print_lines(const char *label, const float *v, int n) {
  printf("%s (%d):", label, n);
  for (int i = 0; i < n; ++i) printf("%s%.5f", i % 8 == 0 ? "\n  " : " ", v[i]);
  printf("\n");
}

static void print_file(const char *folder, const char *name) {
  char path[FOLDER_CHARS + 32];
  snprintf(path, sizeof path, "%s%s", folder, name);
  FILE *f = fopen(path, "rb");
  if (!f) {
    printf("  %-11s missing\n", name);
    return;
  }
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  fclose(f);
  printf("  %-11s %ld bytes\n", name, size);
}

int main(int argc, char **argv) {
  struct options opt;
  if (argc > 1 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
    print_usage();
    return 0;
  }
  if (!parse_options(argc, argv, &opt)) {
    fprintf(stderr, "sample_host: 'sample_host --help' tells what the arguments are\n");
    return 2;
  }
  if (!has_input(opt.folder)) {
    fprintf(stderr, "sample_host: no flamma.dat in %s\n", opt.folder);
    if (argc < 2)
      fprintf(stderr, "sample_host: that is the default folder; ./run-sample puts the sample section there, "
                      "or name a folder (sample_host --help)\n");
    return 2;
  }

  /* Host arrays at the shapes FLAMMACALC writes. */
  float *thist = calloc((size_t)LINES * LINES * PRINTS, sizeof *thist);
  int16_t *seg1 = calloc(CELLS, sizeof *seg1);
  int16_t *seg2 = calloc(CELLS, sizeof *seg2);
  int16_t *seg3 = calloc(CELLS, sizeof *seg3);
  float *node_table = calloc(3 * ORN_MESH_TABLE_ROWS, sizeof *node_table);
  struct geometry *geo = calloc(1, sizeof *geo);
  if (!thist || !seg1 || !seg2 || !seg3 || !node_table || !geo) {
    fprintf(stderr, "sample_host: out of memory\n");
    return 2;
  }
  static float tcomp[20 * 20], ttens[20 * 20], kcomp[20 * 20], ktens[20 * 20], rroom[20 * 2];
  static int16_t ncurve[20 * 2];
  static int16_t spare[1];
  static float x_lines[LINES], y_lines[LINES];
  int16_t folder[FOLDER_CHARS];
  folder_text(opt.folder, folder);

  printf("sample_host: folder %s, analysis time %g h, I_SEC %d\n", opt.folder, opt.dre, opt.i_sec);
  FLAMMACALC(&opt.dre, folder, thist, seg1, seg2, seg3, spare, tcomp, ttens, kcomp, ktens, rroom, ncurve, &opt.i_sec,
             opt.strength, x_lines, y_lines);

  int status = 0;
  char path[FOLDER_CHARS + 32];
  snprintf(path, sizeof path, "%sflamma.dat", opt.folder);
  if (!read_geometry(path, geo)) {
    status = 1;
  } else {
    int32_t nnode = 0;
    int16_t ix = 0, iy = 0;
    ORN_MESH(&nnode, node_table, &geo->iaxi, &geo->xbox, &geo->ybox, &geo->xmax, &geo->ymax, &geo->nsub, &geo->nxl,
             &geo->nyl, &geo->ntri, geo->subkind, geo->sublim, geo->xl, geo->yl, &ix, &iy);
    if (nnode == 0) {
      printf("ORN_MESH: the geometry record cannot be meshed\n");
      status = 1;
    } else {
      printf("ORN_MESH: IX = %d x-lines, IY = %d y-lines, NNODE = %d nodes\n", ix, iy, (int)nnode);
      print_lines("x-lines from FLAMMACALC", x_lines, ix);
      print_lines("y-lines from FLAMMACALC", y_lines, iy);
      /* x-line i is the x of node (i-1)*IY+1, y-line j the y of node j. */
      int agree = 1;
      for (int i = 0; i < ix; ++i)
        if (x_lines[i] != node_table[ORN_MESH_TABLE_ROWS + i * iy]) agree = 0;
      for (int j = 0; j < iy; ++j)
        if (y_lines[j] != node_table[2 * ORN_MESH_TABLE_ROWS + j]) agree = 0;
      printf("FLAMMACALC and ORN_MESH lines: %s\n", agree ? "agree" : "DIFFER");
      if (!agree) status = 1;
      print_history(thist, x_lines, y_lines, ix, iy, opt.dre);
      if (print_void_air(opt.folder) != 0) status = 1;
      const struct flamma_outputs out = {thist, seg3,    tcomp,   ttens,   kcomp, ktens,  rroom,
                                         ncurve, x_lines, y_lines, ix, iy, opt.dre};
      if (resistance_table(opt.folder, &out) != 0) status = 1;
    }
  }

  printf("files in %s:\n", opt.folder);
  print_file(opt.folder, "flamma.dat");
  print_file(opt.folder, "flamma.res");
  print_file(opt.folder, "mixta.RES");
  print_file(opt.folder, "cpth.res");
  print_file(opt.folder, "mixta.res");

  free(geo);
  free(node_table);
  free(seg3);
  free(seg2);
  free(seg1);
  free(thist);
  return status;
}
