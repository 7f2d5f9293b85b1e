/* PDF floor of the whole-process benchmark: the least a program does to write the streams our
 * document holds. It reads each stream's uncompressed bytes (the content streams and font
 * programs taken from our own output), deflates them at level 1 with one reused zlib state, as
 * our writer does, and writes them as numbered stream objects with a cross-reference table.
 * The document's other objects (a few kilobytes of dictionaries) are left out.
 *
 *   pdf_floor OUTPUT.pdf STREAM...
 *
 * It prints "streams N in IN out OUT" (byte counts). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

static void fail(const char* what, const char* name) {
  fprintf(stderr, "pdf_floor: %s %s\n", what, name);
  exit(1);
}

static unsigned char* readAll(const char* name, size_t* size) {
  FILE* in = fopen(name, "rb");
  if (!in) fail("cannot read", name);
  fseek(in, 0, SEEK_END);
  const long length = ftell(in);
  fseek(in, 0, SEEK_SET);
  unsigned char* data = malloc(length > 0 ? (size_t)length : 1);
  if (!data || fread(data, 1, (size_t)length, in) != (size_t)length) fail("cannot read", name);
  fclose(in);
  *size = (size_t)length;
  return data;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: pdf_floor OUTPUT.pdf STREAM...\n");
    return 2;
  }
  FILE* out = fopen(argv[1], "wb");
  if (!out) fail("cannot create", argv[1]);
  const int count = argc - 2;
  long* offsets = calloc((size_t)count + 1, sizeof(long));
  z_stream z;
  memset(&z, 0, sizeof z);
  if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) fail("zlib", "init");
  unsigned char* packed = NULL;
  size_t packedCapacity = 0, totalIn = 0, totalOut = 0;
  long position = fprintf(out, "%%PDF-1.7\n");
  for (int i = 0; i < count; ++i) {
    size_t size = 0;
    unsigned char* data = readAll(argv[i + 2], &size);
    deflateReset(&z);
    const size_t bound = deflateBound(&z, size);
    if (bound > packedCapacity) {
      free(packed);
      packed = malloc(packedCapacity = bound);
      if (!packed) fail("out of memory", "");
    }
    z.next_in = data;
    z.avail_in = (uInt)size;
    z.next_out = packed;
    z.avail_out = (uInt)bound;
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) fail("zlib", argv[i + 2]);
    const size_t length = bound - z.avail_out;
    offsets[i] = position;
    position +=
        fprintf(out, "%d 0 obj\n<</Length %zu/Filter/FlateDecode>>\nstream\n", i + 1, length);
    position += (long)fwrite(packed, 1, length, out);
    position += fprintf(out, "\nendstream\nendobj\n");
    totalIn += size;
    totalOut += length;
    free(data);
  }
  deflateEnd(&z);
  const long xref = position;
  fprintf(out, "xref\n0 %d\n0000000000 65535 f \n", count + 1);
  for (int i = 0; i < count; ++i) fprintf(out, "%010ld 00000 n \n", offsets[i]);
  fprintf(out, "trailer\n<</Size %d>>\nstartxref\n%ld\n%%%%EOF\n", count + 1, xref);
  if (fclose(out) != 0) fail("cannot write", argv[1]);
  printf("streams %d in %zu out %zu\n", count, totalIn, totalOut);
  return 0;
}
