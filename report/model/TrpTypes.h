/*
 * Declares the report model's enumerations together with their stored value names, a 32-bit set
 * template over them, unit constants and two rounding helpers. Each names array is indexed by
 * ordinal, so an enumerator that is added or moved needs its name at the same index in its array.
 * TrpSet keeps one bit per ordinal and holds frame sides, visibility, component styles, font
 * styles, anchors and mirror modes.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace pedido {

// Enumerations of the report model, in ordinal order (stored templates and the prepared-page
// store keep ordinals and names, so the order is part of the format). Each comes with its
// value names, used by the stored form.

enum TrpAlign : uint8_t {
  baNone,
  baLeft,
  baRight,
  baCenter,
  baWidth,
  baBottom,
  baClient,
  baHidden
};
// Eight names for eight enumerators; each string's position must equal its enumerator's ordinal.
inline constexpr const char* TrpAlignNames[] = {"baNone",  "baLeft",   "baRight",  "baCenter",
                                                "baWidth", "baBottom", "baClient", "baHidden"};

enum TrpStretchMode : uint8_t { smDontStretch, smActualHeight, smMaxHeight, smPartMaxHeight };
inline constexpr const char* TrpStretchModeNames[] = {"smDontStretch", "smActualHeight",
                                                      "smMaxHeight", "smPartMaxHeight"};

// Unscoped enumerations put their enumerators straight into pedido, so each new name must differ
// from every enumerator of the other enumerations here, as smDontShift differs from smDontStretch.
enum TrpShiftMode : uint8_t { smDontShift, smAlways, smWhenOverlapped };
inline constexpr const char* TrpShiftModeNames[] = {"smDontShift", "smAlways", "smWhenOverlapped"};

enum TrpShiftEngine : uint8_t { seLinear, seTree, seDontShift };
inline constexpr const char* TrpShiftEngineNames[] = {"seLinear", "seTree", "seDontShift"};

enum TrpFrameType : uint8_t { ftLeft, ftRight, ftTop, ftBottom };
inline constexpr const char* TrpFrameTypeNames[] = {"ftLeft", "ftRight", "ftTop", "ftBottom"};

enum TrpFrameStyle : uint8_t {
  fsSolid,
  fsDash,
  fsDot,
  fsDashDot,
  fsDashDotDot,
  fsDouble,
  fsAltDot,
  fsSquare
};
inline constexpr const char* TrpFrameStyleNames[] = {
    "fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot", "fsDouble", "fsAltDot", "fsSquare"};

enum TrpVisibilityType : uint8_t { vsPreview, vsExport, vsPrint };
inline constexpr const char* TrpVisibilityTypeNames[] = {"vsPreview", "vsExport", "vsPrint"};

enum TrpFillType : uint8_t { ftBrush, ftGradient, ftGlass };
inline constexpr const char* TrpFillTypeNames[] = {"ftBrush", "ftGradient", "ftGlass"};

enum TrpShapeKind : uint8_t {
  skRectangle,
  skRoundRectangle,
  skEllipse,
  skTriangle,
  skDiamond,
  skDiagonal1,
  skDiagonal2
};
inline constexpr const char* TrpShapeKindNames[] = {
    "skRectangle", "skRoundRectangle", "skEllipse",  "skTriangle",
    "skDiamond",   "skDiagonal1",      "skDiagonal2"};

enum TrpHAlign : uint8_t { haLeft, haRight, haCenter, haBlock };
inline constexpr const char* TrpHAlignNames[] = {"haLeft", "haRight", "haCenter", "haBlock"};

enum TrpVAlign : uint8_t { vaTop, vaBottom, vaCenter };
inline constexpr const char* TrpVAlignNames[] = {"vaTop", "vaBottom", "vaCenter"};

// simMessageBoxes is the default for EngineOptions.NewSilentMode in the report's property table.
enum TrpSilentMode : uint8_t { simMessageBoxes, simSilent, simReThrow };
inline constexpr const char* TrpSilentModeNames[] = {"simMessageBoxes", "simSilent", "simReThrow"};

enum TrpProcessAtMode : uint8_t {
  paDefault,
  paReportFinished,
  paReportPageFinished,
  paPageFinished,
  paColumnFinished,
  paDataFinished,
  paGroupFinished,
  paCustom
};
inline constexpr const char* TrpProcessAtModeNames[] = {
    "paDefault",        "paReportFinished", "paReportPageFinished", "paPageFinished",
    "paColumnFinished", "paDataFinished",   "paGroupFinished",      "paCustom"};

// TrpAddPageAction and TrpComponentStyle have no names array, unlike the other enumerations in
// this file.
enum TrpAddPageAction : uint8_t { apWriteOver, apAdd };

// Held as TrpComponentStyles: TrpView sets {csPreviewVisible, csDefaultDiff}, which is bits 1 and
// 2, value 6.
enum TrpComponentStyle : uint8_t {
  csContainer,
  csPreviewVisible,
  csDefaultDiff,
  csHandlesNestedProperties,
  csContained,
  csAcceptsRpComponents,
  csObjectsContainer
};

// Font style bits.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
inline constexpr const char* TFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline",
                                                  "fsStrikeOut"};

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
inline constexpr const char* TBrushStyleNames[] = {"bsSolid",    "bsClear",     "bsHorizontal",
                                                   "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                                   "bsCross",    "bsDiagCross"};

enum TrpGradientStyle : uint8_t {
  gsHorizontal,
  gsVertical,
  gsElliptic,
  gsRectangle,
  gsVertCenter,
  gsHorizCenter
};
inline constexpr const char* TrpGradientStyleNames[] = {
    "gsHorizontal", "gsVertical", "gsElliptic", "gsRectangle", "gsVertCenter", "gsHorizCenter"};

enum TrpFillOrientation : uint8_t {
  foVertical,
  foHorizontal,
  foVerticalMirror,
  foHorizontalMirror
};
inline constexpr const char* TrpFillOrientationNames[] = {"foVertical", "foHorizontal",
                                                          "foVerticalMirror", "foHorizontalMirror"};

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };
inline constexpr const char* TPrinterOrientationNames[] = {"poPortrait", "poLandscape"};

enum TDuplexMode : uint8_t { dmNone, dmVertical, dmHorizontal, dmSimplex };
inline constexpr const char* TDuplexModeNames[] = {"dmNone", "dmVertical", "dmHorizontal",
                                                   "dmSimplex"};

enum TrpDuplicateMerge : uint8_t { dmShow, dmHide, dmClear, dmMerge };
inline constexpr const char* TrpDuplicateMergeNames[] = {"dmShow", "dmHide", "dmClear", "dmMerge"};

enum TrpFormatKind : uint8_t { fkText, fkNumeric, fkDateTime, fkBoolean };
inline constexpr const char* TrpFormatKindNames[] = {"fkText", "fkNumeric", "fkDateTime",
                                                     "fkBoolean"};

enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
inline constexpr const char* TAnchorKindNames[] = {"akLeft", "akTop", "akRight", "akBottom"};

enum TrpMirrorControlMode : uint8_t {
  mcmRTLContent,
  mcmRTLObjects,
  mcmRTLAppearance,
  mcmOnlyAllowed,
  mcmBTTObjects
};
inline constexpr const char* TrpMirrorControlModeNames[] = {
    "mcmRTLContent", "mcmRTLObjects", "mcmRTLAppearance", "mcmOnlyAllowed", "mcmBTTObjects"};

// A set of enumeration values (at most 32), bit i for ordinal i.
template <class E>
class TrpSet {
 public:
  constexpr TrpSet() = default;
  // Duplicates do no harm: TAnchors{akLeft, akTop, akLeft} has bits 0 and 1 set, value 3.
  constexpr TrpSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= bit(v);
  }
  // Takes the raw bits as given, without checking that only known ordinals are set.
  static constexpr TrpSet fromBits(uint32_t bits) {
    TrpSet s;
    s.bits_ = bits;
    return s;
  }

  constexpr bool contains(E v) const { return (bits_ & bit(v)) != 0; }
  constexpr void include(E v) { bits_ |= bit(v); }
  constexpr void exclude(E v) { bits_ &= ~bit(v); }
  // Passes to include or exclude, so set(v, false) on a value that is not present leaves the set
  // unchanged.
  constexpr void set(E v, bool on) { on ? include(v) : exclude(v); }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr uint32_t bits() const { return bits_; }

  // Compares the whole bit pattern, so two sets are equal exactly when they hold the same values.
  friend constexpr bool operator==(TrpSet, TrpSet) = default;

 private:
  // Ordinal i maps to 1 << i; every enumeration used with TrpSet here has fewer than 8 values.
  static constexpr uint32_t bit(E v) { return uint32_t{1} << static_cast<unsigned>(v); }
  uint32_t bits_ = 0;
};

using TrpFrameTypes = TrpSet<TrpFrameType>;
using TrpVisibilityTypes = TrpSet<TrpVisibilityType>;
using TrpComponentStyles = TrpSet<TrpComponentStyle>;
using TFontStyles = TrpSet<TFontStyle>;
using TAnchors = TrpSet<TAnchorKind>;
using TrpMirrorControlModes = TrpSet<TrpMirrorControlMode>;

// Report units per millimetre (deliberately not 96 / 25.4), per centimetre and per inch.
inline constexpr double rp01cm = 3.77953;
// Ten times rp01cm, so centimetre and millimetre conversions agree.
inline constexpr double rp1cm = 37.7953;
// A tenth of rp1in, so inch and tenth-inch conversions agree.
inline constexpr double rp01in = 9.6;
inline constexpr int rp1in = 96;

// The farthest a stored template may place or size anything: 10 m, far beyond any paper, so
// that every computation on template geometry stays well inside the integer ranges.
inline constexpr double kMaxPaperMillimetres = 10000;
// kMaxPaperMillimetres times rp01cm, 10000 × 3.77953 = 37795.3, so the two must change together.
inline constexpr double kMaxReportUnits = 37795.3;  // 10 m at rp01cm

// Nearest integer, ties to even. Values beyond the range of long long saturate and NaN gives 0,
// so that no input is undefined behaviour.
long long roundHalfEven(double value);
// a * b / c rounded to the nearest integer, halves away from zero (font point sizes).
int mulDiv(int a, int b, int c);

}  // namespace pedido
