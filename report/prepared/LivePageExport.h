#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

namespace pedido {

class TrpCustomExportFilter;
class TrpPreviewPages;
class TrpReport;

// Export beside the preparation: a report's pages go to an export filter as the engine
// completes them, on a thread of its own, instead of all after the run. Rebuilding and drawing
// a page costs about as much as preparing it, so on a machine with a second core the document
// is written in little more than the time the preparation takes.
//
// The page count is known only when the run ends, so a memo that shows it ("[TotalPages#]")
// gets a place the filter holds open (TrpCustomExportFilter::HoldPlace) and is drawn there at
// the end. What the filter receives is otherwise what TrpReport::Export gives it, page by page
// and object by object, and End reports a failure as Export does.
//
// Use: construct before PrepareReport; after it, End (instead of Export) when Active. Whatever
// ends the run otherwise (a failure thrown past the report) leaves it to the destructor, which
// abandons the document: nothing is written, a file it would have replaced stays as it was.
class LivePageExport {
 public:
  // Starts when the report and the filter allow it: a one-pass run, every page, no dialog and
  // no callback before the export, headers and footers on every page, a filter that holds
  // places. Otherwise nothing happens and Active is false. `heldBytesBudget` is what the pages
  // held open for the page count may take in memory (TrpCustomExportFilter::HeldBytes; the PDF
  // writer sets their bytes aside in a temporary file where it can) before the export waits for
  // the end of the run: by default about the content of a 4,000-line order.
  static constexpr size_t kHeldBytesBudget = size_t{1} << 20;
  LivePageExport(TrpReport& report, TrpCustomExportFilter& filter,
                 size_t heldBytesBudget = kHeldBytesBudget);
  ~LivePageExport();
  LivePageExport(const LivePageExport&) = delete;
  LivePageExport& operator=(const LivePageExport&) = delete;

  bool Active() const { return FActive; }

  // Once the preparation has ended: exports the pages left, draws the late objects, finishes
  // the document. True when it was written (or the filter wrote nothing); false when the export
  // failed, after showing the failure as the engine's error.
  bool End();

  // Called by the store on the engine's thread: pages before `count` are complete.
  void PagesComplete(int count);

 private:
  void Run();
  // Waits until page `index` is complete (true), or the run has ended without it or the export
  // is abandoned (false).
  bool WaitForPage(int index);
  // Waits for the end of the run; false when the export is abandoned instead.
  bool WaitForEnd();
  void Detach();

  TrpReport& FReport;
  TrpCustomExportFilter& FFilter;
  const size_t FHeldBytesBudget;
  TrpPreviewPages* FPages = nullptr;
  std::mutex FMutex;
  std::condition_variable FChanged;
  int FComplete = 0;
  bool FRunEnded = false;
  bool FAbandoned = false;
  bool FActive = false;
  std::exception_ptr FError;
  std::thread FThread;  // last: started once everything it reads is set
};

}  // namespace pedido
