#pragma once

namespace pedido {

// Ends the process with `status` once the run is over: the connection detached, the document
// closed and renamed. It flushes the standard streams and skips the exit-time handlers of the
// libraries loaded on the way, among them the Firebird client's shutdown, which pauses about
// 50 ms and has nothing left to do by then. Sanitizer builds exit as usual.
[[noreturn]] void endProcess(int status);

}  // namespace pedido
