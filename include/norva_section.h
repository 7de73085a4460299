/* NORVA_SECTION: plastic resistances of a heated steel-concrete composite
 * section that the host passes.
 *
 * One routine, SECTRES. Every argument is passed by reference; integers are
 * 16-bit, reals 32-bit, arrays column by column (first index fastest), in the
 * forms FLAMMACALC returns them. The call rewrites "mixta.res" in the folder
 * with an echo of its inputs, trace records and the results, and leaves it
 * closed.
 *
 * Results: AXTF and AXCF always; RMPSP and RMPS unless MODE is 1 (they then
 * keep the host's values). Lengths and strengths in any consistent units;
 * the report labels say m, kN and kN*m.
 *
 * Refused, with a line in "mixta.res" and a message on the standard error
 * stream, every output argument left as the host passed it: NXC or NYC
 * outside 1..89, a material number of SEG_INDEX outside 0..20, a point count
 * of NCURVE outside 0..20, line coordinates that do not increase or are not
 * finite over the first NXC+1 (x) or NYC+1 (y) entries, a null argument.
 * Also refused, a real that is not finite where the evaluation reads it: a
 * NaN temperature at a corner of a cell with a material, or corners of such
 * a cell at +Inf and -Inf (the line names the node and the cell); for every
 * material in the grid and each curve of n > 0 points, a temperature or
 * factor of points 1..n or the reference strength infinite or NaN (the line
 * names the table entry, material and point); FACTOR3 infinite or NaN. An
 * infinite temperature alone lies beyond the curves (+Inf: no strength,
 * -Inf: the reference strength); values the evaluation does not read are
 * not checked. The new lines show such values as NaN, Inf or -Inf. Finite
 * values so large that a product or sum leaves the 32-bit range are not
 * refused: the results are then infinite or NaN. A text file that cannot be
 * opened or written also ends the call with a message there.
 *
 * Not re-entrant: all working storage is static, one call at a time.
 */
#ifndef NORVA_SECTION_H
#define NORVA_SECTION_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define NORVA_SECTION_CALL __stdcall
#else
#define NORVA_SECTION_CALL
#endif

#if defined(_WIN32)
#if defined(NORVA_SECTION_BUILDING)
#define NORVA_SECTION_API /* exported by name through the DLL's module definition */
#else
#define NORVA_SECTION_API __declspec(dllimport)
#endif
#else
#define NORVA_SECTION_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Shapes of the host arrays. */
#define NORVA_SECTION_LINES 90     /* line arrays; leading dimension of TFIELD */
#define NORVA_SECTION_MAX_CELLS 89 /* cell columns or rows */
#define NORVA_SECTION_ECHO_LINES 42 /* TFIELD needs at least 42 y-lines (echoed) */
#define NORVA_SECTION_MATERIALS 20
#define NORVA_SECTION_POINTS 20

NORVA_SECTION_API void NORVA_SECTION_CALL SECTRES(
    const int16_t *folder,  /*  1 folder text, 200 characters (low bytes), blank-filled */
    const int16_t *nxc,     /*  2 cell columns (x-lines - 1) */
    const int16_t *nyc,     /*  3 cell rows (y-lines - 1) */
    const int16_t *seg_index, /* 4 material number per cell, (i, j) at (j-1)*NXC + i */
    const float *tfield,    /*  5 node temperatures (90, at least 42 and NYC+1) */
    float *rmps,            /*  6 negative plastic moment (in: echoed) */
    float *rmpsp,           /*  7 positive plastic moment (in: echoed) */
    float *axtf,            /*  8 plastic tension resistance (in: echoed) */
    float *axcf,            /*  9 plastic compression resistance (in: echoed) */
    const int16_t *mode,    /* 10 1: axial resistances only */
    const float *tcomp,     /* 11 curve-1 point temperatures (20, 20) */
    const float *ttens,     /* 12 curve-2 point temperatures (20, 20) */
    const float *kcomp,     /* 13 curve-1 reduction factors (20, 20) */
    const float *ktens,     /* 14 curve-2 reduction factors (20, 20) */
    const float *rroom,     /* 15 reference strengths (20, 20): columns 1 and 2 used */
    const int16_t *ncurve,  /* 16 points of curve 1 and curve 2 (20, 2) */
    const float *xmech,     /* 17 x-line coordinates (90) */
    const float *ymech,     /* 18 y-line coordinates (90) */
    const float *factor3);  /* 19 factor on both factor curves of material 3 */

#ifdef __cplusplus
}
#endif

#endif
