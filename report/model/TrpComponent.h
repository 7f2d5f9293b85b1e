#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/model/TrpClassInfo.h"
#include "report/model/TrpFont.h"
#include "report/model/TrpRectF.h"
#include "report/model/TrpTypes.h"

namespace pedido {

class TrpReport;
class TrpCustomExportFilter;

// Base of every report object: bounds relative to the parent, font, visibility and the owned
// children (Objects) in creation order. A component owns its children and deletes them with
// itself; SetParent moves a component between owners.
class TrpComponent {
 public:
  TrpComponent();
  virtual ~TrpComponent();
  TrpComponent(const TrpComponent&) = delete;
  TrpComponent& operator=(const TrpComponent&) = delete;

  static const TrpClassInfo& StaticClass();
  virtual const TrpClassInfo& ClassInfo() const { return StaticClass(); }
  const char* ClassName() const { return ClassInfo().name; }
  bool InheritsFrom(const TrpClassInfo& info) const { return ClassInfo().inheritsFrom(info); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }

  std::string Name;  // UTF-8

  // Bounds, report units.
  double Left() const { return FLeft; }
  double Top() const { return FTop; }
  double Width() const { return FWidth; }
  double Height() const { return FHeight; }
  virtual void SetLeft(double value) { FLeft = value; }
  virtual void SetTop(double value) { FTop = value; }
  virtual void SetWidth(double value) { FWidth = value; }
  virtual void SetHeight(double value) { FHeight = value; }
  void SetBounds(double left, double top, double width, double height);
  // Position on the page: the sum of the Left (Top) of this component and its ancestors.
  double AbsLeft() const;
  double AbsTop() const;

  TrpFont& Font() { return FFont; }
  const TrpFont& Font() const { return FFont; }
  virtual void SetFont(const TrpFont& font);
  bool ParentFont() const { return FParentFont; }
  virtual void SetParentFont(bool value);
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value) { FVisible = value; }

  // Tree.
  TrpComponent* Parent() const { return FParent; }
  // Moves this component to the end of the new parent's children (nullptr: detached, and the
  // caller owns it).
  virtual void SetParent(TrpComponent* parent);
  const std::vector<TrpComponent*>& Objects() const { return FObjects; }
  // All descendants, depth first in child order.
  const std::vector<TrpComponent*>& AllObjects();
  void InsertChild(size_t index, TrpComponent* child);
  // Deletes all children.
  virtual void Clear();

  virtual TrpReport* GetReport() const;
  virtual void MirrorContent(TrpMirrorControlModes modes);
  // Applies the children's Align (baLeft, baRight, baWidth, baCenter, baBottom, baClient) within
  // the client area, then lets each aligned child align its own children.
  virtual void AlignChildren(bool ignoreInvisible = false, TrpMirrorControlModes modes = {});
  virtual void BeforeStartReport() {}
  // The properties in which this object differs from Other, as Name="value" pairs.
  virtual std::string Diff(const TrpComponent& other) const;
  // The first descendant whose name equals Name, ignoring case; nullptr when none.
  virtual TrpComponent* FindObject(std::string_view name) const;
  // (0, 0, Width, Height) in 32-bit floats.
  virtual TrpRectF GetClientArea() const;
  virtual bool ExportInternal(TrpCustomExportFilter& filter);
  virtual void UpdateBounds() {}

  // Copies every published property of Source (the same class, or a base of it).
  void Assign(const TrpComponent& source);

  // State kept as the system's own fields.
  bool FParentFont = true;
  bool FIsLoading = false;
  bool FIsPrinting = false;
  int FRestrictions = 0;
  std::u16string FDescription;
  TrpComponentStyles FComponentStyle{csPreviewVisible};
  int64_t FIndexTag = 0;
  std::string FAliasName;  // prepared-page alias (unique within the store)
  // The class name without its first "Trp" and first "View": "Memo", "MasterData".
  std::string BaseName() const;
  // Template object: its source copy in the prepared-page store; source copy: the template
  // object. Not owned.
  TrpComponent* FOriginalComponent = nullptr;
  TrpComponent* FOriginalBand = nullptr;

  // Raw bound fields for property accessors; use the setters elsewhere.
  double FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  TrpFont FFont;

 private:
  TrpComponent* FParent = nullptr;
  std::vector<TrpComponent*> FObjects;
  std::vector<TrpComponent*> FAllObjects;
};

}  // namespace pedido
