#pragma once

#include "report/expr/ScriptObject.h"

namespace pedido {

class TrpComponent;

// A report component as scripts see it: Name (read only), Visible, Left, Top, Width, Height,
// and for memos Text (every line followed by CR LF when read; split into lines when written).
class ComponentScriptObject : public ScriptObject {
 public:
  explicit ComponentScriptObject(TrpComponent& component) : component_(component) {}

  TrpComponent& component() const { return component_; }

  bool hasProperty(std::u16string_view name) const override;
  Variant getProperty(std::u16string_view name) const override;
  void setProperty(std::u16string_view name, const Variant& value) override;

 private:
  TrpComponent& component_;
};

}  // namespace pedido
