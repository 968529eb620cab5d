#pragma once
// Internal to engine/nav: the Recast pipeline from floors and obstacle footprints to a Detour mesh,
// run a phase at a time: a stage's mesh takes a few milliseconds per phase, so building it over
// a few frames keeps every frame short.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace Engine {

class NavMeshBuild {
 public:
  /// Rasterise, compact, erode, distance field, regions, outline, detail and Detour data.
  static constexpr int32_t PhaseCount = 7;

  NavMeshBuild(NavMeshGeometry geometry, const NavMeshBuildSettings& settings);
  ~NavMeshBuild();
  NavMeshBuild(const NavMeshBuild&) = delete;
  NavMeshBuild& operator=(const NavMeshBuild&) = delete;

  /// Runs the next phase; false once the build is over (done or failed, see Result).
  bool Step();
  /// Runs every phase left.
  NavMeshBuildResult RunToEnd();
  bool Done() const { return phase >= PhaseCount; }
  /// The outcome once Done (a failure has logged its one error line).
  const NavMeshBuildResult& Result() const { return result; }
  /// The built mesh after a success (once).
  std::unique_ptr<NavMeshData> TakeData();

 private:
  struct State;
  bool Rasterise();
  bool Compact();
  bool Outline();
  bool Finish();
  bool Failed(std::string error);
  bool FailedAt(const char* stage);

  std::unique_ptr<State> state;
  int32_t phase = 0;
  NavMeshBuildResult result;
  std::unique_ptr<NavMeshData> data;
};

}  // namespace Engine
