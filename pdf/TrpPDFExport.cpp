#include "pdf/TrpPDFExport.h"

#include <cmath>
#include <utility>

#include "pdf/PageContent.h"
#include "pdf/PdfErrors.h"
#include "pdf/PdfNumber.h"
#include "pdf/PdfOutput.h"
#include "pdf/PdfStreamObject.h"
#include "pdf/PdfStrings.h"
#include "pdf/TPDFGLobalFonts.h"
#include "report/model/TrpPage.h"
#include "report/text/TrpDrawText.h"

namespace pedido {

namespace {

// The header's second line: a comment of bytes above 127, so that transfers treat the file as
// binary.
constexpr std::string_view kBinaryComment = "%\xE2\xE3\xCF\xD3";

// DefaultPath goes in front of a file name without a directory part.
std::string outputPath(const std::string& fileName, const std::string& defaultPath) {
  if (defaultPath.empty() || fileName.find('/') != std::string::npos) return fileName;
  return defaultPath.back() == '/' ? defaultPath + fileName : defaultPath + "/" + fileName;
}

// The page's size from its paper: the rebuilt page's own Width and Height may already have
// been narrowed to the printable area by alignment.
PageSize pageSize(const TrpReportPage& page) {
  PageSize size;
  size.Width = std::nearbyint(page.PaperWidth() * rp01cm);
  size.Height = std::nearbyint(page.PaperHeight() * rp01cm);
  size.LeftMargin = page.LeftMargin;
  size.TopMargin = page.TopMargin;
  size.RightMargin = page.RightMargin;
  size.BottomMargin = page.BottomMargin;
  size.MirrorMargins = page.MirrorMargins;
  return size;
}

}  // namespace

std::string_view pdfVersionText(TPDFVersion version) {
  switch (version) {
    case pv14:
      return "1.4";
    case pv15:
      return "1.5";
    case pv16:
      return "1.6";
    case pv17:
      return "1.7";
  }
  return "1.7";
}

TrpPDFExport::TrpPDFExport() : FDrawText(std::make_unique<TrpDrawText>()) {}

TrpPDFExport::~TrpPDFExport() = default;

void TrpPDFExport::SetProtectionFlags(TrpPDFEncBits flags) {
  FProtectionFlags = flags;
  FEncBits = pdfPermissionValue(flags);
}

PdfOutput& TrpPDFExport::Out() const {
  if (!pdf) throw EPdfError("The PDF export has not been started");
  return *pdf;
}

void TrpPDFExport::ResetDocument() {
  // A stream still being deflated is waited for and dropped with the document.
  FPendingPage.reset();
  FHeldPages.clear();
  FSpill.reset();
  FPlaces.clear();
  FDeflater.reset();
  FOwnedOutput.reset();  // an unfinished file is discarded; its target stays as it was
  pdf = nullptr;
  FPOH = TPDFObjectsHelper();
  FPagesRef = TReferenceArray();
  FPages.clear();
  FPageFonts = FPageXObjects = FPageAnnots = FPatterns = nullptr;
  FPageFontsArray = std::make_unique<TPageByPageReferenceArray>();
  FPageXObjectsArray = std::make_unique<TPageByPageReferenceArray>();
  FPageAnnotsArray = std::make_unique<TPageByPageReferenceArray>();
  FPatternsArray = std::make_unique<TPageByPageReferenceArray>();
  FFonts.reset();
  OutStream.clear();
  FPageTreeNo = FCatalogDictionaryNo = FInformationDictionaryNo = FEncryptNo = 0;
  FCurrentPageNo = FCurrentPageIndex = 0;
  FStartXRef = 0;
  FPageOpen = false;
}

bool TrpPDFExport::Start() {
  ResetDocument();
  if (FileName.empty() && !FTarget) return false;
  FProtection = !PdfA && (!OwnerPassword.empty() || !UserPassword.empty());
  // Writing the file without the protection its settings ask for would hand out an open
  // document as if it were protected.
  if (FProtection) throw EPdfError("PDF protection with passwords is not supported");

  if (FTarget) {
    pdf = FTarget;
  } else {
    FOwnedOutput = PdfOutput::createFile(outputPath(FileName, DefaultPath));
    pdf = FOwnedOutput.get();
  }
  FPOH.FpdfStream = pdf;
  FPOH.FProtection = FProtection;
  FPOH.FEmbeddedFonts = EmbeddedFonts;
  FPOH.FPartialEmbedding = PartialEmbedding;

  FDateTime = StampSource ? StampSource() : currentDocumentStamp();
  FID = FDateTime.guidText;
  FFileID = md5Hex(FID);
  FCreationDateTime = pdfDateText(FDateTime);

  pdf->writeLine("%PDF-" + std::string(pdfVersionText(PDFVersion)));
  pdf->writeLine(kBinaryComment);
  FPOH.FCRS.SetNextId(FFirstNextId);
  FPageTreeNo = FPOH.UpdateXRef();

  FFonts = std::make_unique<TPDFGLobalFonts>();
  FPOH.FFonts = FFonts.get();
  return true;
}

void TrpPDFExport::StartPage(TrpReportPage& page, int index) {
  Out();
  // Its font resources are kept by index until it is written.
  if (FindHeldPage(index)) {
    throw EPdfError("Page index " + std::to_string(index) + " is started again while held");
  }
  FGeometry = PageGeometry(pageSize(page), index);
  FPages.push_back({FGeometry.FHeight, page.BackPictureVisible, page.BackPictureStretched});
  FCurrentPageNo = FPOH.UpdateXRef();
  FCurrentPageIndex = index;
  FPageFonts = &FPageFontsArray->Reset(index);
  FPageXObjects = &FPageXObjectsArray->Reset(index);
  FPageAnnots = &FPageAnnotsArray->Reset(index);
  FPatterns = &FPatternsArray->Reset(index);
  FPOH.FPageFonts = FPageFonts;
  FPOH.FPatterns = FPatterns;
  OutStream.clear();
  FPlaces.clear();
  FPageOpen = true;

  if (Background && page.Color != clNone) {
    FRectangle.clear();
    appendRectangle(FRectangle, FGeometry.FPageRect);
    writeBrushFill(OutStream, page.Color, bsSolid, FRectangle);
  }
  writeFrame(OutStream, page.Frame, FGeometry.FPageRect);
}

void TrpPDFExport::FinishPage(TrpReportPage& /*page*/, int index) {
  Out();  // a document is being written
  if (!FPageOpen) throw EPdfError("FinishPage without StartPage");
  FPageOpen = false;
  WritePendingPage();
  CollectPieces();
  WriteHeldPages();

  const int contents = FPOH.UpdateXRef();
  FPageAnnotsArray->SetContents(index, contents);
  FPagesRef.Add(FCurrentPageNo);
  const bool deflate = Compressed && !FProtection;
  // Pages go out in order: one behind a held page waits too.
  if (!FPlaces.empty() || !FHeldPages.empty()) return HoldPage(index, contents, deflate);
  FPendingPage = PendingPage{contents, FCurrentPageNo, deflate,
                             PageDictionary(FCurrentPageNo, contents, FGeometry, FPageFonts)};
  if (!deflate) return WritePendingPage();  // nothing to wait for
  if (!FDeflater) FDeflater = std::make_unique<BackgroundDeflater>();
  FDeflater->start(OutStream);
}

std::string TrpPDFExport::PageDictionary(int page, int contents, const PageGeometry& geometry,
                                         TReferenceArray* fonts) {
  std::string dictionary = pdfObjectHeader(page) + "\r\n<<\r\n/Type /Page\r\n";
  dictionary += "/MediaBox [0 0 ";
  appendPdfNumber(dictionary, geometry.FWidth, 2, PdfNumberStyle::Fixed);
  dictionary += ' ';
  appendPdfNumber(dictionary, geometry.FHeight, 2, PdfNumberStyle::Fixed);
  dictionary += " ]\r\n/Parent " + pdfReference(FPageTreeNo) + "\r\n";
  if (Transparency) dictionary += "/Group << /Type /Group /S /Transparency /CS /DeviceRGB >>\r\n";
  dictionary += "/Resources << \r\n";
  if (const std::string line = FPOH.PageFontsLine(fonts); !line.empty())
    dictionary += line + "\r\n";
  dictionary += "/ProcSet [/PDF /Text /ImageC ]\r\n>>\r\n/Contents " + pdfReference(contents) +
                "\r\n>>\r\nendobj\r\n";
  return dictionary;
}

void TrpPDFExport::WritePendingPage() {
  if (!FPendingPage) return;
  const PendingPage page = std::move(*FPendingPage);
  FPendingPage.reset();
  const std::string_view stream = page.deflated ? FDeflater->take() : std::string_view(OutStream);
  WritePage(page.contents, page.page, stream, page.deflated, page.dictionary);
  // A stream written as it was leaves its buffer to the next page.
  if (!page.deflated) OutStream.clear();
}

void TrpPDFExport::WritePage(int contents, int page, std::string_view stream, bool deflated,
                             const std::string& dictionary) {
  PdfOutput& out = Out();
  FPOH.FCRS.SetOffset(contents, out.position());
  out.writeLine(pdfObjectHeader(contents));
  out.write("<<");
  WriteStreamData(out, stream, deflated);
  FPOH.FCRS.SetOffset(page, out.position());
  out.write(dictionary);
}

void TrpPDFExport::Finish() {
  if (!pdf) return;
  // Whatever happens below, the document state goes; an unfinished file never replaces the
  // target.
  struct Reset {
    TrpPDFExport& filter;
    ~Reset() { filter.ResetDocument(); }
  } reset{*this};

  WritePendingPage();
  CollectPieces();
  // A page is never lost: places never filled stay empty.
  for (HeldPage& held : FHeldPages) {
    std::string none;
    if (!held.complete) CompleteHeldPage(held, none, {});
  }
  WriteHeldPages();
  WriteFonts();
  WritePageTree();
  WriteInformationDictionary();
  WriteCatalog();
  FStartXRef = pdf->position();
  FPOH.FCRS.Write(*pdf);
  WriteTrailer();
  if (FOwnedOutput) FOwnedOutput->commit();
}

}  // namespace pedido
