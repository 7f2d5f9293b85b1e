// Places held for late objects: pages kept open after FinishPage until their places are filled.
#include "pdf/PdfErrors.h"
#include "pdf/TrpPDFExport.h"

namespace pedido {

void TrpPDFExport::HoldPlace() {
  if (!FPageOpen) throw EPdfError("HoldPlace outside a page");
  FPlaces.push_back(OutStream.size());
}

size_t TrpPDFExport::HeldBytes() const {
  size_t bytes = 0;
  for (const HeldPage& held : FHeldPages) {
    bytes += held.content.size() + held.stream.size();
    for (const DeflatedPiece& piece : held.pieces) bytes += piece.bytes.size();
  }
  return bytes;
}

TrpPDFExport::HeldPage* TrpPDFExport::FindHeldPage(int index) {
  for (HeldPage& held : FHeldPages) {
    if (held.index == index) return &held;
  }
  return nullptr;
}

void TrpPDFExport::HoldPage(int index, int contents, bool deflate) {
  HeldPage& held = FHeldPages.emplace_back();
  held.index = index;
  held.contents = contents;
  held.page = FCurrentPageNo;
  held.geometry = FGeometry;
  held.fonts = FPageFonts;
  held.cuts = std::move(FPlaces);
  FPlaces.clear();
  held.deflated = deflate;
  if (deflate) {
    // Only the compressed pieces are kept: a long order holds hundreds of pages.
    if (!FDeflater) FDeflater = std::make_unique<BackgroundDeflater>();
    FDeflater->startPieces(OutStream, held.cuts);
    held.inHand = true;
    return;
  }
  held.content = OutStream;  // a copy of its own size; OutStream keeps its buffer
  OutStream.clear();
  std::string none;
  if (held.cuts.empty()) CompleteHeldPage(held, none, {});
}

void TrpPDFExport::CollectPieces() {
  if (FHeldPages.empty() || !FHeldPages.back().inHand) return;
  HeldPage& held = FHeldPages.back();
  held.inHand = false;  // taken once, even when deflating failed
  held.pieces = FDeflater->takePieces();
  std::string none;
  if (held.cuts.empty()) return CompleteHeldPage(held, none, {});  // only waits for its turn
  // A page with places waits for the end of the run: its bytes wait in a temporary file, so
  // that a long document does not keep them all in memory.
  if (!FSpill) FSpill = std::make_unique<SpillFile>();
  held.spilled.assign(held.pieces.size(), std::nullopt);
  for (std::size_t i = 0; i < held.pieces.size(); ++i) {
    std::string& bytes = held.pieces[i].bytes;
    if (bytes.empty()) continue;
    if (const auto at = FSpill->put(bytes)) {
      held.spilled[i] = HeldPage::Spilled{*at, bytes.size()};
      std::string().swap(bytes);
    }
  }
}

void TrpPDFExport::CompleteHeldPage(HeldPage& held, std::string& drawn,
                                    const std::vector<std::size_t>& ends) {
  if (held.deflated) {
    // A place holds a few hundred bytes: deflated here, without a round trip to the deflater.
    std::vector<DeflatedPiece> places;
    if (!ends.empty() && !FPlaceDeflater) FPlaceDeflater = std::make_unique<PieceDeflater>();
    for (std::size_t i = 0, at = 0; i < ends.size(); at = ends[i++]) {
      places.push_back(FPlaceDeflater->deflate(std::string_view(drawn).substr(at, ends[i] - at)));
    }
    PieceJoin join;
    for (std::size_t i = 0; i < held.pieces.size(); ++i) {
      if (i < held.spilled.size() && held.spilled[i]) {
        held.pieces[i].bytes = FSpill->get(held.spilled[i]->offset, held.spilled[i]->size);
      }
      join.add(held.pieces[i]);
      if (i < places.size()) join.add(places[i]);
    }
    held.stream = join.finish();
    held.pieces = {};
    held.spilled = {};
  } else {
    std::string& stream = held.stream;
    stream.reserve(held.content.size() + (ends.empty() ? 0 : ends.back()));
    std::size_t at = 0, drawnAt = 0;
    for (std::size_t i = 0; i <= held.cuts.size(); ++i) {
      const std::size_t cut = i < held.cuts.size() ? held.cuts[i] : held.content.size();
      stream.append(held.content, at, cut - at);
      at = cut;
      if (i < ends.size()) {
        stream.append(drawn, drawnAt, ends[i] - drawnAt);
        drawnAt = ends[i];
      }
    }
    held.content = {};
  }
  held.complete = true;
}

void TrpPDFExport::WriteHeldPages() {
  while (!FHeldPages.empty() && FHeldPages.front().complete) {
    const HeldPage& held = FHeldPages.front();
    WritePage(held.contents, held.page, held.stream, held.deflated,
              PageDictionary(held.page, held.contents, held.geometry, held.fonts));
    FHeldPages.pop_front();
  }
}

void TrpPDFExport::FillPlaces(int index, std::span<TrpComponent* const> objects) {
  Out();  // a document is being written
  CollectPieces();
  HeldPage* held = FindHeldPage(index);
  const std::size_t places = held && !held->complete ? held->cuts.size() : 0;
  if (objects.size() != places) {
    throw EPdfError("FillPlaces: " + std::to_string(objects.size()) + " object(s) for the " +
                    std::to_string(places) + " open place(s) of page index " +
                    std::to_string(index));
  }
  if (places == 0) return;

  // The objects are drawn as ExportObject draws them on an open page; the page being written,
  // if any, gets its state back after.
  struct Reopened {
    TrpPDFExport& filter;
    PageGeometry geometry = filter.FGeometry;
    TReferenceArray* fonts = filter.FPageFonts;
    TReferenceArray* helperFonts = filter.FPOH.FPageFonts;
    int pageNo = filter.FCurrentPageNo;
    int pageIndex = filter.FCurrentPageIndex;
    bool open = filter.FPageOpen;
    std::string content;
    Reopened(TrpPDFExport& f, const HeldPage& page) : filter(f) {
      content.swap(filter.OutStream);
      filter.FGeometry = page.geometry;
      filter.FPageFonts = filter.FPOH.FPageFonts = page.fonts;
      filter.FCurrentPageNo = page.page;
      filter.FCurrentPageIndex = page.index;
      filter.FPageOpen = true;
    }
    ~Reopened() {
      filter.OutStream.swap(content);
      filter.FGeometry = geometry;
      filter.FPageFonts = fonts;
      filter.FPOH.FPageFonts = helperFonts;
      filter.FCurrentPageNo = pageNo;
      filter.FCurrentPageIndex = pageIndex;
      filter.FPageOpen = open;
    }
  };
  std::string drawn;
  std::vector<std::size_t> ends;
  {
    Reopened reopened(*this, *held);
    for (TrpComponent* obj : objects) {
      if (obj) ExportObject(*obj);  // a null object leaves its place empty
      ends.push_back(OutStream.size());
    }
    drawn.swap(OutStream);
  }
  CompleteHeldPage(*held, drawn, ends);
  WriteHeldPages();
}

}  // namespace pedido
