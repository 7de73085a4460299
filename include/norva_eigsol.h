/* NORVA_EIGSOL: selected eigenvalues and eigenvectors of the generalized
 * symmetric-definite problem A*x = lambda*B*x (A symmetric, B symmetric
 * positive definite), with progress reports to a control of the host's dialog.
 *
 * One routine, EIGSOLVE, after the LAPACK driver DSYGVX with the problem type
 * (1), the triangle (upper) and the leading dimensions (N) fixed inside. Every
 * argument is passed by reference; integers are 32-bit, reals 64-bit,
 * matrices column by column with leading dimension N.
 *
 * Job code (argument 1): 0 eigenvalues only, anything else eigenvalues and
 * eigenvectors. Range code (argument 2): 0 all eigenvalues, 1 eigenvalues
 * IL..IU, anything else the eigenvalues in (VL, VU].
 *
 * INFO: 0 success; -k: parameter k of DSYGVX had an illegal value (also
 * reported by a line on standard output); 1..N: eigenvectors that failed to
 * converge; N+i: the leading minor of order i of B is not positive definite.
 * LWORK = -1 returns the workspace size that gives the full block size in
 * WORK(1) and nothing else.
 *
 * Illegal values (INFO = -k names parameter k of DSYGVX), checked in this
 * order, the first that applies returned; the call has then sent its start
 * (progress 0) and written nothing else:
 *   -5  N < 0;  -7  N = 0 (the leading dimension N is below 1);
 *   range 'V': -10 VL, -11 VU infinite or not a number; -11 VU <= VL;
 *   range 'I': -12 IL < 1 or IL > N; -13 IU < min(N, IL) or IU > N;
 *   ranges 'A' and 'I': -20 LWORK < max(1, 8*N) and not -1;
 *   -6  an entry of the upper triangle of A infinite or not a number,
 *   -8  the same in B (neither is read by a query, LWORK = -1, which does
 *       not check them; the strict lower triangles are never read);
 *   -14 ABSTOL infinite or not a number.
 * A null pointer for an argument the call uses gives that argument's code
 * (job -2, range -3, N -5, A -6, B -8, VL -10, VU -11, IL -12, IU -13,
 * ABSTOL -14, M -15, W -16, Z -17, WORK -19, LWORK -20, IWORK -21,
 * IFAIL -22): job, range and N are checked for it first, VL, VU, IL, IU
 * and LWORK before their values, the others after the LWORK check and
 * before the entries of A.
 *
 * Finite entries so large that the reduced problem overflows are not
 * refused: LAPACK may then return eigenvalues that are not finite with
 * INFO 0, or a negative INFO of its eigen-solution; M is written (0) in the
 * second case, never by a refusal of the checks above.
 *
 * Progress: whole percentages 0..100 sent synchronously as message 9998
 * (percentage, 0) to control CONTROL of dialog DIALOG. On Windows through
 * the dialog itself; elsewhere through the sender installed with
 * EIGSOLVE_SET_SENDER (none installed: the messages go nowhere).
 *
 * Every call starts afresh (its first message, 0, is always sent, whatever
 * an earlier call sent). Not re-entrant: the run context and the last
 * percentage sent are static, one call at a time per process.
 */
#ifndef NORVA_EIGSOL_H
#define NORVA_EIGSOL_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define NORVA_EIGSOL_CALL __stdcall
#else
#define NORVA_EIGSOL_CALL
#endif

#if defined(_WIN32)
#if defined(NORVA_EIGSOL_BUILDING)
#define NORVA_EIGSOL_API /* exported by name through the DLL's module definition */
#else
#define NORVA_EIGSOL_API __declspec(dllimport)
#endif
#else
#define NORVA_EIGSOL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Progress message number. */
#define NORVA_EIGSOL_PROGRESS_MESSAGE 9998

NORVA_EIGSOL_API void NORVA_EIGSOL_CALL EIGSOLVE(
    const int32_t *job,     /*  1 job code */
    const int32_t *range,   /*  2 range code */
    const int32_t *n,       /*  3 order of A and B */
    double *a,              /*  4 (N, N) upper triangle of A; destroyed */
    double *b,              /*  5 (N, N) upper triangle of B; returns its Cholesky factor U */
    const double *vl,       /*  6 lower end of the interval (range 'V') */
    const double *vu,       /*  7 upper end of the interval (range 'V') */
    const int32_t *il,      /*  8 index of the smallest eigenvalue wanted (range 'I') */
    const int32_t *iu,      /*  9 index of the largest eigenvalue wanted (range 'I') */
    const double *abstol,   /* 10 absolute tolerance of the eigenvalues */
    int32_t *m,             /* 11 number of eigenvalues found */
    double *w,              /* 12 (N) eigenvalues in ascending order */
    double *z,              /* 13 (N, N or IU-IL+1) eigenvectors, Z'*B*Z = I */
    double *work,           /* 14 (LWORK) workspace; WORK(1) the optimal size */
    const int32_t *lwork,   /* 15 at least max(1, 8*N); -1 queries the size */
    int32_t *iwork,         /* 16 (5*N) workspace */
    int32_t *ifail,         /* 17 (N) eigenvectors that failed to converge */
    int32_t *info,          /* 18 status */
    const int32_t *dialog,  /* 19 window handle of the host's dialog */
    const int32_t *control);/* 20 id of the progress control in the dialog */

#if !defined(_WIN32)
/* The host's stand-in for the dialog message call: EIGSOLVE calls it once per
 * progress message, on its own thread, before going on, with arguments 19
 * and 20 of EIGSOLVE as dialog and control, message 9998, the percentage as
 * first and 0 as second parameter. The result is not used. */
typedef intptr_t (*EIGSOLVE_SENDER)(intptr_t dialog, int32_t control,
                                    uint32_t message, uintptr_t first,
                                    intptr_t second);

/* Installs the sender for all later progress messages; NULL removes it. */
NORVA_EIGSOL_API void NORVA_EIGSOL_CALL EIGSOLVE_SET_SENDER(EIGSOLVE_SENDER sender);
#endif

#ifdef __cplusplus
}
#endif

#endif
