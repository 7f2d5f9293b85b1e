#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <list>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/model/PropertyTable.h"
#include "report/model/TrpCustomPreviewPages.h"
#include "report/model/TrpTypes.h"
#include "report/prepared/PackedRecords.h"

namespace pedido {

class LivePageExport;
class TrpComponent;
class TrpCustomMemoView;
class TrpReport;
class TrpReportPage;
struct TrpClassInfo;

// The prepared-page store. Every template page is registered as a source page: a copy of it
// and of its preview-visible descendants, each with a unique alias and linked both ways with
// its template object. A placed band (and its visible views) is stored as entries naming
// those copies plus the properties in which the object differs from its copy, as compact
// binary records; GetPage rebuilds real report objects from them and realigns the page.
//
// A run: Clear (on PrepareReport(True)), AddSourcePage for every template page, BeginPass, then
// AddPage / AddObject(band) as bands are placed (the snapshot is taken then), Finish. The store
// links template objects through FOriginalComponent until Finish or Clear, so it must not
// outlive the template without one of them (the report destroys its store first).
//
// While a LivePageExport is attached, the engine's thread tells it of every page it completes,
// and the export thread rebuilds completed pages while the engine adds more: whatever changes
// the lists a rebuild reads (pages, source copies, prototypes) takes FStructure exclusively.
class TrpPreviewPages final : public TrpCustomPreviewPages {
 public:
  explicit TrpPreviewPages(TrpReport& report);
  ~TrpPreviewPages() override;

  // The store of a report, created and attached on first use.
  static TrpPreviewPages& Of(TrpReport& report);

  void FreeRebuiltPages() override;
  int GetCount() const override { return static_cast<int>(FPages.size()); }
  TrpReportPage* GetPage(int index) override;
  void Clear() override;
  void Initialize() override;
  void AddObject(TrpComponent& obj) override;
  void AddPage(TrpReportPage& page) override;
  void AddSourcePage(TrpReportPage& page) override;
  void BeginPass() override;
  void ClearFirstPassPages() override;
  void Finish() override;
  void IncLogicalPageNumber() override;
  void ResetLogicalPageNumber() override;
  bool BandExists(const TrpComponent& band) const override;
  int GetCurPosition() const override;
  double GetLastY() override;
  int GetLogicalPageNo() const override;
  int GetLogicalTotalPages() const override;
  int CurPage() const override { return FCurPage; }
  bool Export(TrpCustomExportFilter& filter) override;

  // Source copies (for tests and tools).
  int SourcePageCount() const { return static_cast<int>(FSourcePages.size()); }
  const TrpReportPage& SourcePage(int index) const { return *FSourcePages[index]; }
  // The alias's source copy, or nullptr.
  TrpComponent* FindSource(std::string_view alias) const;
  // Bytes held by the stored entries (records and their difference data).
  size_t StoredBytes() const;
  // The final pass records differences; a first pass of a two-pass run stores the same.
  bool FinalPass = true;
  // Rebuilt pages kept in the cache at most.
  int PagesInCache = 50;
  // Finished pages stay as written until their records pass this many bytes in all; the pages
  // after that are kept packed. Packing a page and unpacking it to export costs more than the
  // whole rest of its storing, and a document of a few hundred pages fits well without it.
  size_t PackAfterBytes = size_t{1} << 20;

  TrpAddPageAction FAddPageAction = apAdd;
  int FCopyNo = 0;
  size_t FXMLSize = 0;  // entry bytes added since the last unload (name + data + 16 each)

 private:
  // A source copy and its alias (the dictionary entry).
  struct SourceObject {
    TrpComponent* copy;
    std::string alias;
    std::string sourceName;  // "Page" + page index + "." + object name
    // What a new object lacks to equal the copy; where it is does not move.
    std::unique_ptr<const FreshDifference> fresh;
  };
  // One stored object: its source copy (index into FSources) or, when negative, the class
  // of FPrototypes[-1 - source]; its parent entry; its difference record in the page's data.
  struct Entry {
    int32_t source;
    uint32_t parent;
    uint32_t offset;
    uint32_t size;
  };
  static constexpr uint32_t kNoParent = UINT32_MAX;
  struct PreparedPage {
    int sourcePage = 0;
    std::vector<Entry> entries;
    std::vector<uint8_t> data;  // the records while the page is being written
    PackedRecords packed;       // and once it is complete
  };
  struct CachedPage {
    int index;
    std::unique_ptr<TrpReportPage> page;
  };

  // A memo whose text shows the page count, kept small until the count is known: how it
  // differs from its source copy (or, without one, from a new memo), and where it stood on
  // the paper. It is drawn as a free-standing object there.
  struct LateMemo {
    const TrpComponent* base = nullptr;
    const TrpClassInfo* type = nullptr;
    std::vector<uint8_t> record;
    double left = 0, top = 0;
    std::string name, alias;
  };
  // The late memos of one page.
  struct LateObjects {
    int index = 0;
    std::vector<LateMemo> memos;
  };
  friend class LivePageExport;

  void AddEntries(TrpComponent& obj, PreparedPage& page, uint32_t parent);
  // Packs a complete page once the budget of unpacked records is spent; returns a records
  // buffer for the next page to fill (the packed page's own, emptied).
  std::vector<uint8_t> Pack(PreparedPage& page);
  // The records of a page to write to, unpacked when the engine comes back to it.
  static std::vector<uint8_t>& Records(PreparedPage& page);
  std::unique_ptr<TrpReportPage> Rebuild(int index) const;
  void ExportPage(TrpCustomExportFilter& filter, int index);
  // The page's objects between StartPage and FinishPage. With `late`, a memo that shows the
  // page count gets a held place in the filter and a copy in `late` instead of being drawn.
  void WritePage(TrpCustomExportFilter& filter, TrpReportPage& page, int index, LateObjects* late);
  void ExportObject(TrpCustomExportFilter& filter, TrpComponent& obj, LateObjects* late);
  // A completed page exported while the engine prepares others, its late objects added to
  // `late`; without `late`, once the run has ended, drawn in place. False when the filter
  // asked to stop.
  bool ExportLivePage(TrpCustomExportFilter& filter, int index, std::vector<LateObjects>* late);
  // Draws the late objects with the page count filled in.
  void FillLatePlaces(TrpCustomExportFilter& filter, std::vector<LateObjects>& late);
  // What every export tells its filter first.
  void PrepareFilter(TrpCustomExportFilter& filter);
  // What an export ends with: true, or the failure shown as the engine's error and false.
  bool ExportResult(const std::exception_ptr& error);
  void UnlinkSources();

  TrpReport& FReport;
  int FCurPage = -1;
  int FFirstPageIndex = 0;
  int FFirstObjectIndex = 0;
  int FLogicalPageN = 0;
  std::vector<std::unique_ptr<TrpReportPage>> FSourcePages;
  std::vector<SourceObject> FSources;                      // alias dictionary, by source index
  std::vector<std::unique_ptr<TrpComponent>> FPrototypes;  // for class-named entries
  std::deque<PreparedPage> FPages;  // a page stays where it is while pages are added
  struct LogicalPage {
    int n = 0;
    int t = 0;
  };
  std::vector<LogicalPage> FLogicalPages;
  std::vector<TrpReportPage*> FSourceTemplates;  // the template page of each source page
  std::unordered_map<const TrpComponent*, int32_t> FSourceIndex;  // copy -> index in FSources
  std::list<CachedPage> FPageCache;                               // most recently used first
  std::vector<uint8_t> FPackScratch;
  size_t FUnpackedBytes = 0;  // records of finished pages kept unpacked
  TrpReportPage* FLockedPage = nullptr;
  int FNextAlias = 0;
  mutable std::shared_mutex FStructure;
  LivePageExport* FLive = nullptr;
};

}  // namespace pedido
