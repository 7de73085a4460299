/* FLAMMA: transient thermal analysis of a steel-concrete composite section
 * under the ISO 834 fire, followed by its plastic resistance.
 *
 * One routine, FLAMMACALC. Every argument is passed by reference; integers
 * are 16-bit, reals 32-bit, arrays column by column (first index fastest).
 * The call reads "flamma.dat" in the folder and writes "flamma.res",
 * "mixta.RES" and "cpth.res" there. It returns the temperature history, the
 * three segment grids, the reduction curve set of the third grid and the
 * line coordinates; the plastic resistance of the third grid at print
 * times 1 to 11 (0 to 0.5 h) and the closing check at 0.5 h go to
 * "flamma.res" only. It returns nothing else.
 *
 * Failures. A text file that cannot be opened, read or written, a value of
 * "flamma.dat" that cannot be read as its kind (a real beyond the 32-bit
 * range among them), or input beyond the tables of the library (among them
 * more than 50 regions or more than 20 material numbers for the resistance
 * part) ends the call: a message on the standard error stream, every file
 * closed and everything written so far kept. The message names the file,
 * for a read the record number and what was being read ("geometry record
 * 1: XBOX"), and the value as it stands, with bytes that do not print shown
 * as \xHH. When "flamma.res" is open and it is not the report that failed,
 * the report ends with the same message (two lines), so that a host without
 * a console shows the reason; input refused for the library's tables ends
 * the report with its own line instead. No output argument is written
 * after the failure. A "cpth.res" that cannot be opened is reported in
 * "flamma.res" and on the standard error stream, and the run goes on
 * without it.
 *
 * Arguments. A null pointer for any argument but SPARE (argument 7, which
 * is not read) ends the call at once with a message on the standard error
 * stream naming the argument; no file is opened, read or written. So does
 * a STRENGTH(1) to STRENGTH(7) that is infinite or not a number ("ARGUMENT
 * 15, STRENGTH(k) = NaN"); STRENGTH(8) is only echoed. An
 * analysis time DRE that is not a finite number is refused before anything
 * uses it, with a line in the report. The folder text may be padded with
 * blanks or with NULs (both are cut at its end); a NUL inside it is an open
 * error.
 *
 * The resistances are always reported at print times 1 to 11 and the
 * closing check always reads print time 11: an analysis time below 0.5 h
 * stores fewer print times, so those evaluations read slices this call did
 * not compute, which hold 0 degC (every material at its full strength); the
 * history slices after the run's last print time hold 0 degC too.
 *
 * A node whose enthalpy reaches the last point of its region's enthalpy
 * table keeps its temperature while heat still flows in. The first time
 * this happens in a region the run writes a line "WARNING: REGION ..." (the
 * region, its name, the node, the time, the table's last temperature) to
 * "flamma.res" and to the standard error stream, and goes on: give tables
 * that reach beyond the temperatures the analysis can bring.
 *
 * Every call starts from the state of a freshly loaded library: its
 * results, files and outputs are those of the same call in a new process,
 * whatever calls came before. Not re-entrant: all working storage is
 * static, one call at a time.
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
