// SECTRES: the exported entry of NORVA_SECTION. Copies the section the host
// passes, echoes it to "mixta.res" and runs the resistance core on the
// copies, with SECTRES's trace records at the core's trace points.
#include "norva_section.h"

#include <string>

#include "section_library/section_state.h"

namespace norva {

using resistance::CoreInt;
using textrec::OpenMode;
using textrec::Role;

namespace {

// A call reaches this one object through state() and works on it by reference. Its file table is
// also the one SECTRES hands to guarded_call to be closed.
SectionState g_state;

// The records SECTRES adds to the core's evaluation.
class SectresTrace final : public resistance::Trace {
 public:
  explicit SectresTrace(textrec::FileTable& files) : f_(files) {}
  void cell(float ft, float fc, CoreInt material) override {
    // No curve count reaches this method, so each POS1 record ends with the same 2.
    const CoreInt last_curve = 2;
    f_.write_free(Role::Report, "POS1", ft, fc, material, last_curve);
  }
  void axial(float axtf, float axcf) override {
    f_.write_free(Role::Report, "AXTF,AXCF", axtf, axcf);
    f_.write_free(Role::Report, "POS2");
  }
  void stop_row() override { f_.write_free(Role::Report, "POS3"); }
  void before_results() override { f_.write_free(Role::Report, "POS4"); }

 private:
  textrec::FileTable& f_;
};

void run(SectionState& s, const SectresArgs& a) {
  textrec::FileTable& f = s.files;
  start_from_load_state(s);
  // FOLDER is tested ahead of check_arguments because the report's name is built from it. No
  // report is open yet at this point.
  if (a.FOLDER == nullptr)
    textrec::refuse_call(f, "SECTRES", "SECTRES REFUSED: ARGUMENT 1 IS A NULL POINTER");
  s.folder.set(a.FOLDER);
  const std::string name = s.folder.path("mixta.res");
  f.open(Role::Report, name);
  // The report is already open, so a refusal can be written to it. The echo has to wait for this
  // check, since it dereferences the pointers and uses NXC and NYC as bounds.
  check_arguments(s, a);

  echo_inputs(s, a);
  // The echo is complete on disk before the core starts. Append is needed for the second open,
  // because the default mode would rewrite the file at its next write.
  f.close(Role::Report);
  f.open(Role::Report, name, OpenMode::Append);

  f.write_free(Role::Report, "POS3");
  SectionCopies& c = s.copies;
  // This reads kLines values from both arrays whatever NXC and NYC are, while check_arguments
  // looked only at the first NXC + 1 and NYC + 1.
  for (int i = 0; i < kLines; ++i) {
    c.XMECH[i] = a.XMECH[i];
    c.YMECH[i] = a.YMECH[i];
    f.write_free(Role::Report, "MSS", c.XMECH[i], c.YMECH[i]);
  }

  SectresTrace trace(f);
  // The tables point into the copies, where KCOMP and KTENS of material 3 are already scaled.
  // FACTOR3 must not be applied again.
  const resistance::Setting at{c.tables(), c.XMECH, c.YMECH, &f, Role::Report, &trace};
  resistance::PLASTIC_RESISTANCE(at, *a.NXC, *a.NYC, a.SEG_INDEX, a.TFIELD, *a.RMPS, *a.RMPSP, *a.AXTF, *a.AXCF,
                                 *a.MODE);
  f.close(Role::Report);
}

}  // namespace

SectionState& state() { return g_state; }

void start_from_load_state(SectionState& s) {
  s.folder = textrec::FolderText{};
  s.copies = SectionCopies{};
}

}  // namespace norva

extern "C" NORVA_SECTION_API void NORVA_SECTION_CALL SECTRES(
    const int16_t* folder, const int16_t* nxc, const int16_t* nyc, const int16_t* seg_index, const float* tfield,
    float* rmps, float* rmpsp, float* axtf, float* axcf, const int16_t* mode, const float* tcomp, const float* ttens,
    const float* kcomp, const float* ktens, const float* rroom, const int16_t* ncurve, const float* xmech,
    const float* ymech, const float* factor3) {
  norva::SectionState& s = norva::state();
  // The order must match the fields of SectresArgs. Swapping two float pointers of the same
  // constness would still compile.
  const norva::SectresArgs a{folder, nxc,   nyc,   seg_index, tfield, rmps,   rmpsp, axtf,  axcf,   mode,
                             tcomp,  ttens, kcomp, ktens,     rroom,  ncurve, xmech, ymech, factor3};
  textrec::guarded_call(s.files, [&] { norva::run(s, a); });
}
