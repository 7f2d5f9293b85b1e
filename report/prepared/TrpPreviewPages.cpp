/*
 * Keeps the prepared pages in memory as differences. Each printed object is stored as its
 * difference from a copy of its template object (a source copy) or, when there is none, from a new
 * object of its class (a prototype). Pages are deflated once a byte threshold is passed and are
 * rebuilt on demand, with recently used ones kept in a small cache. FStructure guards the lists
 * the engine's thread grows while an export thread reads them, and AddPage tells a live export of
 * each completed page.
 */
#include "report/prepared/TrpPreviewPages.h"

#include <algorithm>

#include "platform/core/Exception.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpRectF.h"
#include "report/model/TrpReport.h"
#include "report/prepared/LivePageExport.h"

namespace pedido {

namespace {

// Only visible objects marked for preview are stored; AddEntries applies the same test to
// children.
bool storable(const TrpComponent& obj) {
  return obj.Visible() && obj.FComponentStyle.contains(csPreviewVisible);
}

}  // namespace

TrpPreviewPages::TrpPreviewPages(TrpReport& report) : FReport(report) {}

// Unlinks the templates so that none keeps pointing at a copy about to be destroyed.
TrpPreviewPages::~TrpPreviewPages() {
  FPageCache.clear();
  UnlinkSources();
}

// Reuses the report's store when it is of this class; otherwise it makes one and hands ownership
// to the report, so the reference lives as long as the report keeps it.
TrpPreviewPages& TrpPreviewPages::Of(TrpReport& report) {
  if (auto* pages = dynamic_cast<TrpPreviewPages*>(report.PreviewPages())) return *pages;
  auto pages = std::make_unique<TrpPreviewPages>(report);
  TrpPreviewPages& result = *pages;
  report.SetPreviewPages(std::move(pages));
  return result;
}

// Clears the two-way link between each template and its copy. The template's side is cleared only
// while it still points at this copy.
void TrpPreviewPages::UnlinkSources() {
  for (const SourceObject& source : FSources) {
    TrpComponent* templateObject = source.copy->FOriginalComponent;
    if (templateObject != nullptr && templateObject->FOriginalComponent == source.copy) {
      templateObject->FOriginalComponent = nullptr;
    }
    source.copy->FOriginalComponent = nullptr;
  }
}

// Drops every cached page except the locked one, the page being exported.
void TrpPreviewPages::FreeRebuiltPages() {
  for (auto it = FPageCache.begin(); it != FPageCache.end();) {
    it = it->page.get() == FLockedPage ? std::next(it) : FPageCache.erase(it);
  }
}

void TrpPreviewPages::Clear() {
  // Taken exclusively so that a reader of the lists never sees them half emptied.
  std::unique_lock structure(FStructure);
  FLockedPage = nullptr;
  FPageCache.clear();
  UnlinkSources();
  FSources.clear();
  FSourceIndex.clear();
  FSourcePages.clear();
  FSourceTemplates.clear();
  FPrototypes.clear();
  FPages.clear();
  FUnpackedBytes = 0;
  FLogicalPages.clear();
  FLogicalPageN = 0;
  FCurPage = -1;
  FXMLSize = 0;
  FNextAlias = 0;
  FAddPageAction = apAdd;
}

void TrpPreviewPages::Initialize() {
  // Page nodes and pictures stay in memory: no temporary folder is needed.
}

// Copies a template page and, recursively, every child marked preview-visible. Template and copy
// get the same short alias and are linked to each other through FOriginalComponent. Each copy's
// slot and its precomputed fresh difference are recorded for writing and rebuilding objects.
void TrpPreviewPages::AddSourcePage(TrpReportPage& page) {
  const int pageIndex = static_cast<int>(FSourcePages.size());
  auto copy = std::make_unique<TrpReportPage>();
  copy->Assign(page);
  copy->Name = page.Name;

  const auto copyChildren = [&](auto&& self, const TrpComponent& from, TrpComponent& to) -> void {
    for (TrpComponent* child : from.Objects()) {
      if (!child->FComponentStyle.contains(csPreviewVisible)) continue;
      TrpComponent* duplicate = child->ClassInfo().create().release();
      duplicate->Assign(*child);
      duplicate->Name = child->Name;
      // From its second print on a view's bounds come back from 32-bit floats; a copy held at
      // that precision leaves every later row with no bounds to store.
      if (child->Is<TrpReportComponent>() && !child->Is<TrpBand>()) {
        const TrpRectF bounds(child->Left(), child->Top(), child->Width(), child->Height());
        duplicate->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
      }
      duplicate->SetParent(&to);
      if (child->Is<TrpView>()) {
        auto* view = static_cast<TrpView*>(duplicate);
        if (child->Is<TrpCustomMemoView>()) {
          view->SetDataSet(nullptr);
          view->DataField.clear();
        }
      }
      const std::string base = child->BaseName();
      // The prefix is b for bands, the lowercased first letter of the base name otherwise, or o
      // with no base name. A base name starting with M and a counter reaching 12 gives m12.
      char prefix = child->Is<TrpBand>() ? 'b' : base.empty() ? 'o' : base[0];
      if (prefix >= 'A' && prefix <= 'Z') prefix = static_cast<char>(prefix - 'A' + 'a');
      std::string alias = prefix + std::to_string(++FNextAlias);
      child->FAliasName = alias;
      duplicate->FAliasName = alias;
      child->FOriginalComponent = duplicate;
      duplicate->FOriginalComponent = child;
      // Maps the copy to the slot it is about to take in FSources.
      FSourceIndex[duplicate] = static_cast<int32_t>(FSources.size());
      auto fresh = std::make_unique<const FreshDifference>(freshDifference(*duplicate));
      std::unique_lock structure(FStructure);
      FSources.push_back({duplicate, std::move(alias),
                          "Page" + std::to_string(pageIndex) + "." + child->Name,
                          std::move(fresh)});
      // Released before recursing, since the call for the children locks it again.
      structure.unlock();
      self(self, *child, *duplicate);
    }
  };
  copyChildren(copyChildren, page, *copy);
  std::unique_lock structure(FStructure);
  FSourcePages.push_back(std::move(copy));
  FSourceTemplates.push_back(&page);
}

// A linear scan returning the first copy with that alias, or nullptr.
TrpComponent* TrpPreviewPages::FindSource(std::string_view alias) const {
  for (const SourceObject& source : FSources) {
    if (source.alias == alias) return source.copy;
  }
  return nullptr;
}

// Marks where this pass starts: the last page so far and its entry count, which
// ClearFirstPassPages cuts back to. With no pages the mark is -1 and 0.
void TrpPreviewPages::BeginPass() {
  FFirstPageIndex = GetCount() - 1;
  FFirstObjectIndex =
      FFirstPageIndex >= 0 ? static_cast<int>(FPages[FFirstPageIndex].entries.size()) : 0;
  FLogicalPageN = 0;
}

void TrpPreviewPages::AddPage(TrpReportPage& page) {
  ++FCurPage;
  // When moving onto an existing page outside add mode, that page is reused and nothing new is
  // stored.
  if (FCurPage < GetCount() && FAddPageAction != apAdd) return;

  // The previous page is complete; its buffer serves the new one.
  std::vector<uint8_t> records;
  // Pack hands back the page's buffer, emptied, only when it deflated the page; an unpacked page
  // keeps its data and the new page starts with an empty vector.
  if (!FPages.empty()) records = Pack(FPages.back());
  int sourcePage = 0;
  // The last template matching the page gives the index; it is 0 when none matches.
  for (size_t i = 0; i < FSourceTemplates.size(); ++i) {
    if (FSourceTemplates[i] == &page) sourcePage = static_cast<int>(i);
  }
  // The template is copied only when no source page exists yet, so this happens once per run.
  if (FSourcePages.empty()) AddSourcePage(page);
  {
    std::unique_lock structure(FStructure);
    FPages.push_back(PreparedPage{sourcePage, {}, std::move(records), {}});
  }
  FAddPageAction = apWriteOver;
  FCurPage = GetCount() - 1;
  // FLogicalPageN counts the new page before the live export is told.
  IncLogicalPageNumber();
  // A one-pass run never comes back to an earlier page: the ones before this are complete.
  if (FLive != nullptr) FLive->PagesComplete(FCurPage);
}

// In the final pass of a two-pass run, the numbers are left as the first pass made them.
void TrpPreviewPages::IncLogicalPageNumber() {
  if (FReport.EngineOptions.DoublePass && FinalPass) return;
  ++FLogicalPageN;
  FLogicalPages.push_back({FLogicalPageN, 0});
}

// Ends a logical page group by walking back from the current page, writing the group's count as
// each page's total. It stops at the page numbered 1 or at the pass's first page, so pages
// numbered 1, 2, 3 all get total 3.
void TrpPreviewPages::ResetLogicalPageNumber() {
  if (FReport.EngineOptions.DoublePass && FinalPass) return;
  const int first = std::max(FFirstPageIndex, 0);
  for (int i = std::min(FCurPage, static_cast<int>(FLogicalPages.size()) - 1); i >= first; --i) {
    FLogicalPages[i].t = FLogicalPageN;
    if (FLogicalPages[i].n == 1) break;
  }
  FLogicalPageN = 0;
}

int TrpPreviewPages::GetLogicalPageNo() const {
  // Out of range, it falls back to physical numbering.
  if (FCurPage < 0 || FCurPage >= static_cast<int>(FLogicalPages.size())) return FCurPage + 1;
  return FLogicalPages[FCurPage].n;
}

int TrpPreviewPages::GetLogicalTotalPages() const {
  if (FCurPage < 0 || FCurPage >= static_cast<int>(FLogicalPages.size())) return GetCount();
  return FLogicalPages[FCurPage].t;
}

void TrpPreviewPages::AddObject(TrpComponent& obj) {
  // There must be a current page; objects added before any AddPage throw.
  if (FCurPage < 0 || FCurPage >= GetCount()) {
    throw Exception("No prepared page to add " + obj.Name + " to");
  }
  if (!storable(obj)) return;
  // Unpacks the current page if it was packed, so entries are appended to plain data.
  Records(FPages[FCurPage]);
  AddEntries(obj, FPages[FCurPage], kNoParent);
}

// Keeps pages unpacked until FUnpackedBytes would pass PackAfterBytes. With a limit of 100 and 80
// already counted, a 30-byte page is packed and a 20-byte one is not.
std::vector<uint8_t> TrpPreviewPages::Pack(PreparedPage& page) {
  page.entries.shrink_to_fit();
  if (FUnpackedBytes + page.data.size() <= PackAfterBytes) {
    FUnpackedBytes += page.data.size();
    page.data.shrink_to_fit();
    return {};
  }
  if (!page.data.empty()) page.packed = PackedRecords(page.data, FPackScratch);
  std::vector<uint8_t> buffer = std::move(page.data);
  // Assigning after the move leaves data definitely empty. The moved buffer is cleared but keeps
  // its capacity for the next page.
  page.data = std::vector<uint8_t>();
  buffer.clear();
  return buffer;
}

// Turns a packed page back into plain data so it can be appended to. The packed form is dropped,
// so data holds the only copy.
std::vector<uint8_t>& TrpPreviewPages::Records(PreparedPage& page) {
  if (!page.packed.empty()) {
    page.data = page.packed.unpack();
    page.packed = {};
  }
  return page.data;
}

// Appends obj, then depth first its storable children, as entries of the page. Each entry holds
// its base (a source slot, or -1-k for prototype k), its parent entry's index, and the offset and
// size of its difference in data. Parents always come before their children, which Rebuild relies
// on for built[e.parent].
void TrpPreviewPages::AddEntries(TrpComponent& obj, PreparedPage& page, uint32_t parent) {
  Entry entry{0, parent, static_cast<uint32_t>(page.data.size()), 0};
  const TrpComponent* base = nullptr;
  if (obj.FOriginalComponent != nullptr) {
    const auto it = FSourceIndex.find(obj.FOriginalComponent);
    // The source copy is the base only when obj's original is a known copy of the very same class.
    if (it != FSourceIndex.end() && &obj.FOriginalComponent->ClassInfo() == &obj.ClassInfo()) {
      entry.source = it->second;
      base = obj.FOriginalComponent;
    }
  }
  if (base == nullptr) {
    // No source copy: described by its class and its difference from a new object of it.
    size_t k = 0;
    while (k < FPrototypes.size() && &FPrototypes[k]->ClassInfo() != &obj.ClassInfo()) ++k;
    if (k == FPrototypes.size()) {
      std::unique_ptr<TrpComponent> prototype = obj.ClassInfo().create();
      // Only the push needs the lock; the prototype is built outside it.
      std::unique_lock structure(FStructure);
      FPrototypes.push_back(std::move(prototype));
    }
    // Prototype 0 is stored as -1 and prototype 2 as -3; readers map back with -1 - source.
    entry.source = -1 - static_cast<int32_t>(k);
    base = FPrototypes[k].get();
  }
  writeDiff(obj, *base, page.data);
  entry.size = static_cast<uint32_t>(page.data.size()) - entry.offset;
  const auto index = static_cast<uint32_t>(page.entries.size());
  page.entries.push_back(entry);
  FXMLSize += (entry.source >= 0 ? FSources[entry.source].alias.size()
                                 : std::char_traits<char>::length(obj.ClassName())) +
              entry.size + 16;

  // A memo part records its paragraph-break flags once; the next part starts where this one
  // was cut.
  if (obj.Is<TrpCustomMemoView>()) {
    auto& memo = static_cast<TrpCustomMemoView&>(obj);
    memo.SetFirstParaBreak(memo.LastParaBreak());
    memo.SetLastParaBreak(false);
  }
  for (TrpComponent* child : obj.Objects()) {
    if (storable(*child)) AddEntries(*child, page, index);
  }
}

// True when the current page holds an entry based on this band's source copy. For page and column
// footers, any entry of the same class also counts.
bool TrpPreviewPages::BandExists(const TrpComponent& band) const {
  if (FCurPage < 0 || FCurPage >= GetCount()) return false;
  const bool byClass = band.Is<TrpPageFooter>() || band.Is<TrpColumnFooter>();
  for (const Entry& e : FPages[FCurPage].entries) {
    const TrpComponent& source =
        e.source >= 0 ? *FSources[e.source].copy : *FPrototypes[-1 - e.source];
    if (e.source >= 0 && band.FOriginalComponent == &source) return true;
    if (byClass && &source.ClassInfo() == &band.ClassInfo()) return true;
  }
  return false;
}

// Counts the current page's top-level entries.
int TrpPreviewPages::GetCurPosition() const {
  if (FCurPage < 0 || FCurPage >= GetCount()) return 0;
  const auto& entries = FPages[FCurPage].entries;
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [](const Entry& e) { return e.parent == kNoParent; }));
}

// Rebuilds the current page to find the lowest bottom edge among its bands. It returns 0 with no
// current page or no bands.
double TrpPreviewPages::GetLastY() {
  if (FCurPage < 0 || FCurPage >= GetCount()) return 0;
  const std::unique_ptr<TrpReportPage> page = Rebuild(FCurPage);
  double lastY = 0;
  for (const TrpComponent* child : page->Objects()) {
    if (child->Is<TrpBand>()) lastY = std::max(lastY, child->Top() + child->Height());
  }
  return lastY;
}

// Cuts the store back to the BeginPass mark: the page that was last then keeps only the entries
// and record bytes it had, and later pages go. With no page marked, every page goes.
void TrpPreviewPages::ClearFirstPassPages() {
  std::unique_lock structure(FStructure);
  const int first = std::max(FFirstPageIndex, 0);
  FPageCache.clear();
  FLockedPage = nullptr;
  if (FFirstPageIndex >= 0 && FFirstPageIndex < GetCount()) {
    PreparedPage& page = FPages[FFirstPageIndex];
    std::vector<uint8_t>& data = Records(page);
    const Entry* cut = page.entries.data() + FFirstObjectIndex;
    // The cut entry's offset is where its bytes start. When no entry was added past the mark, all
    // data is kept and cut is not read.
    const uint32_t dataSize =
        FFirstObjectIndex < static_cast<int>(page.entries.size()) ? cut->offset : data.size();
    page.entries.resize(std::min<size_t>(page.entries.size(), FFirstObjectIndex));
    data.resize(dataSize);
    FPages.resize(FFirstPageIndex + 1);
  } else {
    FPages.clear();
  }
  // Logical numbers are kept only up to the marked page.
  FLogicalPages.resize(std::min<size_t>(FLogicalPages.size(), FPages.empty() ? 0 : first + 1));
  FLogicalPageN = 0;
  FCurPage = FFirstPageIndex;
  FXMLSize = 0;
}

void TrpPreviewPages::Finish() {
  FreeRebuiltPages();
  UnlinkSources();
}

// Counts capacities, not sizes, so the total reflects memory actually held.
size_t TrpPreviewPages::StoredBytes() const {
  size_t bytes = 0;
  for (const PreparedPage& page : FPages) {
    bytes += sizeof(PreparedPage) + page.entries.capacity() * sizeof(Entry) + page.data.capacity() +
             page.packed.packedBytes();
  }
  return bytes;
}

// A cached page is returned, and moved to the front, only while the engine is not running; during
// a run the page is rebuilt. The new page goes to the front, behind the locked page if that one is
// first. The oldest pages are then dropped beyond PagesInCache, at least one, and the cache owns
// every page it returns.
TrpReportPage* TrpPreviewPages::GetPage(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  const auto cached = std::find_if(FPageCache.begin(), FPageCache.end(),
                                   [&](const CachedPage& c) { return c.index == index; });
  if (cached != FPageCache.end() && !FReport.EngineRunning) {
    FPageCache.splice(FPageCache.begin(), FPageCache, cached);
    return cached->page.get();
  }
  // A cached copy that is not locked is dropped. A locked one stays, so two pages of the same
  // index can be cached for a while.
  if (cached != FPageCache.end() && cached->page.get() != FLockedPage) FPageCache.erase(cached);

  std::unique_ptr<TrpReportPage> page = Rebuild(index);
  TrpReportPage* result = page.get();
  auto at = FPageCache.begin();
  if (at != FPageCache.end() && at->page.get() == FLockedPage) ++at;
  FPageCache.insert(at, CachedPage{index, std::move(page)});
  while (static_cast<int>(FPageCache.size()) > std::max(PagesInCache, 1)) {
    auto oldest = std::prev(FPageCache.end());
    // Eviction stops at a locked oldest page, leaving the cache above the limit.
    if (oldest->page.get() == FLockedPage) break;
    FPageCache.erase(oldest);
  }
  return result;
}

// Builds a new page from the stored entries. It copies the source page, then for each entry
// creates an object of its base's class, applies the recorded difference, and attaches it to the
// page or to its already built parent.
std::unique_ptr<TrpReportPage> TrpPreviewPages::Rebuild(int index) const {
  // The lists are read under the structure lock, briefly: the engine may be adding to them on
  // its own thread. What they point to stays where it is (a complete page is not written to).
  std::shared_lock structure(FStructure);
  const PreparedPage& prepared = FPages[index];
  const TrpReportPage& source = *FSourcePages[prepared.sourcePage];
  structure.unlock();
  auto page = std::make_unique<TrpReportPage>();
  page->Assign(source);
  page->Name = source.Name;

  const std::vector<uint8_t> unpacked = prepared.packed.unpack();
  // unpacked is empty for a page that is not packed, and records then points into data.
  const uint8_t* records = prepared.packed.empty() ? prepared.data.data() : unpacked.data();
  std::vector<TrpComponent*> built;
  built.reserve(prepared.entries.size());
  // A prototype is a new object of its class: nothing of it needs copying.
  static const FreshDifference prototypeAsIs{{}, SIZE_MAX};
  for (const Entry& e : prepared.entries) {
    // The lock covers only reads of the vectors' slots. The copies, fresh differences and
    // prototypes they point to stay in place after it is released.
    structure.lock();
    const TrpComponent& base =
        e.source >= 0 ? *FSources[e.source].copy : *FPrototypes[-1 - e.source];
    const FreshDifference& fresh = e.source >= 0 ? *FSources[e.source].fresh : prototypeAsIs;
    std::unique_ptr<TrpComponent> obj = base.ClassInfo().create();
    if (e.source >= 0) obj->FAliasName = FSources[e.source].alias;
    structure.unlock();
    assignFreshWithDiff(*obj, base, fresh, records + e.offset, e.size);
    if (e.source >= 0) obj->Name = base.Name;
    TrpComponent* parent = e.parent == kNoParent ? page.get() : built[e.parent];
    TrpComponent* raw = obj.release();
    raw->SetParent(parent);
    raw->UpdateBounds();
    // built is indexed like entries, so a later child's e.parent finds its parent here.
    built.push_back(raw);
  }
  page->AlignChildren(false, page->MirrorMode);
  return page;
}

}  // namespace pedido
