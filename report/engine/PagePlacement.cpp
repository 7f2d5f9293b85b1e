/*
 * Places bands on prepared pages and breaks pages when a band does not fit. ShowBand runs
 * PlaceBand and then follows the band's child chain. PlaceBand stretches the band and checks it
 * against FreeSpace. It then stores the band at FCurX/FCurY, moves to a new page first, or hands
 * the band to SplitBandAcrossPages. NewPage closes the page through EndPage, which puts the page
 * footer at the bottom, and then OpenPreparedPage starts the next page and reprints the header
 * list. FCallFromAddPage marks the bands shown while a page opens; for them, page breaks and
 * repeated storing are turned off.
 */
#include "report/engine/TrpEngine.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {

namespace {

// A band that exceeds the free space by no more than this margin still counts as fitting, so tiny
// rounding in stretched heights does not force a break.
constexpr double kTolerance = 0.0001;
// The free space reported on endless-height pages, which grow with their content instead of
// breaking.
constexpr double kEndlessFreeSpace = 1000000;

double bandHeight(const TrpBand* band) { return band != nullptr ? band->Height() : 0; }

// The band and its chain of child bands.
double heightWithChildren(const TrpReportPage& page, const TrpBand* band) {
  double height = 0;
  // The guard stops after 100 links, so a child chain that leads back into itself cannot loop
  // forever.
  for (int guard = 0; band != nullptr && guard < 100; ++guard) {
    height += band->Height();
    if (band->Child.empty()) break;
    TrpComponent* child = page.FindObject(band->Child);
    // A Child name that finds nothing, or finds something that is not a band, ends the chain.
    band = child != nullptr && child->Is<TrpBand>() ? static_cast<TrpBand*>(child) : nullptr;
  }
  return height;
}

}  // namespace

double TrpEngine::GetPageHeight() {
  // An endless page is as tall as its content so far plus the footers. For example, FCurY 500 with
  // 40 of footers gives 540, so EndPage puts the footer right below the last band.
  if (FPage != nullptr && FPage->EndlessHeight) return FCurY + FooterHeight();
  return FPageHeight;
}

double TrpEngine::FooterHeight() {
  if (FPage == nullptr) return 0;
  return bandHeight(FPage->FindBand<TrpColumnFooter>()) +
         bandHeight(FPage->FindBand<TrpPageFooter>());
}

double TrpEngine::HeaderHeight(bool addReprintOnNewPage) {
  if (FPage == nullptr) return 0;
  // Column and page headers count here with their child chains, which is why the reprint loop
  // below skips them.
  double height = heightWithChildren(*FPage, FPage->FindBand<TrpColumnHeader>()) +
                  heightWithChildren(*FPage, FPage->FindBand<TrpPageHeader>());
  if (addReprintOnNewPage) {
    for (const TrpHeaderListItem& item : FHeaderList) {
      if (item.Band == nullptr || item.Band->Is<TrpPageHeader>() ||
          item.Band->Is<TrpColumnHeader>())
        continue;
      height += item.Band->Height();
    }
  }
  return height;
}

double TrpEngine::FreeSpace() {
  if (FPage != nullptr && FPage->EndlessHeight) return kEndlessFreeSpace;
  // A nonzero FPrevFooterHeight, set by EndPage and cleared when a page opens, replaces the page's
  // footer heights. For example, page height 1000, a kept footer of 50 and FCurY 700 leave 250.
  if (FPrevFooterHeight != 0) return GetPageHeight() - FPrevFooterHeight - FCurY;
  return GetPageHeight() - FooterHeight() - FCurY;
}

void TrpEngine::ShowBand(const TrpClassInfo& bandClass) {
  if (FPage != nullptr) ShowBand(FPage->FindBand(bandClass));
}

void TrpEngine::ShowBand(TrpBand* band) {
  if (band == nullptr) return;
  PlaceBand(*band);
  // A child band follows even an invisible parent when PrintChildIfInvisible is set. The child
  // must be a TrpChild other than the band itself.
  if (!band->Child.empty() && FPage != nullptr &&
      (band->Visible() || band->PrintChildIfInvisible)) {
    TrpComponent* child = FPage->FindObject(band->Child);
    if (child != nullptr && child != band && child->Is<TrpChild>())
      ShowBand(static_cast<TrpBand*>(child));
  }
}

void TrpEngine::PlaceBand(TrpBand& band) {
  // StartNewPage breaks before the band except while a page is opening and except on a data band's
  // first row (FLineN 1).
  if (band.Visible() && band.StartNewPage && !FCallFromAddPage &&
      (!band.IsDataBand() || band.FLineN != 1)) {
    // FStartNewPageBand stops OpenPreparedPage from showing this band from the header list,
    // because PlaceBand places it right after the break.
    FStartNewPageBand = &band;
    NewPage();
    FStartNewPageBand = nullptr;
  }

  Stretch(band);
  // The stretched height is recorded before UnStretch runs; OpenPreparedPage reads it for
  // FFirstColumnY.
  band.FStretchedHeight = band.Height();
  if (band.Visible()) {
    const bool isNullBand = band.Is<TrpNullBand>();
    const bool multiColumn = band.IsDataBand() && static_cast<TrpDataBand&>(band).Columns > 1;
    bool split = false;
    // While a page opens, its bands are placed whatever their height: breaking the page
    // there would open the next page with the same bands, without end.
    if (!isNullBand && !band.Is<TrpOverlay>() && !multiColumn && !FCallFromAddPage &&
        band.Height() - FreeSpace() > kTolerance) {
      // A band taller than the whole page minus the footers cannot fit on a fresh page, so it is
      // split even without AllowSplit.
      const bool tallerThanBody = GetPageHeight() - FooterHeight() < band.Height();
      if (band.AllowSplit || tallerThanBody) {
        // An oversized band that may not split first moves to a new page, unless it just started
        // one or is a data band's first row, and is then split from there.
        if (!band.AllowSplit && !band.StartNewPage && !(band.IsDataBand() && band.FLineN == 1))
          NewColumn();
        SplitBandAcrossPages(band);
        split = true;
      } else {
        // A band that may not split but fits a fresh page moves to the next page and is placed
        // below that page's headers.
        NewColumn();
      }
    }
    if (!split) {
      if (!isNullBand) {
        // The null band keeps its own bounds, which cover the whole page.
        band.SetLeft(FCurX);
        band.SetTop(FCurY);
      }
      StoreBand(band);
      FCurY += band.Height();
    }
  }
  UnStretch(band);
}

void TrpEngine::StoreBand(TrpBand& band) {
  if (FFinalPass) band.CreateFillMemo();
  // While a page opens, a band already stored on that page is not added a second time.
  if (!(FCallFromAddPage && FPreviewPages.BandExists(band))) FPreviewPages.AddObject(band);
}

void TrpEngine::NewColumn() {
  // Single-column pages only: the next column is the next page.
  NewPage();
}

void TrpEngine::NewPage() {
  // FLastBandOnPage holds the current band across the page change, so OpenPreparedPage can leave
  // out a header that was the last band placed.
  FLastBandOnPage = FCurBand;
  EndPage();
  OpenPreparedPage();
  FLastBandOnPage = nullptr;
}

void TrpEngine::EndPage() {
  // On the last page the column position is kept as it is.
  if (!FIsLastPage) {
    FCurX = 0;
    FCurColumn = 1;
  }
  TrpPageFooter* footer = FPage != nullptr ? FPage->FindBand<TrpPageFooter>() : nullptr;
  if (footer != nullptr) {
    // The page footer sits at the bottom of the body: a page height of 1000 and a footer of 40 put
    // it at 960.
    FCurY = GetPageHeight() - footer->Height();
    // A footer printed on the last page, outside FCallFromEndPage, keeps its height here so
    // FreeSpace stays reduced by it; any other case clears the value.
    FPrevFooterHeight =
        FIsLastPage && footer->PrintOnLastPage && !FCallFromEndPage ? footer->Height() : 0;
    PlaceBottomBand(*footer);
  }
  FIsFirstPage = false;
}

void TrpEngine::PlaceBottomBand(TrpBand& band) {
  Stretch(band);
  band.FStretchedHeight = band.Height();
  if (band.Visible()) {
    band.SetLeft(0);
    band.SetTop(FCurY);
    bool printed = true;
    if (band.Is<TrpPageFooter>()) {
      const auto& footer = static_cast<TrpPageFooter&>(band);
      // A page footer is left out on the first page without PrintOnFirstPage, and on the last page
      // without PrintOnLastPage unless FCallFromEndPage is set. PrintOnSinglePage brings it back
      // when the page is both first and last.
      printed = !((FIsFirstPage && !footer.PrintOnFirstPage) ||
                  (FIsLastPage && !footer.PrintOnLastPage && !FCallFromEndPage));
      if (footer.PrintOnSinglePage && FIsFirstPage && FIsLastPage) printed = true;
    }
    if (printed) {
      if (FFinalPass) band.CreateFillMemo();
      if (!FPreviewPages.BandExists(band)) FPreviewPages.AddObject(band);
      FCurY += band.Height();
    }
  }
  UnStretch(band);
}

void TrpEngine::OpenPreparedPage() {
  FPrevFooterHeight = 0;
  FPreviewPages.AddPage(*FPage);
  FCurY = 0;
  const double savedX = FCurX;
  FFirstColumnY = 0;
  // Showing a band can change the list (a title leaves it): walk a copy.
  const std::vector<TrpHeaderListItem> headers = FHeaderList;
  for (const TrpHeaderListItem& item : headers) {
    TrpBand* band = item.Band;
    // Null entries are headers that have left the list, and the band that caused the break is
    // placed by PlaceBand itself.
    if (band == nullptr || band == FStartNewPageBand) continue;
    const bool isPageHeader = band->Is<TrpPageHeader>();
    if (isPageHeader && FIsFirstPage && !static_cast<TrpPageHeader*>(band)->PrintOnFirstPage)
      continue;
    // A TrpHeader that was the last band on the old page is not repeated at the top of the new
    // one.
    if (band->Is<TrpHeader>() && band == FLastBandOnPage) continue;

    band->FOverflow = true;
    // The reprinted header shows with its own line counters. The Reset guard restores the engine's
    // counters and flags and clears FOverflow, even when ShowBand throws.
    const int savedLine = FCurLine, savedLineThrough = FCurLineThrough;
    FCurLine = band->FLineN;
    FCurLineThrough = band->FLineThrough;
    FCallFromAddPage = true;
    FCallFromPHeader = isPageHeader;
    // A title shows at most once from the list, because it leaves the list before it shows.
    if (band->Is<TrpReportTitle>()) RemoveFromHeaderList(band);
    struct Reset {
      TrpEngine& e;
      TrpBand& band;
      int line, lineThrough;
      ~Reset() {
        e.FCallFromAddPage = false;
        e.FCallFromPHeader = false;
        band.FOverflow = false;
        e.FCurLine = line;
        e.FCurLineThrough = lineThrough;
      }
    } reset{*this, *band, savedLine, savedLineThrough};
    ShowBand(band);
    // The page header's stretched height marks where the first column starts.
    if (isPageHeader) FFirstColumnY = band->FStretchedHeight;
  }
  // The X position from before the headers is put back.
  FCurX = savedX;
}

}  // namespace pedido
