/*
 * Keeps the cross-reference entries, groups consecutive object numbers into subsections and writes
 * the fixed-width table. Write sorts the entries and marks subsections in place, so it belongs
 * after every number has been handed out. Reset starts over with only the free-list head.
 */
#include "pdf/TCrossReferenceSection.h"

#include <algorithm>
#include <cstdio>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"

namespace pedido {

namespace {

// The largest offset ten digits can hold; past it the 20-byte entries would break.
constexpr uint64_t kMaxOffset = 9999999999ULL;

}  // namespace

void TCrossReferenceSection::Reset() {
  FEntries.clear();
  FNextId = 1;
  // Object 0 stays the first entry, and AddNext then starts at 1. This keeps an entry's index
  // equal to its number, which the fast path in SetOffset relies on.
  FEntries.push_back({0, FSectionOffset, 0, 65535, true});
}

int TCrossReferenceSection::AddNext(uint64_t offset) {
  const int id = FNextId++;
  FEntries.push_back({id, offset, 0, 0, false});
  return id;
}

void TCrossReferenceSection::SetOffset(int id, uint64_t offset) {
  // Numbers are handed out in order, so entry `id` is almost always at index `id`.
  if (id >= 0 && static_cast<size_t>(id) < FEntries.size() && FEntries[id].FId == id) {
    FEntries[id].FOffset = offset;
    return;
  }
  for (auto& entry : FEntries) {
    if (entry.FId == id) {
      entry.FOffset = offset;
      return;
    }
  }
  // An unknown id is appended without advancing FNextId.
  FEntries.push_back({id, offset, 0, 0, false});
}

void TCrossReferenceSection::MarkSubsections() {
  std::stable_sort(FEntries.begin(), FEntries.end(),
                   [](const auto& a, const auto& b) { return a.FId < b.FId; });
  for (size_t i = 1; i < FEntries.size(); ++i) {
    if (FEntries[i].FId == FEntries[i - 1].FId) {
      throw EPdfError("Cross Reference Error: Entries with the same Id's");
    }
  }
  if (FEntries.empty()) return;
  for (auto& entry : FEntries) entry.FSubsection = 1;
  // Walks from the end, so each entry absorbs the already merged count of its successor. For
  // example, ids 0,1,2,5,6 get counts 3,0,0,2,0 and write the headers "0 3" and "5 2".
  for (size_t i = FEntries.size() - 1; i-- > 0;) {
    auto& entry = FEntries[i];
    auto& next = FEntries[i + 1];
    if (entry.FSubsection > 0 && next.FSubsection > 0 && next.FId == entry.FId + 1) {
      entry.FSubsection += next.FSubsection;
      next.FSubsection = 0;
    }
  }
}

void TCrossReferenceSection::Write(PdfOutput& out) {
  MarkSubsections();
  out.writeLine("xref");
  // Each entry line must be 20 bytes. "%010llu %05d %c" gives 18 of them, so the line ends with
  // either a blank and LF or with CR LF.
  const char* eol = FSingleCharacterEOL ? " \n" : "\r\n";
  char line[64];
  for (const auto& entry : FEntries) {
    if (entry.FSubsection > 0) {
      std::snprintf(line, sizeof line, "%d %d", entry.FId, entry.FSubsection);
      out.writeLine(line);
    }
    if (entry.FOffset > kMaxOffset) throw EPdfError("Cross Reference Error: offset too large");
    std::snprintf(line, sizeof line, "%010llu %05d %c%s",
                  static_cast<unsigned long long>(entry.FOffset), entry.FGenerationNumber,
                  entry.FFreeEntry ? 'f' : 'n', eol);
    out.write(line);
  }
}

}  // namespace pedido
