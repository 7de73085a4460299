/* Printing of the temperature history that FLAMMACALC returns in THIST. */
#ifndef PRINT_HISTORY_H
#define PRINT_HISTORY_H

/* Prints, for every print time of an analysis of dre hours (one each
 * 0.05 h, at most 82), the temperatures of a few named points of the
 * example section that has this extent (examples/section or
 * examples/hollow): the node nearest to each point, on lines 1..ix and 1..iy
 * of the line coordinates x_lines and y_lines. thist is the (90, 90, 82)
 * history. */
void print_history(const float *thist, const float *x_lines, const float *y_lines, int ix, int iy, float dre);

#endif
