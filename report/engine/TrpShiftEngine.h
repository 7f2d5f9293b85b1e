#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "report/model/TrpTypes.h"

namespace pedido {

class TrpComponent;

// The shift record of one view, or the root record of a container: which records lie directly
// below it (children) and above it (parents), and how far it moved and grew in the current
// stretch.
class TrpShiftItem {
 public:
  TrpComponent* FReportObject = nullptr;
  std::vector<TrpShiftItem*> FShiftChildren;
  std::vector<TrpShiftItem*> FShiftParents;
  int FRefCount = 0;
  double FShiftAmount = 0;  // how much this record's own view grew
  double FShiftedTo = 0;    // the amount by which this record was last shifted
  double FMinDist = 0;      // the lowest bottom of a parent that has shifted it
  bool FShifted = false;
};

// The root record of a container.
class TrpShiftRootItem : public TrpShiftItem {};

namespace engine {

// Moves the views that lie below a view that grew. One structure per container (band), built
// on first use from the design positions and kept until Clear at the end of the run. The
// class lives in its own namespace because the band property of the same name is an enum.
class TrpShiftEngine {
 public:
  TrpShiftEngine();
  ~TrpShiftEngine();
  TrpShiftEngine(const TrpShiftEngine&) = delete;
  TrpShiftEngine& operator=(const TrpShiftEngine&) = delete;

  // Builds the container's structure unless it has one (a band set to seDontShift gets none).
  void PrepareShiftTree(TrpComponent& container);
  // Moves the container's views by the growth recorded with InitShiftAmount.
  void ShiftObjects(TrpComponent& container);
  // Records how much the view grew in this stretch and forgets its last shift.
  static void InitShiftAmount(TrpComponent& view, double shiftAmount);
  bool HasStructure(const TrpComponent& container) const;
  // Frees every structure and unlinks the views from their records.
  void Clear();
  // Frees the container's structure (for temporary containers that are about to go).
  void ClearContainer(TrpComponent& container);

 private:
  struct Structure;
  void Shift(TrpShiftItem& node, double amount);

  std::unordered_map<const TrpComponent*, std::unique_ptr<Structure>> FContainers;
};

}  // namespace engine
}  // namespace pedido
