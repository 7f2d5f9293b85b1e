#pragma once

#include "platform/core/Exception.h"

namespace pedido {

// Failures of the PDF writer. The messages are what the report's error box shows.
PEDIDO_DECLARE_EXCEPTION(EPdfError, Exception);
// The output file could not be created, written or put in place.
PEDIDO_DECLARE_EXCEPTION(EFileCreateError, EPdfError);
PEDIDO_DECLARE_EXCEPTION(EFileWriteError, EPdfError);
// Deflate failed; the message is zlib's own text for the error code.
PEDIDO_DECLARE_EXCEPTION(ECompressionError, EPdfError);

}  // namespace pedido
