// The document structure written at Finish: page tree, information dictionary, catalog and
// trailer.
#include "pdf/PdfOutput.h"
#include "pdf/PdfStrings.h"
#include "pdf/TrpPDFExport.h"

namespace pedido {

// The page tree's number was taken in Start, so that every page object could name it as /Parent
// before it exists; only its offset is recorded now. /Kids lists FPagesRef, to which FinishPage
// adds each page in the order pages were finished.
void TrpPDFExport::WritePageTree() {
  FPOH.FCRS.SetOffset(FPageTreeNo, pdf->position());
  pdf->writeLine(pdfObjectHeader(FPageTreeNo));
  pdf->writeLine("<<");
  pdf->writeLine("/Type /Pages");
  FPagesRef.WriteAsArray(*pdf, "/Kids");
  pdf->writeLine("/Count " + std::to_string(FPagesRef.Count()));
  pdf->writeLine(">>");
  pdf->writeLine("endobj");
}

void TrpPDFExport::WriteInformationDictionary() {
  FInformationDictionaryNo = FPOH.UpdateXRef();
  pdf->writeLine(pdfObjectHeader(FInformationDictionaryNo));
  pdf->writeLine("<<");
  const std::pair<const char*, const std::u16string*> entries[] = {
      {"/Title ", &Title},       {"/Author ", &Author},   {"/Subject ", &Subject},
      {"/Keywords ", &Keywords}, {"/Creator ", &Creator}, {"/Producer ", &Producer},
  };
  for (const auto& [key, value] : entries) {
    // Empty entries are left out, so Keywords and Producer, empty on a new filter, appear only
    // when set.
    if (!value->empty()) pdf->writeLine(key + pdfTextString(*value));
  }
  // Both dates come from the stamp taken in Start, so /CreationDate and /ModDate are always equal.
  const std::string date = pdfByteString("D:" + FCreationDateTime);
  pdf->writeLine("/CreationDate " + date);
  pdf->writeLine("/ModDate " + date);
  pdf->writeLine(">>");
  pdf->writeLine("endobj");
}

void TrpPDFExport::WriteCatalog() {
  FCatalogDictionaryNo = FPOH.UpdateXRef();
  pdf->writeLine(pdfObjectHeader(FCatalogDictionaryNo));
  pdf->writeLine("<<");
  pdf->writeLine("/Type /Catalog");
  pdf->writeLine("/Version /" + std::string(pdfVersionText(PDFVersion)));
  pdf->writeLine("/MarkInfo << /Marked true >>");
  pdf->writeLine("/Pages " + pdfReference(FPageTreeNo));
  pdf->writeLine(Outline ? "/PageMode /UseOutlines" : "/PageMode /UseNone");
  pdf->writeLine("/ViewerPreferences <<");
  if (!Title.empty()) pdf->writeLine("/DisplayDocTitle true");
  // PrintScaling works the other way round: /PrintScaling /None is written when it is false, which
  // is the default.
  const std::pair<bool, const char*> preferences[] = {
      {HideToolbar, "/HideToolbar true"},   {HideMenubar, "/HideMenubar true"},
      {HideWindowUI, "/HideWindowUI true"}, {FitWindow, "/FitWindow true"},
      {CenterWindow, "/CenterWindow true"}, {!PrintScaling, "/PrintScaling /None"},
  };
  for (const auto& [on, line] : preferences) {
    if (on) pdf->writeLine(line);
  }
  pdf->writeLine(">>");
  pdf->writeLine(">>");
  pdf->writeLine("endobj");
}

void TrpPDFExport::WriteTrailer() {
  pdf->writeLine("trailer");
  pdf->writeLine("<<");
  // /Size is the next object number FCRS would hand out.
  pdf->writeLine("/Size " + std::to_string(FPOH.FCRS.NextId()));
  pdf->writeLine("/Root " + pdfReference(FCatalogDictionaryNo));
  pdf->writeLine("/Info " + pdfReference(FInformationDictionaryNo));
  // Both halves of /ID are the same MD5 hex of the GUID text taken at Start.
  pdf->writeLine("/ID [<" + FFileID + "><" + FFileID + ">]");
  pdf->writeLine(">>");
  pdf->writeLine("startxref");
  // FStartXRef is the output position Finish took just before writing the cross-reference table.
  pdf->writeLine(std::to_string(FStartXRef));
  pdf->writeLine("%%EOF");
}

}  // namespace pedido
