#pragma once

#include <string>

#include "report/model/TrpTypes.h"

namespace pedido {

// Options of the preparation run.
struct TrpEngineOptions {
  bool ConvertNulls = true;
  bool DoublePass = false;
  int MaxMemSize = 10;  // megabytes
  bool PrintIfEmpty = true;
  TrpSilentMode NewSilentMode = simMessageBoxes;
  std::string TempDir;
  bool UseFileCache = false;
  bool IgnoreDevByZero = false;
  bool IgnoreExprError = false;
  int ContentScaleMaxIterations = 10;
  bool EnableThreadSafe = false;
  // Not stored.
  bool DestroyForms = true;
  bool UseGlobalDataSetList = true;
  double ZeroPrecisionValue = 1e-17;

  // True exactly when NewSilentMode is simSilent.
  bool SilentMode() const { return NewSilentMode == simSilent; }
  void SetSilentMode(bool value) { NewSilentMode = value ? simSilent : simMessageBoxes; }
};

}  // namespace pedido
