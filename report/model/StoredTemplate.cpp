/*
 * Writes component trees as XML through pugixml and rebuilds them from it. Storing recurses
 * through writeComponent, emitting non-default stored properties as attributes and line lists as
 * <Line> children. Loading runs parseRoot first, which checks well-formedness and nesting depth
 * over the whole document. It then runs readRoot, which creates each element's class from the
 * registry and reads its properties before its children. loadReport builds the complete new tree
 * beside the live report and moves it over only after every element has loaded, so any
 * ETemplateError leaves the report untouched.
 */
#include "report/model/StoredTemplate.h"

#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "platform/core/Utf.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpComponent.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpView.h"

namespace pedido {

namespace {

// parse_ws_pcdata_single keeps whitespace-only text that is an element's only child, so a <Line>
// holding only spaces keeps them.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

void writeLines(pugi::xml_node parent, const char* name, const std::vector<std::u16string>& lines) {
  pugi::xml_node list = parent.append_child(name);
  for (const auto& line : lines) {
    list.append_child("Line").text().set(utf16ToUtf8(line).c_str());
  }
}

// Skips non-element nodes such as whitespace and comments, and rejects any element other than
// <Line>. An empty <Line/> yields an empty line.
std::vector<std::u16string> readLines(pugi::xml_node list) {
  std::vector<std::u16string> lines;
  for (pugi::xml_node line : list.children()) {
    if (line.type() != pugi::node_element) continue;
    if (std::string_view(line.name()) != "Line") {
      throw ETemplateError(std::string("Unexpected element <") + line.name() + "> in <" +
                           list.name() + ">");
    }
    lines.push_back(utf8ToUtf16(line.text().get()));
  }
  return lines;
}

// Each list is written only when non-empty. Only a string-typed Value gets an attribute, so other
// variables are stored by name alone.
void writeReportLists(pugi::xml_node node, const TrpReport& report) {
  if (!report.DataSets.empty()) {
    pugi::xml_node list = node.append_child("DataSets");
    for (const auto& item : report.DataSets) {
      list.append_child("Item").append_attribute("DataSetName") = item.DataSetName.c_str();
    }
  }
  if (!report.Variables.empty()) {
    pugi::xml_node list = node.append_child("Variables");
    for (const auto& v : report.Variables) {
      pugi::xml_node item = list.append_child("Variable");
      item.append_attribute("Name") = utf16ToUtf8(v.Name).c_str();
      if (v.Value.type() == Variant::Type::String) {
        item.append_attribute("Value") = utf16ToUtf8(v.Value.asString()).c_str();
      }
    }
  }
}

// Writes the element named by class, then Name, then the remaining attributes in property-table
// order, then child elements.
void writeComponent(pugi::xml_node parent, const TrpComponent& obj) {
  pugi::xml_node node = parent.append_child(obj.ClassName());
  if (!obj.Name.empty()) node.append_attribute("Name") = obj.Name.c_str();
  for (const PropertyInfo* p : obj.ClassInfo().properties()) {
    if (!p->stored || propertyIsDefault(*p, obj)) continue;
    if (p->kind == PropKind::Lines) {
      writeLines(node, p->name, p->getLines(obj));
    } else {
      node.append_attribute(p->name) = propertyToText(*p, obj).c_str();
    }
  }
  if (obj.Is<TrpReport>()) writeReportLists(node, static_cast<const TrpReport&>(obj));
  for (const TrpComponent* child : obj.Objects()) writeComponent(node, *child);
}

// Formats an element for error messages, such as <TrpMemoView Name="Memo1">, and omits an empty
// Name.
std::string describe(const pugi::xml_node node) {
  std::string text = std::string("<") + node.name();
  if (const char* name = node.attribute("Name").value(); *name != 0) {
    text += std::string(" Name=\"") + name + "\"";
  }
  return text + ">";
}

// Which children a container accepts, so that a malformed template fails here and not in the
// engine.
bool acceptsChild(const TrpComponent& parent, const TrpComponent& child) {
  // A report takes only pages. A page takes any report component. A band takes any report
  // component except another band. Every other class takes no children.
  if (parent.Is<TrpReport>()) return child.Is<TrpPage>();
  if (parent.Is<TrpPage>()) return child.Is<TrpReportComponent>();
  if (parent.Is<TrpBand>()) return child.Is<TrpReportComponent>() && !child.Is<TrpBand>();
  return false;
}

// Far deeper than any template goes (report, page, band, view, line list, line). Checked on the
// whole document before the loader descends into it, so that no input can exhaust its stack.
constexpr int kMaxNesting = 32;

// The first element nested deeper than kMaxNesting; pugixml walks the tree without recursion.
class NestingCheck : public pugi::xml_tree_walker {
 public:
  pugi::xml_node tooDeep;

  // Ending the walk at the first offender makes traverse return false, and tooDeep then holds that
  // element.
  bool for_each(pugi::xml_node& node) override {
    // The document element is at depth 0, its children at 1.
    if (node.type() != pugi::node_element || depth() < kMaxNesting) return true;
    tooDeep = node;
    return false;
  }
};

// The value of an attribute a list item cannot do without.
const char* requiredAttribute(pugi::xml_node item, const char* name) {
  // A missing attribute and an empty one are rejected alike.
  const pugi::xml_attribute a = item.attribute(name);
  if (!a || *a.value() == 0) {
    throw ETemplateError(std::string("Missing attribute ") + name + " of <" + item.name() +
                         "> in <" + item.parent().name() + ">");
  }
  return a.value();
}

void readReportList(pugi::xml_node list, TrpReport& report) {
  const std::string_view name = list.name();
  for (pugi::xml_node item : list.children()) {
    if (item.type() != pugi::node_element) continue;
    if (name == "DataSets" && std::string_view(item.name()) == "Item") {
      // The data source pointer starts null. loadReport rebinds it by name.
      report.DataSets.push_back({nullptr, requiredAttribute(item, "DataSetName")});
    } else if (name == "Variables" && std::string_view(item.name()) == "Variable") {
      const pugi::xml_attribute value = item.attribute("Value");
      report.Variables.push_back({utf8ToUtf16(requiredAttribute(item, "Name")),
                                  value ? Variant(utf8ToUtf16(value.value())) : Variant()});
    } else {
      throw ETemplateError(std::string("Unexpected element <") + item.name() + "> in <" +
                           list.name() + ">");
    }
  }
}

std::unique_ptr<TrpComponent> createComponent(pugi::xml_node node) {
  const TrpClassInfo* info = findReportClass(node.name());
  // Classes registered without a factory are rejected the same as unknown names.
  if (info == nullptr || info->create == nullptr) {
    throw ETemplateError("Unknown class " + describe(node));
  }
  return info->create();
}

void readProperties(pugi::xml_node node, TrpComponent& obj) {
  // Attributes apply in table order: some setters reset others (PaperSize, FillType, the
  // frame's Color, Style and Width).
  const PropertyTable& table = obj.ClassInfo().properties();
  // There is one slot per table index, so attributes apply in table order rather than document
  // order.
  std::vector<const char*> values(table.size(), nullptr);
  for (pugi::xml_attribute a : node.attributes()) {
    if (std::string_view(a.name()) == "Name") continue;
    const int index = propertyIndex(table, a.name());
    // Line lists are accepted only as child elements, never as attributes.
    if (index < 0 || table[index]->kind == PropKind::Lines) {
      throw ETemplateError(std::string("Unknown property ") + a.name() + " of " + describe(node));
    }
    values[static_cast<size_t>(index)] = a.value();
  }
  // Line lists are set before any scalar attribute.
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const int index = propertyIndex(table, child.name());
    if (index >= 0 && table[index]->kind == PropKind::Lines) {
      table[index]->setLines(obj, readLines(child));
    }
  }
  for (size_t i = 0; i < table.size(); ++i) {
    if (values[i] == nullptr) continue;
    try {
      propertyFromText(*table[i], obj, values[i]);
    } catch (const ETemplateError& e) {
      // The error gains the element, giving for example: Invalid value "x" for property Height of
      // <TrpMemoView Name="M1">.
      throw ETemplateError(e.message() + " of " + describe(node));
    }
  }
}

void readComponent(pugi::xml_node node, TrpComponent& obj);

void readChildren(pugi::xml_node node, TrpComponent& obj) {
  const PropertyTable& table = obj.ClassInfo().properties();
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const int index = propertyIndex(table, child.name());
    // Line-list children were already consumed in readProperties.
    if (index >= 0 && table[index]->kind == PropKind::Lines) continue;
    if (obj.Is<TrpReport>() && (std::string_view(child.name()) == "DataSets" ||
                                std::string_view(child.name()) == "Variables")) {
      readReportList(child, static_cast<TrpReport&>(obj));
      continue;
    }
    // Whether the parent takes the child follows from its class alone, so a misplaced element
    // fails here, before the loader descends into it.
    std::unique_ptr<TrpComponent> sub = createComponent(child);
    if (!acceptsChild(obj, *sub)) {
      throw ETemplateError(describe(child) + " cannot be placed in " + describe(node));
    }
    readComponent(child, *sub);
    // Ownership passes to the parent only after the subtree has fully loaded. Until then the
    // unique_ptr frees it if anything throws.
    sub.release()->SetParent(&obj);
  }
}

void readComponent(pugi::xml_node node, TrpComponent& obj) {
  obj.FIsLoading = true;
  // A missing attribute reads as an empty name.
  obj.Name = node.attribute("Name").value();
  readProperties(node, obj);
  readChildren(node, obj);
  obj.FIsLoading = false;
}

std::unique_ptr<TrpComponent> readRoot(pugi::xml_node root) {
  std::unique_ptr<TrpComponent> obj = createComponent(root);
  readComponent(root, *obj);
  return obj;
}

// The returned node points into doc, so doc must outlive it.
pugi::xml_node parseRoot(pugi::xml_document& doc, std::string_view xml) {
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), kParseOptions);
  if (!result) {
    throw ETemplateError(std::string("Stored report is not well-formed XML: ") +
                         result.description() + " at offset " + std::to_string(result.offset));
  }
  pugi::xml_node root = doc.document_element();
  if (!root) throw ETemplateError("Stored report is empty");
  NestingCheck nesting;
  if (!doc.traverse(nesting)) {
    throw ETemplateError("Stored report nests elements deeper than " + std::to_string(kMaxNesting) +
                         " levels, at " + describe(nesting.tooDeep));
  }
  return root;
}

std::string toText(const pugi::xml_document& doc) {
  std::ostringstream out;
  // Indents by two spaces and writes UTF-8.
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

std::string storeReport(const TrpReport& report) { return storeComponent(report); }

void loadReport(TrpReport& report, std::string_view xml) {
  pugi::xml_document doc;
  const pugi::xml_node root = parseRoot(doc, xml);
  if (std::string_view(root.name()) != "TrpReport") {
    throw ETemplateError("Stored report must start with <TrpReport>, not " + describe(root));
  }
  // Every throw happens here or earlier, before the live report is touched.
  std::unique_ptr<TrpComponent> loaded = readRoot(root);
  auto& fresh = static_cast<TrpReport&>(*loaded);

  // Keep the sources the host bound, by name.
  for (TrpReportDataSet& item : fresh.DataSets) {
    // Names match case-insensitively, and only entries with a bound source count. When several
    // match, the last one wins.
    for (const TrpReportDataSet& old : report.DataSets) {
      if (old.DataSet != nullptr && sameTextIgnoreCase(old.DataSetName, item.DataSetName)) {
        item.DataSet = old.DataSet;
      }
    }
  }
  // The prepared-page store's links into the old template objects end before they go.
  if (TrpCustomPreviewPages* pages = report.PreviewPages()) pages->Finish();
  // The report's pages and settings are replaced only after the new tree is complete.
  report.Clear();
  report.Name = fresh.Name;
  report.Assign(fresh);
  report.DataSets = std::move(fresh.DataSets);
  report.Variables = std::move(fresh.Variables);
  while (!fresh.Objects().empty()) fresh.Objects().front()->SetParent(&report);
}

std::string storeComponent(const TrpComponent& obj) {
  pugi::xml_document doc;
  writeComponent(doc, obj);
  return toText(doc);
}

std::unique_ptr<TrpComponent> loadComponent(std::string_view xml) {
  pugi::xml_document doc;
  return readRoot(parseRoot(doc, xml));
}

}  // namespace pedido
