/* geometry_reader: the free-form reading of the geometry record by the
 * library's rules (see geometry_reader.h). */
#include "geometry_reader.h"

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_RECORD (1L << 20)  /* characters of one record */
#define MAX_REAL_TEXT 100      /* characters of a real value */

struct reader {
  FILE *file;
  const char *name;
  char *line; /* the current record, len characters (it may hold NULs) */
  size_t len, cap;
  long line_no;
  size_t at;
  int have_line;
  int slash;        /* the statement was ended by "/" */
  int expect_value; /* a comma met now is a null value */
  long repeat_left;
  int repeat_null;
  const char *repeat_value; /* in the current record */
  size_t repeat_len;
};

enum next_kind { NEXT_VALUE, NEXT_NULL, NEXT_SLASH, NEXT_FAILED };

/* The next record into r->line; 0 at the end of the file, -1 when it cannot
 * be read whole. */
static int next_line(struct reader *r) {
  r->len = 0;
  int c, any = 0;
  while ((c = getc(r->file)) != EOF) {
    any = 1;
    if (c == '\n') break;
    if (r->len == r->cap) {
      size_t cap = r->cap ? 2 * r->cap : 256;
      char *p = realloc(r->line, cap);
      if (!p) return -1;
      r->line = p;
      r->cap = cap;
    }
    r->line[r->len++] = (char)c;
    if (r->len > (size_t)MAX_RECORD) return -1;
  }
  if (!any) return 0;
  if (r->len > 0 && r->line[r->len - 1] == '\r') r->len--;
  r->line_no++;
  r->at = 0;
  r->have_line = 1;
  return 1;
}

/* The value as a message shows it: bytes outside printable ASCII as \xHH. */
static void print_value(const char *v, size_t n) {
  for (size_t i = 0; i < n && i < 80; ++i) {
    unsigned char c = (unsigned char)v[i];
    if (c >= 0x20 && c < 0x7F)
      fputc(c, stderr);
    else
      fprintf(stderr, "\\x%02X", c);
  }
  if (n > 80) fputs("...", stderr);
}

static int refuse_value(const struct reader *r, const char *what, const char *v, size_t n, const char *why) {
  fprintf(stderr, "sample_host: %s line %ld: '", r->name, r->line_no);
  print_value(v, n);
  fprintf(stderr, "' cannot be read as %s%s%s; the record is not meshed\n", what, why ? ": " : "", why ? why : "");
  return 0;
}

static int is_digit(char c) { return c >= '0' && c <= '9'; }
static int is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

/* An optional sign and digits, within lo..hi; 1 when it is one. */
static int parse_integer(const char *s, size_t n, long long lo, long long hi, long long *out) {
  size_t i = 0;
  int negative = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == n) return 0;
  long long v = 0;
  int beyond = 0;
  for (; i < n; ++i) {
    if (!is_digit(s[i])) return 0;
    if (!beyond) v = v * 10 + (s[i] - '0');
    if (v > hi + 1) beyond = 1; /* the rest is still checked for digits */
  }
  if (beyond) return 0;
  if (negative) v = -v;
  if (v < lo || v > hi) return 0;
  *out = v;
  return 1;
}

/* The next value of the statement; NEXT_FAILED after a message. */
static enum next_kind next_value(struct reader *r, const char **tok, size_t *len) {
  if (r->repeat_left > 0) {
    r->repeat_left--;
    if (r->repeat_null) return NEXT_NULL;
    *tok = r->repeat_value;
    *len = r->repeat_len;
    return NEXT_VALUE;
  }
  for (;;) {
    if (!r->have_line || r->at >= r->len) {
      int got = next_line(r);
      if (got == 0) {
        fprintf(stderr, "sample_host: %s ends before the geometry record does; the record is not meshed\n", r->name);
        return NEXT_FAILED;
      }
      if (got < 0) {
        fprintf(stderr, "sample_host: %s line %ld cannot be read whole; the record is not meshed\n", r->name,
                r->line_no + 1);
        return NEXT_FAILED;
      }
      continue;
    }
    char c = r->line[r->at];
    if (c == ' ' || c == '\t') {
      r->at++;
      continue;
    }
    if (c == ',') {
      r->at++;
      if (r->expect_value) return NEXT_NULL;
      r->expect_value = 1;
      continue;
    }
    if (c == '/') {
      r->at++;
      r->slash = 1;
      return NEXT_SLASH;
    }
    size_t start = r->at;
    while (r->at < r->len) {
      char d = r->line[r->at];
      if (d == '\'') {
        r->at++;
        while (r->at < r->len) {
          if (r->line[r->at] == '\'') {
            if (r->at + 1 < r->len && r->line[r->at + 1] == '\'') {
              r->at += 2;
              continue;
            }
            break;
          }
          r->at++;
        }
        if (r->at < r->len) r->at++;
        continue;
      }
      if (is_separator(d)) break;
      r->at++;
    }
    r->expect_value = 0;
    const char *t = r->line + start;
    size_t n = r->at - start, k = 0;
    while (k < n && is_digit(t[k])) ++k;
    if (k > 0 && k < n && t[k] == '*') {
      long long count = 0;
      if (!parse_integer(t, k, 1, 1000000000, &count)) {
        refuse_value(r, "a repeat count", t, n, NULL);
        return NEXT_FAILED;
      }
      r->repeat_left = (long)count - 1;
      r->repeat_null = k + 1 == n;
      if (r->repeat_null) return NEXT_NULL;
      r->repeat_value = t + k + 1;
      r->repeat_len = n - k - 1;
      *tok = r->repeat_value;
      *len = r->repeat_len;
      return NEXT_VALUE;
    }
    *tok = t;
    *len = n;
    return NEXT_VALUE;
  }
}

/* The value for a number: 1 with it in t, n; 0 when the number keeps its
 * value (a null value, or "/" before it); -1 after a message. */
static int number_value(struct reader *r, const char **t, size_t *n) {
  if (r->slash) return 0;
  enum next_kind k = next_value(r, t, n);
  if (k == NEXT_FAILED) return -1;
  return k == NEXT_VALUE;
}

/* Each reader returns 0 after a message. */
static int read_int(struct reader *r, long *v) {
  const char *t;
  size_t n;
  int got = number_value(r, &t, &n);
  if (got <= 0) return got == 0;
  long long x = 0;
  if (!parse_integer(t, n, INT32_MIN, INT32_MAX, &x)) return refuse_value(r, "an integer", t, n, NULL);
  *v = (long)x;
  return 1;
}

static int read_real(struct reader *r, float *v) {
  const char *t;
  size_t n;
  int got = number_value(r, &t, &n);
  if (got <= 0) return got == 0;
  /* The syntax first; strtof would take more forms (hexadecimal, INF, NAN). */
  size_t i = 0, digits = 0;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < n && is_digit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.')
    for (++i; i < n && is_digit(t[i]); ++i) ++digits;
  int ok = digits > 0;
  if (ok && i < n && strchr("EeDd", t[i]) != NULL) {
    size_t e = 0;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < n && is_digit(t[i])) ++i, ++e;
    ok = e > 0;
  }
  if (!ok || i != n) return refuse_value(r, "a real", t, n, NULL);
  if (n > MAX_REAL_TEXT) return refuse_value(r, "a real", t, n, "too long");
  char buf[MAX_REAL_TEXT + 1];
  for (i = 0; i < n; ++i) buf[i] = (t[i] == 'D' || t[i] == 'd') ? 'e' : t[i];
  buf[n] = '\0';
  errno = 0;
  float x = strtof(buf, NULL); /* rounded once, to the nearest 32-bit real */
  if (errno == ERANGE && (x == HUGE_VALF || x == -HUGE_VALF))
    return refuse_value(r, "a real", t, n, "beyond the range of a 32-bit real");
  *v = x;
  return 1;
}

/* A null value or "/" makes a logical true. */
static int read_logical(struct reader *r, int16_t *v) {
  const char *t;
  size_t n;
  if (r->slash) {
    *v = 1;
    return 1;
  }
  enum next_kind k = next_value(r, &t, &n);
  if (k == NEXT_FAILED) return 0;
  if (k != NEXT_VALUE) {
    *v = 1;
    return 1;
  }
  size_t i = n > 0 && t[0] == '.' ? 1 : 0;
  if (i < n && (t[i] == 'T' || t[i] == 't'))
    *v = 1;
  else if (i < n && (t[i] == 'F' || t[i] == 'f'))
    *v = 0;
  else
    return refuse_value(r, "a logical", t, n, NULL);
  return 1;
}

/* The next statement starts on the next record. */
static void end_statement(struct reader *r) {
  r->have_line = 0;
  r->slash = 0;
  r->expect_value = 1;
  r->repeat_left = 0;
}

/* Record 1's values as the library checks them: steps and extents positive,
 * counts within the tables. */
static int check_record_1(const struct geometry *g, long nsub, long nxl, long nyl, long ntri) {
  const float lengths[4] = {g->xbox, g->ybox, g->xmax, g->ymax};
  static const char *const names[4] = {"XBOX", "YBOX", "XMAX", "YMAX"};
  for (int i = 0; i < 4; ++i) {
    if (!(lengths[i] > 0.0f)) {
      fprintf(stderr, "sample_host: %s = %g must be positive; the record is not meshed\n", names[i], lengths[i]);
      return 0;
    }
  }
  if (nsub < 0 || nsub > MAX_REGIONS || nxl < 0 || nxl > MAX_LISTED || nyl < 0 || nyl > MAX_LISTED || ntri < 0) {
    fprintf(stderr, "sample_host: NSUB = %ld, NXL = %ld, NYL = %ld or NTRI = %ld is beyond the tables; the record is "
            "not meshed\n", nsub, nxl, nyl, ntri);
    return 0;
  }
  return 1;
}

/* Record 1, then records 2 to 4 as the counts ask, in the library's order. */
int read_geometry(const char *path, struct geometry *g) {
  memset(g, 0, sizeof *g);
  struct reader r = {0};
  r.name = path;
  r.expect_value = 1;
  r.file = fopen(path, "rb");
  if (!r.file) {
    fprintf(stderr, "sample_host: cannot open %s\n", path);
    return 0;
  }
  int ok = 0;
  long nsub = 0, nxl = 0, nyl = 0, ntri = 0;
  if (!read_logical(&r, &g->iaxi) || !read_real(&r, &g->xbox) || !read_real(&r, &g->ybox) ||
      !read_real(&r, &g->xmax) || !read_real(&r, &g->ymax) || !read_int(&r, &nsub) || !read_int(&r, &nxl) ||
      !read_int(&r, &nyl) || !read_int(&r, &ntri))
    goto done;
  end_statement(&r);
  if (nsub == 0) nsub = 1;
  if (!check_record_1(g, nsub, nxl, nyl, ntri)) goto done;
  g->nsub = (int16_t)nsub;
  g->nxl = (int16_t)nxl;
  g->nyl = (int16_t)nyl;
  g->ntri = (int16_t)(ntri > INT16_MAX ? INT16_MAX : ntri); /* not used by ORN_MESH */
  g->subkind[0] = 1;
  if (nsub != 1) {
    for (long k = 1; k < nsub; ++k) {
      int16_t fict = 0;
      if (!read_logical(&r, &fict)) goto done;
      g->subkind[k] = fict ? 2 : 1;
      for (int c = 0; c < 4; ++c)
        if (!read_real(&r, &g->sublim[4 * k + c])) goto done;
    }
    end_statement(&r);
  }
  if (nxl != 0) {
    for (long i = 0; i < nxl; ++i)
      if (!read_real(&r, &g->xl[i])) goto done;
    end_statement(&r);
  }
  if (nyl != 0) {
    for (long i = 0; i < nyl; ++i)
      if (!read_real(&r, &g->yl[i])) goto done;
    end_statement(&r);
  }
  ok = 1;
done:
  free(r.line);
  fclose(r.file);
  return ok;
}

