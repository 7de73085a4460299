/* Printing of the void air temperatures that FLAMMACALC reports. */
#ifndef VOID_AIR_H
#define VOID_AIR_H

/* Prints the air temperature of every void at each print time, as the
 * report "flamma.res" in folder shows them (FLAMMACALC returns them in no
 * argument). Prints nothing for a section without voids. Returns 0, or 1
 * when the report cannot be read. */
int print_void_air(const char *folder);

#endif
