// The load state of FLAMMA's tables: what a freshly loaded library holds.
// Every call starts from it, so that no result of a call depends on the
// calls before it in the process.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "thermal/flamma_state.h"

namespace flamma {

namespace {

// Gives the tables their load values in place, in the order they stand in
// the state: each is value-initialised (zero bytes, then the member
// initialisers, as static storage starts), and the padding before it is
// zeroed too. No temporary of a table's size is made (some take megabytes).
class Reload {
 public:
  explicit Reload(void* first) : next_(static_cast<char*>(first)) {}
  template <class Table>
  Reload& operator()(Table& table) {
    static_assert(std::is_trivially_copyable_v<Table> && std::is_trivially_destructible_v<Table>,
                  "a table of the state is plain data");
    pad_to(&table);
    ::new (static_cast<void*>(&table)) Table();
    next_ = reinterpret_cast<char*>(&table) + sizeof(Table);
    return *this;
  }
  // Zeroes the padding up to at.
  void pad_to(const void* at) {
    char* const end = const_cast<char*>(static_cast<const char*>(at));
    if (end > next_) std::memset(next_, 0, static_cast<std::size_t>(end - next_));
  }

 private:
  char* next_;  // first byte not yet given its load value
};

}  // namespace

void reset_to_load_state(FlammaState& s) {
  Reload reload(&s.run);
  reload(s.run)(s.geometry)(s.lines)(s.banner)(s.mech)(s.curves)(s.ws);
  reload(s.materials)(s.triangles)(s.initial)(s.time)(s.groups)(s.coupled)(s.heat)(s.voids)(s.fire);
  reload(s.band)(s.timerun)(s.history)(s.grids)(s.closing);
  reload.pad_to(&s.at_load_state);
}

void start_from_load_state(FlammaState& s) {
  // The first call of a process finds the tables as loaded.
  if (!s.at_load_state) reset_to_load_state(s);
  s.at_load_state = false;
}

}  // namespace flamma
