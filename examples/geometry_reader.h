/* geometry_reader: the sample host's reading of the geometry record that
 * "flamma.dat" begins with, for ORN_MESH.
 *
 * The host reads the geometry record itself to pass it to ORN_MESH, by the
 * same free-form rules as FLAMMACALC, so that every record the library
 * accepts is read to the same values:
 *  - a record ends with a line feed (a carriage return before it is
 *    dropped); the last one may end without; at most 1 MiB;
 *  - values are separated by blanks, tabs, a comma or the end of a record;
 *    a comma with no value since the last one is a null value, which leaves
 *    a number as it was and makes a logical true; "/" ends the statement and
 *    leaves the variables after it so too; "r*v" is r values v, "r*" r null
 *    values; an apostrophe opens a quoted part of a value that may hold
 *    separators;
 *  - an integer is a sign and digits; a real a sign, digits with or without
 *    a point and an exponent after E or D, rounded once to the nearest
 *    32-bit real (beyond the 32-bit range it is refused, below it it
 *    becomes 0); a logical a "." and T or F, the rest of the value ignored;
 *  - each statement starts on a new record and skips the rest of its last.
 * What it cannot read (an unreadable value, the end of the file, a value
 * beyond the range of its kind) it refuses with a message and does not
 * mesh; so does the library. The counts and extents are then checked as the
 * library checks them.
 */
#ifndef GEOMETRY_READER_H
#define GEOMETRY_READER_H

#include <stdint.h>

#define MAX_REGIONS 90
#define MAX_LISTED 100

/* The geometry record in the shapes ORN_MESH takes. */
struct geometry {
  int16_t iaxi;
  float xbox, ybox, xmax, ymax;
  int16_t nsub, nxl, nyl, ntri;
  int16_t subkind[MAX_REGIONS];     /* 1 not fictitious, 2 fictitious */
  float sublim[4 * MAX_REGIONS];    /* XMIN YMIN XMAX YMAX per region */
  float xl[MAX_LISTED], yl[MAX_LISTED];
};

/* Reads the geometry record of the file at path; 0 after a message on the
 * standard error stream when it cannot be read or meshed. */
int read_geometry(const char *path, struct geometry *g);

#endif
