/* FLAMMA: transient thermal analysis of a steel-concrete composite section
 * under the ISO 834 fire, followed by its plastic resistance.
 *
 * One routine, FLAMMACALC. Every argument is passed by reference; integers
 * are 16-bit, reals 32-bit, arrays column by column (first index fastest).
 * The call reads "flamma.dat" in the folder and writes "flamma.res" and
 * "mixta.RES" there. It returns nothing.
 *
 * Failures. A text file that cannot be opened, read or written, a value of
 * "flamma.dat" that cannot be read as its kind (a real beyond the 32-bit
 * range among them), or input beyond the tables of the library ends the
 * call: a message on the standard error stream, every file closed and
 * everything written so far kept. The message names the file, for a read
 * the record number and what was being read ("geometry record 1: XBOX"),
 * and the value as it stands, with bytes that do not print shown as \xHH.
 * When "flamma.res" is open and it is not the report that failed, the
 * report ends with the same message (two lines), so that a host without a
 * console shows the reason; input refused for the library's tables ends
 * the report with its own line instead. No output argument is written
 * after the failure.
 *
 * Arguments. A null pointer for any argument but SPARE (argument 7, which
 * is not read) ends the call at once: a line on the standard error stream
 * names the argument, and no file is opened, read or written. An analysis
 * time DRE that is not a finite number is refused before anything uses it,
 * with a line in the report. The folder text may be padded with blanks or
 * with NULs (both are cut at its end); a NUL inside it is an open error.
 *
 * Not re-entrant: all working storage is static, one call at a time.
 */
#ifndef FLAMMA_H
#define FLAMMA_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define FLAMMA_CALL __stdcall
#else
#define FLAMMA_CALL
#endif

#if defined(_WIN32)
#if defined(FLAMMA_BUILDING)
#define FLAMMA_API /* exported by name through the DLL's module definition */
#else
#define FLAMMA_API __declspec(dllimport)
#endif
#else
#define FLAMMA_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Lines per direction and print times that the host arrays hold. */
#define FLAMMA_MAX_LINES 90
#define FLAMMA_STORED_PRINTS 82

FLAMMA_API void FLAMMA_CALL FLAMMACALC(
    const float *dre,          /*  1 analysis time, hours */
    const int16_t *folder,     /*  2 folder text, 200 characters (low bytes), blank-filled */
    float *thist,              /*  3 temperature history (90, 90, 82) */
    int16_t *seg_index_1,      /*  4 first segment material-index grid, leading dim IX-1 */
    int16_t *seg_index_2,      /*  5 second grid */
    int16_t *seg_index_3,      /*  6 third grid, chosen by I_SEC */
    void *spare,               /*  7 not read */
    float *tcomp,              /*  8 curve-1 temperatures (20, 20) */
    float *ttens,              /*  9 curve-2 temperatures (20, 20) */
    float *kcomp,              /* 10 curve-1 reduction factors (20, 20) */
    float *ktens,              /* 11 curve-2 reduction factors (20, 20) */
    float *rroom,              /* 12 reference strengths (20, 2) */
    int16_t *ncurve,           /* 13 points per curve (20, 2) */
    const int16_t *i_sec,      /* 14 section type */
    const float *strength,     /* 15 strengths of the material kinds (8) */
    float *x_lines,            /* 16 x-line coordinates (90) */
    float *y_lines);           /* 17 y-line coordinates (90) */

#ifdef __cplusplus
}
#endif

#endif
