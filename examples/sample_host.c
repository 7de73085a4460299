/* sample_host: a small host application for FLAMMA and ORN_MESH.
 *
 * It does what a host does for one analysis: it owns every array, hands
 * FLAMMACALC the folder that holds "flamma.dat", then reads the geometry
 * record of that file itself and asks ORN_MESH for the lines and node count
 * of the same mesh, prints a short summary and the temperatures of a few
 * points, and, for a section with voids, their air temperatures from the
 * report, and passes FLAMMACALC's outputs on to SECTRES for the section's
 * resistance at the print times from 0 to 30 minutes.
 *
 * Usage: sample_host [FOLDER/ [DRE [I_SEC [S1 ... S8]]]]
 *   FOLDER  folder of "flamma.dat", ending with '/' (default "./"; on
 *           Windows '\' ends it as well)
 *   DRE     analysis time in hours (default 0.5)
 *   I_SEC   section type (default 10: bottom flange, web, top flange, slab)
 *   S1..S8  strengths of STEEL_BPT, STEEL_BFL, STEEL_WEB, STEEL_TFL,
 *           STEEL_REF, CONCRETE_N, CONCRETE_L and a spare eighth value
 *           (default 355 355 355 355 500 30 25 0, in MPa)
 */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "flamma.h"
#include "orn_mesh.h"
#include "print_history.h"
#include "sample_resistance.h"
#include "void_air.h"

#define LINES FLAMMA_MAX_LINES      /* lines per direction of the host arrays */
#define CELLS ((LINES - 1) * (LINES - 1))
#define PRINTS FLAMMA_STORED_PRINTS /* stored print times of the history */
#define FOLDER_CHARS 200
#define MAX_REGIONS 90
#define MAX_LISTED 100
#define NSTRENGTH 8

/* ---- command line ---------------------------------------------------- */

struct options {
  char folder[FOLDER_CHARS + 1];
  float dre;
  int16_t i_sec;
  float strength[NSTRENGTH];
};

static int parse_real(const char *text, float *out) {
  char *end = NULL;
  errno = 0;
  double v = strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0) return 0;
  *out = (float)v;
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
  static const float defaults[NSTRENGTH] = {355.0f, 355.0f, 355.0f, 355.0f, 500.0f, 30.0f, 25.0f, 0.0f};
  strcpy(o->folder, "./");
  o->dre = 0.5f;
  o->i_sec = 10;
  memcpy(o->strength, defaults, sizeof defaults);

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

/* ---- free-form reading of the geometry record ------------------------ */

/* Values are separated by blanks, tabs, commas or the end of a line; r*v
 * stands for r equal values. Each statement starts on a new line and skips
 * the rest of its last line. (Null values and "/" are not needed here.) */
struct reader {
  FILE *file;
  const char *name;
  char line[1100];
  size_t at;
  int have_line;
  long line_no;
  long repeat_left;
  char repeat_value[64];
};

static int next_line(struct reader *r) {
  if (!fgets(r->line, sizeof r->line, r->file)) return 0;
  r->line_no++;
  r->line[strcspn(r->line, "\r\n")] = '\0';
  r->at = 0;
  r->have_line = 1;
  return 1;
}

/* Next value of the current statement into tok; 0 at end of file. */
static int next_value(struct reader *r, char *tok, size_t size) {
  if (r->repeat_left > 0) {
    r->repeat_left--;
    snprintf(tok, size, "%s", r->repeat_value);
    return 1;
  }
  for (;;) {
    if (!r->have_line && !next_line(r)) return 0;
    const char *s = r->line + r->at;
    s += strspn(s, " \t,");
    if (*s == '\0') {
      r->have_line = 0;
      continue;
    }
    size_t n = strcspn(s, " \t,");
    if (n >= size) n = size - 1;
    memcpy(tok, s, n);
    tok[n] = '\0';
    r->at = (size_t)(s - r->line) + strcspn(s, " \t,");
    char *star = strchr(tok, '*');
    if (star != NULL && star != tok) {
      char *end = NULL;
      long count = strtol(tok, &end, 10);
      if (end == star && count > 0 && star[1] != '\0') {
        snprintf(r->repeat_value, sizeof r->repeat_value, "%s", star + 1);
        r->repeat_left = count - 1;
        snprintf(tok, size, "%s", r->repeat_value);
      }
    }
    return 1;
  }
}

static void end_statement(struct reader *r) {
  r->have_line = 0;
  r->repeat_left = 0;
}

static int fail(const struct reader *r, const char *what, const char *tok) {
  if (tok)
    fprintf(stderr, "sample_host: %s line %ld: '%s' is not %s\n", r->name, r->line_no, tok, what);
  else
    fprintf(stderr, "sample_host: %s ends before %s\n", r->name, what);
  return 0;
}

static int read_real(struct reader *r, float *v) {
  char tok[64];
  if (!next_value(r, tok, sizeof tok)) return fail(r, "a real", NULL);
  for (char *p = tok; *p; ++p)
    if (*p == 'D' || *p == 'd') *p = 'E';
  if (!parse_real(tok, v)) return fail(r, "a real", tok);
  return 1;
}

static int read_int(struct reader *r, long *v) {
  char tok[64];
  if (!next_value(r, tok, sizeof tok)) return fail(r, "an integer", NULL);
  char *end = NULL;
  errno = 0;
  *v = strtol(tok, &end, 10);
  if (end == tok || *end != '\0' || errno != 0) return fail(r, "an integer", tok);
  return 1;
}

static int read_logical(struct reader *r, int *v) {
  char tok[64];
  if (!next_value(r, tok, sizeof tok)) return fail(r, "a logical", NULL);
  const char *p = tok[0] == '.' ? tok + 1 : tok;
  if (*p == 'T' || *p == 't')
    *v = 1;
  else if (*p == 'F' || *p == 'f')
    *v = 0;
  else
    return fail(r, "a logical", tok);
  return 1;
}

/* The geometry record in the shapes ORN_MESH takes. */
struct geometry {
  int16_t iaxi;
  float xbox, ybox, xmax, ymax;
  int16_t nsub, nxl, nyl, ntri;
  int16_t subkind[MAX_REGIONS];     /* 1 not fictitious, 2 fictitious */
  float sublim[4 * MAX_REGIONS];    /* XMIN YMIN XMAX YMAX per region */
  float xl[MAX_LISTED], yl[MAX_LISTED];
};

static int16_t as_count(long v) { return v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : (int16_t)v; }

/* Reads the geometry record that "flamma.dat" begins with. Counts beyond
 * the host arrays are kept as read (ORN_MESH refuses them) and the records
 * they announce are not read. */
static int read_geometry(const char *path, struct geometry *g) {
  memset(g, 0, sizeof *g);
  struct reader r = {0};
  r.name = path;
  r.file = fopen(path, "r");
  if (!r.file) {
    fprintf(stderr, "sample_host: cannot open %s\n", path);
    return 0;
  }
  int ok = 0;
  int axi = 0;
  long nsub = 0, nxl = 0, nyl = 0, ntri = 0;
  if (!read_logical(&r, &axi) || !read_real(&r, &g->xbox) || !read_real(&r, &g->ybox) ||
      !read_real(&r, &g->xmax) || !read_real(&r, &g->ymax) || !read_int(&r, &nsub) || !read_int(&r, &nxl) ||
      !read_int(&r, &nyl) || !read_int(&r, &ntri))
    goto done;
  end_statement(&r);
  g->iaxi = (int16_t)axi;
  g->nsub = as_count(nsub);
  g->nxl = as_count(nxl);
  g->nyl = as_count(nyl);
  g->ntri = as_count(ntri);
  g->subkind[0] = 1;
  if (nsub < 0 || nsub > MAX_REGIONS || nxl < 0 || nxl > MAX_LISTED || nyl < 0 || nyl > MAX_LISTED) {
    ok = 1;
    goto done;
  }
  if (nsub > 1) {
    for (long k = 1; k < nsub; ++k) {
      int fict = 0;
      if (!read_logical(&r, &fict)) goto done;
      g->subkind[k] = fict ? 2 : 1;
      for (int c = 0; c < 4; ++c)
        if (!read_real(&r, &g->sublim[4 * k + c])) goto done;
    }
    end_statement(&r);
  }
  if (nxl > 0) {
    for (long i = 0; i < nxl; ++i)
      if (!read_real(&r, &g->xl[i])) goto done;
    end_statement(&r);
  }
  if (nyl > 0) {
    for (long i = 0; i < nyl; ++i)
      if (!read_real(&r, &g->yl[i])) goto done;
    end_statement(&r);
  }
  ok = 1;
done:
  fclose(r.file);
  return ok;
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
    printf("usage: sample_host [FOLDER/ [DRE [I_SEC [S1 ... S8]]]]\n");
    return 0;
  }
  if (!parse_options(argc, argv, &opt)) return 2;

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
