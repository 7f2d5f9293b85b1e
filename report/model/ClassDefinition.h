/*
 * Macros that define a report class's StaticClass. Each builds its TrpClassInfo once, as a
 * function-local static, from the class name, the base class's info, a factory and the property
 * table, and returns that same object on every call.
 */
#pragma once

// Private to report/model: defines a report class's description and property table.

#include <initializer_list>
#include <memory>
#include <span>

#include "report/model/TrpClassInfo.h"
#include "report/model/TrpComponent.h"

namespace pedido {

// Base's table followed by Own, leaving out the base properties named in Drop.
PropertyTable extendTable(const PropertyTable& base, std::span<const PropertyInfo> own,
                          std::initializer_list<const char*> drop = {});

}  // namespace pedido

// The factory makes a default-constructed Name, so Name must have a public default constructor.
#define PEDIDO_DEFINE_REPORT_CLASS(Name, Base, Properties)                                    \
  const ::pedido::TrpClassInfo& Name::StaticClass() {                                         \
    static const ::pedido::TrpClassInfo info{                                                 \
        #Name, &Base::StaticClass(),                                                          \
        []() -> std::unique_ptr<::pedido::TrpComponent> { return std::make_unique<Name>(); }, \
        Properties};                                                                          \
    return info;                                                                              \
  }

// For classes that cannot be created on their own: the factory is null, while name, base and
// properties are kept as for concrete classes.
#define PEDIDO_DEFINE_ABSTRACT_REPORT_CLASS(Name, Base, Properties)                             \
  const ::pedido::TrpClassInfo& Name::StaticClass() {                                           \
    static const ::pedido::TrpClassInfo info{#Name, &Base::StaticClass(), nullptr, Properties}; \
    return info;                                                                                \
  }
