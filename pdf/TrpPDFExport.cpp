#include "pdf/TrpPDFExport.h"

#include <cmath>

#include "pdf/PageContent.h"
#include "pdf/PdfErrors.h"
#include "pdf/PdfNumber.h"
#include "pdf/PdfOutput.h"
#include "pdf/PdfStreamObject.h"
#include "pdf/PdfStrings.h"
#include "pdf/TPDFGLobalFonts.h"
#include "report/model/TrpPage.h"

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

TrpPDFExport::TrpPDFExport() = default;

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
  FPageOpen = true;

  if (Background && page.Color != clNone) {
    FRectangle.clear();
    appendRectangle(FRectangle, FGeometry.FPageRect);
    writeBrushFill(OutStream, page.Color, bsSolid, FRectangle);
  }
  writeFrame(OutStream, page.Frame, FGeometry.FPageRect);
}

void TrpPDFExport::FinishPage(TrpReportPage& /*page*/, int index) {
  PdfOutput& out = Out();
  if (!FPageOpen) throw EPdfError("FinishPage without StartPage");
  FPageOpen = false;

  const int contents = FPOH.UpdateXRef();
  FPageAnnotsArray->SetContents(index, contents);
  out.writeLine(pdfObjectHeader(contents));
  out.write("<<");
  WriteStreamObject(out, std::move(OutStream), contents, Compressed, FProtection);

  FPOH.FCRS.SetOffset(FCurrentPageNo, out.position());
  FPagesRef.Add(FCurrentPageNo);
  out.writeLine(pdfObjectHeader(FCurrentPageNo));
  out.writeLine("<<");
  out.writeLine("/Type /Page");
  std::string line = "/MediaBox [0 0 ";
  appendPdfNumber(line, FGeometry.FWidth, 2, PdfNumberStyle::Fixed);
  line += ' ';
  appendPdfNumber(line, FGeometry.FHeight, 2, PdfNumberStyle::Fixed);
  line += " ]";
  out.writeLine(line);
  out.writeLine("/Parent " + pdfReference(FPageTreeNo));
  if (Transparency) out.writeLine("/Group << /Type /Group /S /Transparency /CS /DeviceRGB >>");
  out.writeLine("/Resources << ");
  FPOH.OutPageFonts();
  out.writeLine("/ProcSet [/PDF /Text /ImageC ]");
  out.writeLine(">>");
  out.writeLine("/Contents " + pdfReference(contents));
  out.writeLine(">>");
  out.writeLine("endobj");
}

void TrpPDFExport::Finish() {
  if (!pdf) return;
  // Whatever happens below, the document state goes; an unfinished file never replaces the
  // target.
  struct Reset {
    TrpPDFExport& filter;
    ~Reset() { filter.ResetDocument(); }
  } reset{*this};

  for (int i = 0; i < FFonts->Count(); ++i) WriteFont((*FFonts)[i]);
  WritePageTree();
  WriteInformationDictionary();
  WriteCatalog();
  FStartXRef = pdf->position();
  FPOH.FCRS.Write(*pdf);
  WriteTrailer();
  if (FOwnedOutput) FOwnedOutput->commit();
}

}  // namespace pedido
