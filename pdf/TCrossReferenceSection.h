#pragma once

#include <cstdint>
#include <vector>

namespace pedido {

class PdfOutput;

// One entry of the cross-reference table: where object FId starts in the file.
struct TCrossReferenceEntry {
  int FId = 0;
  uint64_t FOffset = 0;
  int FSubsection = 0;  // entries in the subsection starting here; 0 when none starts here
  int FGenerationNumber = 0;
  bool FFreeEntry = false;
};

// The document's object numbers and their offsets. Numbers are handed out in order by
// AddNext; an object reserved before it can be written gets its offset later by SetOffset.
class TCrossReferenceSection {
 public:
  TCrossReferenceSection() { Reset(); }

  // Empties the section, leaving only the head of the free list (object 0, generation 65535).
  void Reset();
  // Takes the next free number and records `offset` for it.
  int AddNext(uint64_t offset);
  // Corrects the offset of a number given out earlier; adds the entry if it is unknown.
  void SetOffset(int id, uint64_t offset);
  // Writes "xref" and the table. Throws EPdfError when two entries share a number.
  void Write(PdfOutput& out);

  int NextId() const { return FNextId; }
  void SetNextId(int id) { FNextId = id; }
  const std::vector<TCrossReferenceEntry>& Entries() const { return FEntries; }

 private:
  void MarkSubsections();

  std::vector<TCrossReferenceEntry> FEntries;
  bool FSingleCharacterEOL = false;
  uint64_t FSectionOffset = 0;
  int FNextId = 1;
};

}  // namespace pedido
