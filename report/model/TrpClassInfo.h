#pragma once

#include <memory>
#include <string_view>

#include "report/model/PropertyInfo.h"

namespace pedido {

class TrpComponent;

// Run-time description of a report class: its name, base, factory and published properties.
// The stored form and the prepared-page store create objects by class name through it.
struct TrpClassInfo {
  const char* name;
  const TrpClassInfo* parent;
  std::unique_ptr<TrpComponent> (*create)();  // nullptr for classes never instantiated
  const PropertyTable& (*properties)();

  bool inheritsFrom(const TrpClassInfo& other) const;
};

// The class of that name (exact match), or nullptr. Every class of the report model is known;
// classes of other libraries (data sources) join with registerReportClass.
const TrpClassInfo* findReportClass(std::string_view name);
void registerReportClass(const TrpClassInfo& info);

}  // namespace pedido

// Inside a report class: its class description and the override that returns it.
#define PEDIDO_REPORT_CLASS(Name)                                                    \
 public:                                                                             \
  static const ::pedido::TrpClassInfo& StaticClass();                                \
  const ::pedido::TrpClassInfo& ClassInfo() const override { return StaticClass(); } \
                                                                                     \
 private:
