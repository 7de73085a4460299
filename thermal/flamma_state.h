// Everything FLAMMA holds, in one place. One instance per process. Every
// call of FLAMMACALC starts from the load state of the tables (zero bytes
// and the member initialisers, as a freshly loaded library has them), so a
// call gives what the same call gives in a fresh process; within a call the
// routines pass their values through the tables.
#pragma once

#include <cstdint>

#include "common/text_records.h"
#include "section/mechanical_lines.h"
#include "section/reduction_curves.h"
#include "section/segment_grids.h"
#include "thermal/conduction_matrix.h"
#include "thermal/coupled_heat.h"
#include "thermal/fire.h"
#include "thermal/initial_data_time.h"
#include "thermal/materials.h"
#include "thermal/mesh_line_rule.h"
#include "thermal/node_groups.h"
#include "thermal/time_run.h"
#include "thermal/triangles.h"
#include "thermal/voids.h"
#include "thermal/workspace.h"

namespace flamma {

constexpr int kMaxRegions = mesh::kMaxRegions;  // regions of the thermal part
constexpr int kMaxListed = mesh::kMaxListed;    // specified lines per direction
constexpr int kBannerLines = 7;
constexpr int kBannerWidth = 66;

// FLAMMACALC's closing check on the field of print time 11, written by
// every call after the grids are built; printed, never returned. RMPS and
// RMPSP come from the second resistance run only.
struct ClosingCheck {
  float TCHECK[resistance::kLines * resistance::kLines] = {};  // (90, 90); 0 beyond IX, IY
  float R_vshear = 0.0f;  // first grid's tension resistance over the square root of 3
  float RMPS = 0.0f, RMPSP = 0.0f, AXTF = 0.0f, AXCF = 0.0f;
};

// What the host passed to the call.
struct RunInput {
  textrec::FolderText folder;
  float DRE = 0.0f;
  float STRENGTH[7] = {};
};

// The geometry record read from "flamma.dat" and the values derived from it.
struct GeometryRecord {
  bool IAXI = false;
  float XBOX = 0.0f, YBOX = 0.0f, XMAX = 0.0f, YMAX = 0.0f;
  std::int32_t NSUB = 0, NXL = 0, NYL = 0, NTRI = 0;
  bool LFICT[kMaxRegions + 1] = {};        // region k = 2..NSUB; [1] stays false
  float SRDIAC[kMaxRegions + 1][4] = {};   // region k: XMIN, YMIN, XMAX, YMAX
  float XL[kMaxListed] = {};
  float YL[kMaxListed] = {};
  float tolerance = 0.0f;                  // XMAX * 0.0001, rounded to 32 bits
  char run_option[8] = {};
  char title[80] = {};
};

// Generated mesh lines and counts.
struct MeshLines {
  float XLINE[mesh::kRuleLines] = {};
  float YLINE[mesh::kRuleLines] = {};
  std::int32_t IX = 0, IY = 0, NN = 0, NE = 0, NB = 0;
};

struct Banner {
  int count = 0;
  char text[kBannerLines][kBannerWidth] = {};
};

struct FlammaState {
  textrec::FileTable files;  // every file is closed between calls
  // The tables, from run to closing, each put back to its load state by
  // reset_to_load_state.
  RunInput run;
  GeometryRecord geometry;
  MeshLines lines;
  Banner banner;
  MechanicalLines mech;
  // RDATA1 clears and refills it for each grid it is called for; the set of
  // the last call goes to the resistance core and to the host.
  ReductionCurveSet curves;
  Workspace ws;
  // The thermal program's input sections (each header says which routines
  // write it).
  MaterialTable materials;
  TriangleTable triangles;
  InitialData initial;
  TimeControls time;
  NodeGroups groups;
  CoupledNodes coupled;
  HeatGroups heat;
  VoidState voids;
  FireState fire;
  // The time run.
  BandScratch band;
  RunValues timerun;
  TemperatureHistory history;
  // The mechanical model after the run.
  SegmentGrids grids;
  ClosingCheck closing;
  // True until the first call begins; the tables then hold what the last
  // call left until the next call puts them back to their load state.
  bool at_load_state = true;
};

FlammaState& state();

// Puts every table of the state (all but the file table) back to its load
// state. A member added to FlammaState is added there too.
void reset_to_load_state(FlammaState& s);
// The first step of a call: the tables as a freshly loaded library has them.
void start_from_load_state(FlammaState& s);

// Routines of a run, in the order FLAMMACALC calls them.
void BANNER_TEXT(Banner& banner);
void GEOMETRY_INPUT(FlammaState& s);
void MIXTA_TRANSFER(FlammaState& s, std::int32_t ix, std::int32_t iy, std::int32_t nsub_beyond_1);
void NODES_AND_ELEMENTS(FlammaState& s, std::int32_t ix, std::int32_t iy, RealArray XN, RealArray YN, IntMatrix ENOD);
// The thermal program: every input section after the geometry record, then
// the time run.
void PROG2(FlammaState& s);

// The thermal mesh.
// Region of every rectangle; the rectangles around every node that are not
// fictitious (NODEL expected all 0).
void ELEMENT_REGIONS(FlammaState& s, std::int32_t NN, std::int32_t NE, std::int32_t NSUB, IntArray EREG,
                     IntMatrix ENOD, RealArray XN, RealArray YN, IntMatrix NODEL, IntArray NADJ);
// Conduction coefficients and quarter volume of every rectangle.
void RECT_COEFFICIENTS(FlammaState& s, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealArray XN, RealArray YN,
                       bool IAXI, RealMatrix ECOEF, RealArray EVOL);
// Volume of every node: its rectangles' quarter volumes and its triangle share.
void NODAL_VOLUMES(FlammaState& s, std::int32_t NN, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealArray EVOL,
                   RealArray VNODE);
// The interface-node map NODREG and its report block.
void INTERFACE_NODES(FlammaState& s, std::int32_t NN, std::int32_t NE, std::int32_t NSUB, std::int32_t IX,
                     std::int32_t IY, IntMatrix ENOD, IntArray EREG, IntArray NODREG);

}  // namespace flamma
