#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/BackgroundDeflater.h"
#include "pdf/DeflatePieces.h"
#include "pdf/DocumentStamp.h"
#include "pdf/PageGeometry.h"
#include "pdf/PdfProtection.h"
#include "pdf/SpillFile.h"
#include "pdf/TPDFObjectsHelper.h"
#include "pdf/TPageByPageReferenceArray.h"
#include "pdf/TReferenceArray.h"
#include "report/model/TrpCustomExportFilter.h"

namespace pedido {

class PdfOutput;
class TPDFGLobalFonts;
class TrpCustomMemoView;
class TrpDrawText;
class TrpPDFFont;
class TrpShapeView;
class TrpView;

enum TPDFVersion { pv14, pv15, pv16, pv17 };
enum TPDFStandard { psNone, psPDFA_1a, psPDFA_1b, psPDFA_2a, psPDFA_2b, psPDFA_3a, psPDFA_3b };

// "1.4" … "1.7", for the header and the catalog.
std::string_view pdfVersionText(TPDFVersion version);

// What the writer remembers of each page it wrote.
struct TrpPDFPage {
  double FHeight = 0;  // points
  bool FBackPictureVisible = false;
  bool FBackPictureStretched = false;
};

// The PDF export filter: writes the prepared pages of a report as one PDF file, each page's
// content stream followed by its page object, and at Finish the fonts, page tree,
// information dictionary, catalog, cross-reference table and trailer.
class TrpPDFExport : public TrpCustomExportFilter {
 public:
  TrpPDFExport();
  ~TrpPDFExport() override;

  // Settings, with the defaults a new filter has.
  bool Compressed = true;
  bool EmbeddedFonts = false;
  bool PartialEmbedding = false;
  bool Transparency = true;
  bool Background = false;
  std::u16string Title;
  std::u16string Author = u"Brevanta";
  std::u16string Subject = u"Brevanta PDF export";
  std::u16string Keywords;
  std::u16string Creator = u"Brevanta";
  std::u16string Producer;
  bool HideToolbar = false;
  bool HideMenubar = false;
  bool HideWindowUI = false;
  bool FitWindow = false;
  bool CenterWindow = false;
  bool PrintScaling = false;
  TPDFVersion PDFVersion = pv17;
  std::string UserPassword;
  std::string OwnerPassword;
  bool Outline = false;
  bool InteractiveForms = false;
  bool PdfA = false;
  TPDFStandard PDFStandard = psNone;
  // Kept for the stored description; they change nothing in the output.
  bool HTMLTags = true;
  bool PrintOptimized = false;
  int Quality = 95;
  bool EmbedFontsIfProtected = false;
  std::string InteractiveFormsFontSubset = "A-Z,a-z,0-9,#43-#47 ";

  TrpPDFEncBits ProtectionFlags() const { return FProtectionFlags; }
  // Also sets the permission value.
  void SetProtectionFlags(TrpPDFEncBits flags);
  // The permission value of the standard security handler for ProtectionFlags.
  int32_t EncBits() const { return FEncBits; }

  // Test seams: where the document's time and identity come from (the machine's clock, time
  // zone and a fresh GUID by default), and an output to write into instead of FileName.
  std::function<DocumentStamp()> StampSource = currentDocumentStamp;
  void SetTargetStream(PdfOutput* target) { FTarget = target; }

  // Export filter operations.
  bool Start() override;
  void StartPage(TrpReportPage& page, int index) override;
  void ExportObject(TrpComponent& obj) override;
  void FinishPage(TrpReportPage& page, int index) override;
  void Finish() override;
  void ClearResources() override {}
  std::string GetDescription() const override { return "PDF file"; }
  void BeginClip(TrpView& obj) override;
  void EndClip() override;

  // Places for late objects. A page that holds places, and every page after it, is kept (its
  // content deflated in pieces around the places) and written, in page order, once its places
  // are filled; at Finish with its places left empty if they never were.
  bool CanHoldPlaces() const override { return true; }
  void HoldPlace() override;
  void FillPlaces(int index, std::span<TrpComponent* const> objects) override;
  size_t HeldBytes() const override;
  void Abandon() override { ResetDocument(); }

  // The document's identity and date, valid from Start.
  const std::string& ID() const { return FID; }
  const std::string& FileID() const { return FFileID; }
  const std::string& CreationDateTime() const { return FCreationDateTime; }
  // The geometry of the page being written.
  const PageGeometry& Geometry() const { return FGeometry; }
  // The content of the page being written.
  const std::string& PageContent() const { return OutStream; }

 protected:
  // Writers of the page content.
  void WriteMemo(TrpCustomMemoView& memo);
  void WriteShape(TrpShapeView& shape);
  // The memo's text lines inside its clipped block; filled in by the text output.
  void WriteMemoText(TrpCustomMemoView& memo);
  // One document font's objects at Finish; filled in by the font part.
  void WriteFont(TrpPDFFont& font, const std::string* deflatedProgram = nullptr);
  // Every document font's objects at Finish, their programs deflated two at a time.
  void WriteFonts();

  // Writers of the document structure at Finish.
  void WritePageTree();
  void WriteInformationDictionary();
  void WriteCatalog();
  void WriteTrailer();

  bool ShouldExport(const TrpView& view) const;
  PdfOutput& Out() const;
  void ResetDocument();
  // Writes the last finished page (its content stream, then its page object), once its stream
  // is deflated when it is: pages are compressed on a second thread while the next one is drawn.
  void WritePendingPage();
  // One page: its content stream object, then its page object.
  void WritePage(int contents, int page, std::string_view stream, bool deflated,
                 const std::string& dictionary);
  // The page object's text, with the font resources `fonts`.
  std::string PageDictionary(int page, int contents, const PageGeometry& geometry,
                             TReferenceArray* fonts);

  // A finished page kept until its places are filled and the pages before it are written.
  struct HeldPage {
    int index = 0;
    int contents = 0;  // its content stream's object
    int page = 0;      // its page object
    PageGeometry geometry;
    TReferenceArray* fonts = nullptr;   // its font resources, in FPageFontsArray
    std::vector<std::size_t> cuts;      // where its places are in its content
    bool deflated = false;              // its stream is compressed
    bool inHand = false;                // its content is with the deflater, being cut in pieces
    bool complete = false;              // `stream` is final: its places are filled (or none)
    std::string content;                // not compressed: the content around the places
    std::vector<DeflatedPiece> pieces;  // compressed: the pieces around the places
    // Where each piece's bytes were set aside in FSpill (none: still in `pieces`).
    struct Spilled {
      uint64_t offset = 0;
      size_t size = 0;
    };
    std::vector<std::optional<Spilled>> spilled;
    std::string stream;  // complete: the content stream's data
  };
  // Keeps the page just finished, from FinishPage.
  void HoldPage(int index, int contents, bool deflate);
  // Takes the last held page's pieces back from the deflater, when they are there.
  void CollectPieces();
  // Makes `held`'s stream: its content with, in its places, the bytes of `drawn` (place i
  // ending at ends[i]; no ends: the places stay empty). `drawn` may be taken.
  void CompleteHeldPage(HeldPage& held, std::string& drawn, const std::vector<std::size_t>& ends);
  // Writes the complete held pages at the front.
  void WriteHeldPages();
  HeldPage* FindHeldPage(int index);

  // Document state, from Start to Finish.
  std::unique_ptr<PdfOutput> FOwnedOutput;
  PdfOutput* pdf = nullptr;
  PdfOutput* FTarget = nullptr;
  TPDFObjectsHelper FPOH;
  int FPageTreeNo = 0;
  int FCatalogDictionaryNo = 0;
  int FInformationDictionaryNo = 0;
  int FEncryptNo = 0;
  int FCurrentPageNo = 0;
  int FCurrentPageIndex = 0;
  TReferenceArray FPagesRef;
  std::vector<TrpPDFPage> FPages;
  TReferenceArray* FPageFonts = nullptr;
  TReferenceArray* FPageXObjects = nullptr;
  TReferenceArray* FPageAnnots = nullptr;
  TReferenceArray* FPatterns = nullptr;
  std::unique_ptr<TPageByPageReferenceArray> FPageFontsArray, FPageXObjectsArray, FPageAnnotsArray,
      FPatternsArray;
  std::unique_ptr<TPDFGLobalFonts> FFonts;
  std::string OutStream;
  std::string FID;
  std::string FFileID;
  DocumentStamp FDateTime;
  std::string FCreationDateTime;
  uint64_t FStartXRef = 0;
  int FFirstNextId = 1;
  bool FProtection = false;
  bool FPageOpen = false;
  std::string FRectangle;  // operand text of the rectangle being painted
  PageGeometry FGeometry;
  struct PendingPage {
    int contents = 0;        // its content stream's object
    int page = 0;            // its page object
    bool deflated = false;   // its stream is with the deflater (else still in OutStream)
    std::string dictionary;  // the page object's text
  };
  std::optional<PendingPage> FPendingPage;
  std::vector<std::size_t> FPlaces;               // held in the page being written
  std::deque<HeldPage> FHeldPages;                // in the order they were finished
  std::unique_ptr<PieceDeflater> FPlaceDeflater;  // for what is drawn in places
  std::unique_ptr<SpillFile> FSpill;              // the held pages' pieces, set aside
  std::unique_ptr<BackgroundDeflater> FDeflater;
  // The writer's own text layout: pages may be written while the engine lays out others.
  std::unique_ptr<TrpDrawText> FDrawText;

 private:
  TrpPDFEncBits FProtectionFlags = TrpPDFEncBits::all();
  int32_t FEncBits = pdfPermissionValue(TrpPDFEncBits::all());
};

}  // namespace pedido
