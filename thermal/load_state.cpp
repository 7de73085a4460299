// The load state of FLAMMA's tables: what a freshly loaded library holds.
// Every call starts from it, so that no result of a call depends on the
// calls before it in the process.
#include <new>
#include <type_traits>

#include "thermal/flamma_state.h"

namespace flamma {

namespace {

// Gives a table its load value in place: value-initialised, that is zero
// bytes and then the member initialisers, as static storage starts. No
// temporary of the table's size is made (some tables take megabytes).
template <class Table>
void reload(Table& table) {
  static_assert(std::is_trivially_copyable_v<Table> && std::is_trivially_destructible_v<Table>,
                "a table of the state is plain data");
  ::new (static_cast<void*>(&table)) Table();
}

}  // namespace

void reset_to_load_state(FlammaState& s) {
  reload(s.run);
  reload(s.geometry);
  reload(s.lines);
  reload(s.banner);
  reload(s.mech);
  reload(s.curves);
  reload(s.ws);
  reload(s.materials);
  reload(s.triangles);
  reload(s.initial);
  reload(s.time);
  reload(s.groups);
  reload(s.coupled);
  reload(s.heat);
  reload(s.voids);
  reload(s.fire);
  reload(s.band);
  reload(s.timerun);
  reload(s.history);
  reload(s.grids);
  reload(s.closing);
}

void start_from_load_state(FlammaState& s) {
  // The first call of a process finds the tables as loaded.
  if (!s.at_load_state) reset_to_load_state(s);
  s.at_load_state = false;
}

}  // namespace flamma
