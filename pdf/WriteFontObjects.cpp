/*
 * Writes one document font as a chain of PDF objects. Each helper takes the next object number
 * from UpdateXRef, writes its object and returns that number, so later objects can refer to
 * earlier ones. WriteFontObjects calls them in dependency order and writes the /Type0 object last,
 * at the number the font got when it was first used. ProgramKind carries the few entries that
 * differ between TrueType and CFF-outline programs.
 */
#include "pdf/WriteFontObjects.h"

#include <cmath>
#include <string>

#include "pdf/FontWidthsArray.h"
#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"
#include "pdf/PdfStreamObject.h"
#include "pdf/PdfStrings.h"
#include "pdf/TPDFObjectsHelper.h"
#include "pdf/ToUnicodeCMap.h"
#include "pdf/TrpPDFFont.h"

namespace pedido {

namespace {

std::string number(int64_t value) { return std::to_string(value); }

// How the font program is embedded. A TrueType face goes in as /FontFile2 under a CIDFontType2
// descendant; an OpenType face with PostScript (CFF) outlines is a different kind of program,
// which readers take only as /FontFile3 of subtype /OpenType under a CIDFontType0 descendant.
// The text's glyph ids are then its CIDs, which a name-keyed CFF (the usual kind for text
// faces) takes as glyph indices; a CID-keyed CFF would map them through its charset.
struct ProgramKind {
  // Extra stream-dictionary entries written right after "<<"; empty for TrueType.
  const char* streamEntries;
  // Ends in a space so that the appended reference reads as "/FontFile2 n 0 R".
  const char* descriptorKey;
  const char* descendantSubtype;
  bool glyphMap;  // /CIDToGIDMap, which only a CIDFontType2 takes
};

constexpr ProgramKind kTrueTypeProgram{"", "/FontFile2 ", "/CIDFontType2", true};
constexpr ProgramKind kOpenTypeCffProgram{"/Subtype /OpenType", "/FontFile3 ", "/CIDFontType0",
                                          false};

// Opens the stream dictionary itself; the stream writers close it. Ready deflated bytes go in as
// they are, marked compressed; otherwise the program is packed and compressed only when
// `compressed` is set.
int writeFontProgram(TPDFObjectsHelper& helper, TrpPDFFont& font, const ProgramKind& kind,
                     bool compressed, const std::string* deflated) {
  PdfOutput& out = *helper.FpdfStream;
  const int objNo = helper.UpdateXRef();
  out.writeLine(pdfObjectHeader(objNo));
  out.write("<<");
  out.write(kind.streamEntries);
  if (deflated != nullptr) {
    // Ready deflated bytes cannot be encrypted on this path, so a protected document refuses them;
    // WriteFonts passes them only when FProtection is off.
    if (helper.FProtection) throw EPdfError("Encrypted streams are not supported");
    WriteStreamData(out, *deflated, true);
  } else {
    WriteStreamObject(out, FontProgramBytes(font), objNo, compressed, helper.FProtection);
  }
  return objNo;
}

int writeDescriptor(TPDFObjectsHelper& helper, TrpPDFFont& font, const std::string& name,
                    const ProgramKind& kind, int fontFile) {
  PdfOutput& out = *helper.FpdfStream;
  const OutlineMetrics& m = font.Metrics();
  const int objNo = helper.UpdateXRef();
  // StemV is derived from the weight. For weight 400, stem is 6.15, its square 37.87 rounds to 38,
  // and 38 + 50 gives 88. For weight 700 the result is 166.
  const double stem = m.weight / 65.0;
  out.writeLine(pdfObjectHeader(objNo));
  out.writeLine("<<");
  out.writeLine("/Type /FontDescriptor");
  out.writeLine("/FontName /" + name);
  // 32 sets only the nonsymbolic flag, the same for every face.
  out.writeLine("/Flags 32");
  out.writeLine("/FontBBox [" + number(m.bboxLeft) + " " + number(m.bboxBottom) + " " +
                number(m.bboxRight) + " " + number(m.bboxTop) + " ]");
  out.writeLine("/ItalicAngle " + number(m.italicAngle));
  out.writeLine("/Ascent " + number(m.ascent));
  out.writeLine("/Descent " + number(m.descent));
  out.writeLine("/Leading " + number(m.internalLeading));
  out.writeLine("/CapHeight " + number(m.cellHeight));
  out.writeLine("/StemV " + number(static_cast<int64_t>(std::nearbyint(stem * stem)) + 50));
  out.writeLine("/AvgWidth " + number(m.avgCharWidth));
  out.writeLine("/MaxWidth " + number(m.maxCharWidth));
  out.writeLine("/MissingWidth " + number(m.avgCharWidth));
  // A fontFile of 0 means the program is not embedded, and the descriptor then names none.
  if (fontFile != 0) out.writeLine(kind.descriptorKey + pdfReference(fontFile));
  out.writeLine(">>");
  out.writeLine("endobj");
  return objNo;
}

int writeToUnicode(TPDFObjectsHelper& helper, TrpPDFFont& font, const std::string& name,
                   bool compressed) {
  PdfOutput& out = *helper.FpdfStream;
  const int objNo = helper.UpdateXRef();
  out.writeLine(pdfObjectHeader(objNo));
  out.write("<<");
  // Built from the used glyphs and their Unicode values, so that text copied from the page maps
  // back to characters.
  WriteStreamObject(out, ToUnicodeCMap(name, font.UsedAlphabet, font.UsedAlphabetUnicode), objNo,
                    compressed, helper.FProtection);
  return objNo;
}

// Adobe-Identity-0 matches /Identity-H, where CIDs are taken as they are; each font gets its own
// copy of this object.
int writeSystemInfo(TPDFObjectsHelper& helper) {
  PdfOutput& out = *helper.FpdfStream;
  const int objNo = helper.UpdateXRef();
  out.writeLine(pdfObjectHeader(objNo));
  out.writeLine("<<");
  out.writeLine("/Registry " + pdfByteString("Adobe"));
  out.writeLine("/Ordering " + pdfByteString("Identity"));
  out.writeLine("/Supplement 0");
  out.writeLine(">>");
  out.writeLine("endobj");
  return objNo;
}

int writeDescendant(TPDFObjectsHelper& helper, TrpPDFFont& font, const std::string& name,
                    const ProgramKind& kind, int systemInfo, int descriptor) {
  PdfOutput& out = *helper.FpdfStream;
  const int objNo = helper.UpdateXRef();
  out.writeLine(pdfObjectHeader(objNo));
  out.writeLine("<<");
  out.writeLine("/Type /Font");
  out.writeLine(std::string("/Subtype ") + kind.descendantSubtype);
  out.writeLine("/BaseFont /" + name);
  // Makes a TrueType descendant's CIDs its glyph ids; a CIDFontType0 has no such entry.
  if (kind.glyphMap) out.writeLine("/CIDToGIDMap /Identity");
  out.writeLine("/CIDSystemInfo " + pdfReference(systemInfo));
  out.writeLine("/FontDescriptor " + pdfReference(descriptor));
  out.writeLine(FontWidthsArray(font.UsedAlphabet, font.Widths));
  out.writeLine(">>");
  out.writeLine("endobj");
  return objNo;
}

}  // namespace

// PackTTFFont comes first, and only the first FontDataSize bytes are copied, because the buffer
// can be longer than its used part.
std::string FontProgramBytes(TrpPDFFont& font) {
  font.PackTTFFont();
  return std::string(font.FontData.begin(),
                     font.FontData.begin() + static_cast<std::ptrdiff_t>(font.FontDataSize));
}

void WriteFontObjects(TPDFObjectsHelper& helper, TrpPDFFont& font, bool compressed,
                      const std::string* deflatedProgram) {
  // The check comes before any object number is taken.
  if (!helper.FpdfStream) throw EPdfError("No document is being written");
  // A font never referenced from a page still needs a number, taken here before those of its other
  // objects.
  if (!font.FSaved && font.Reference == 0) {
    font.Reference = helper.UpdateXRef();
    font.FSaved = true;
  }
  const std::string name = font.GetFontName();
  const ProgramKind& kind = font.HasPostScriptOutlines() ? kOpenTypeCffProgram : kTrueTypeProgram;
  // Without embedding there is no program object, and fontFile stays 0.
  const int fontFile =
      helper.FEmbeddedFonts ? writeFontProgram(helper, font, kind, compressed, deflatedProgram) : 0;
  // This order is required: the descriptor refers to the program, and the descendant refers to the
  // descriptor and the system info.
  const int descriptor = writeDescriptor(helper, font, name, kind, fontFile);
  const int toUnicode = writeToUnicode(helper, font, name, compressed);
  const int systemInfo = writeSystemInfo(helper);
  const int descendant = writeDescendant(helper, font, name, kind, systemInfo, descriptor);

  PdfOutput& out = *helper.FpdfStream;
  // The /Type0 number may have been taken long before, so its offset is recorded here, where the
  // object actually starts.
  helper.FCRS.SetOffset(font.Reference, out.position());
  out.writeLine(pdfObjectHeader(font.Reference));
  out.writeLine("<<");
  out.writeLine("/Type /Font");
  out.writeLine("/Subtype /Type0");
  out.writeLine("/BaseFont /" + name);
  // Two-byte codes in the content are CIDs, and so are glyph ids.
  out.writeLine("/Encoding /Identity-H");
  out.writeLine("/DescendantFonts [" + pdfReference(descendant) + "]");
  out.writeLine("/ToUnicode " + pdfReference(toUnicode));
  out.writeLine(">>");
  out.writeLine("endobj");
}

}  // namespace pedido
