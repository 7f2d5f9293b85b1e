#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pdf/DeflatePieces.h"
#include "pdf/StreamDeflater.h"

namespace pedido {

// Deflates one stream at a time on a thread of its own, at the fastest level, so that the
// writer can draw the next page while the last one is compressed. A stream is deflated whole,
// or in pieces that are joined later (DeflatePieces.h).
class BackgroundDeflater {
 public:
  BackgroundDeflater();
  ~BackgroundDeflater();  // waits for the stream in hand
  BackgroundDeflater(const BackgroundDeflater&) = delete;
  BackgroundDeflater& operator=(const BackgroundDeflater&) = delete;

  // Hands `body` over; the stream handed over before must have been taken. `body` comes back
  // empty, holding the buffer of an earlier stream, so pages reuse two buffers in turn.
  void start(std::string& body);
  // Waits for the stream handed over last: its deflated bytes, valid until the next start.
  // Rethrows what deflating it threw.
  std::string_view take();

  // The same for a stream deflated in pieces, cut at `cuts` (offsets into `body`, in order):
  // `cuts.size() + 1` pieces, some maybe empty.
  void startPieces(std::string& body, std::vector<std::size_t> cuts);
  std::vector<DeflatedPiece> takePieces();

 private:
  void handOver(std::string& body, std::vector<std::size_t>* cuts);
  // Waits for the job handed over last; rethrows what it threw.
  void wait();
  void run(std::stop_token stop);
  void deflatePieces();

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::string input_;
  std::string output_;
  bool inPieces_ = false;  // the job is deflating input_ in pieces
  std::vector<std::size_t> cuts_;
  std::vector<DeflatedPiece> pieces_;
  bool handedOver_ = false;  // a stream was started and not yet taken
  bool ready_ = false;       // its result is in output_ (or error_)
  std::exception_ptr error_;
  // The worker's own, not a thread-local one: a thread-local with a destructor is not safely
  // torn down at thread exit by every runtime (the Windows one crashed in it).
  StreamDeflater deflater_{Z_BEST_SPEED};
  std::unique_ptr<PieceDeflater> pieceDeflater_;  // made on the first pieces job
  std::jthread thread_;                           // last: stopped and joined before the buffers go
};

}  // namespace pedido
