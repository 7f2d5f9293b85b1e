#pragma once

#include <string>
#include <string_view>

namespace pedido {

class PdfOutput;

// Deflates all of `source` into `dest` (zlib format, window bits 15, memory level 8, default
// strategy). `level` indexes the table none, fastest, default, best; the writer passes 1.
// Throws ECompressionError with zlib's text for the error code.
void CompressStream(std::string_view source, std::string& dest, int level = 1);

// Finishes a stream object whose header line and "<<" (plus any entries of the caller's own)
// are already written: "/Length n", "/Filter/FlateDecode" when compressing, ">>" CR LF,
// "stream" CR LF, the body, LF, "endstream" CR LF, "endobj" CR LF. Consumes `body`.
// `objectNumber` would key the encryption of the body, which this writer does not do.
void WriteStreamObject(PdfOutput& out, std::string&& body, int objectNumber, bool compress,
                       bool encrypt = false);

// The same for a body deflated beforehand (`deflated`) or to be written as it is.
void WriteStreamData(PdfOutput& out, std::string_view data, bool deflated);

}  // namespace pedido
