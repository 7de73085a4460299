/* ORN_MESH: the mesh-line rule and node table of a section's geometry record.
 *
 * One routine, ORN_MESH. Every argument is passed by reference; integers are
 * 16-bit except NNODE (32-bit), reals 32-bit, arrays column by column.
 * It reads and writes no file.
 *
 * On success NNODE = IX*IY and rows 1..NNODE of NODE_TABLE (leading
 * dimension 8100) hold (node number, x-line, y-line); rows beyond NNODE are
 * left as the host had them. A record that cannot be meshed returns
 * NNODE = 0 and writes no row of the node table; IX and IY are then 0 too,
 * and one line on the standard error stream says why ("ORN_MESH: ...").
 * That happens when:
 *   - a count is negative (NSUB, NXL, NYL), more than 100 lines are
 *     specified in a direction, or more than 90 regions are given;
 *   - XBOX, YBOX, XMAX, YMAX, a specified line (XL(1) too when the section
 *     is axisymmetric) or a limit of regions 2..NSUB is not a finite number,
 *     or XBOX, YBOX, XMAX or YMAX is 0 or below;
 *   - a specified x-line lies below the start line (0, or XL(1) when the
 *     section is axisymmetric);
 *   - the rule does not reach the extent within 100 lines (a step too small
 *     for the extent);
 *   - the lines it ends on are not increasing (an inner radius at or beyond
 *     XMAX), so that a cell would have no width;
 *   - the mesh has more than 90 lines in a direction (more than the hosts'
 *     90-line arrays and the 8100-row node table can hold);
 *   - SUBLIM is null while NSUB > 1, XL is null while NXL > 0 or the section
 *     is axisymmetric, or YL is null while NYL > 0.
 * A null NNODE, NODE_TABLE, IAXI, XBOX, YBOX, XMAX, YMAX, NSUB, NXL, NYL, IX
 * or IY meshes nothing: a line on the standard error stream names it, and of
 * NNODE, IX and IY those that are there are set to 0. NTRI and SUBKIND are
 * not read and may be null.
 * NSUB = 0 is replaced by 1 and written back in every case (when NSUB is
 * not null).
 */
#ifndef ORN_MESH_H
#define ORN_MESH_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ORN_MESH_CALL __stdcall
#else
#define ORN_MESH_CALL
#endif

#if defined(_WIN32)
#if defined(ORN_MESH_BUILDING)
#define ORN_MESH_API /* exported by name through the DLL's module definition */
#else
#define ORN_MESH_API __declspec(dllimport)
#endif
#else
#define ORN_MESH_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define ORN_MESH_TABLE_ROWS 8100

ORN_MESH_API void ORN_MESH_CALL ORN_MESH(
    int32_t *nnode,            /*  1 number of nodes (out) */
    float *node_table,         /*  2 node table (8100, 3) (out) */
    const int16_t *iaxi,       /*  3 0 plane, otherwise axisymmetric */
    const float *xbox,         /*  4 largest x spacing */
    const float *ybox,         /*  5 largest y spacing */
    const float *xmax,         /*  6 x extent, source of the line tolerance */
    const float *ymax,         /*  7 y extent */
    int16_t *nsub,             /*  8 number of regions (0 becomes 1) */
    const int16_t *nxl,        /*  9 number of specified x-lines */
    const int16_t *nyl,        /* 10 number of specified y-lines */
    const int16_t *ntri,       /* 11 number of triangles, not used */
    const int16_t *subkind,    /* 12 per region 1 or 2 (fictitious), not used */
    const float *sublim,       /* 13 region limits (4, NSUB): XMIN YMIN XMAX YMAX */
    const float *xl,           /* 14 specified x-lines (NXL) */
    const float *yl,           /* 15 specified y-lines (NYL) */
    int16_t *ix,               /* 16 number of x-lines (out) */
    int16_t *iy);              /* 17 number of y-lines (out) */

#ifdef __cplusplus
}
#endif

#endif
