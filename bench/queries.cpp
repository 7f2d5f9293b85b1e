// Opening and walking the 2,000-line order (000999 / 9000) through our query layer, and, for
// comparison, the command-line client of the server running the same SELECT. Needs the local
// server (scripts/db-up).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/OrderQueries.h"
#include "data/TZConnection.h"
#include "data/TZQuery.h"

namespace pedido {
namespace {

// Touches every field of every row, as the report does when it walks the lines.
size_t walk(TZQuery& query) {
  size_t cells = 0;
  for (query.first(); !query.eof(); query.next())
    for (size_t i = 0; i < query.fieldCount(); ++i)
      cells += query.field(i).value().isNull() ? 0 : 1;
  return cells;
}

void openWalkClose(TZConnection& conn, benchmark::State& state) {
  TZQuery lines(u"zqDetPedido");
  lines.setConnection(&conn);
  lines.setSQL(detPedidoSql());
  lines.paramByName("PROVEEDOR").setAsString(u"000999");
  lines.paramByName("PEDIDO").setAsInteger(9000);
  lines.open();
  if (lines.recordCount() != 2000) state.SkipWithError("order 000999/9000 has not 2,000 lines");
  benchmark::DoNotOptimize(walk(lines));
  lines.close();
}

// Open + fetch + walk on an attached connection: the work a print does per order.
void BM_OpenAndWalk2000Lines(benchmark::State& state) {
  TZConnection conn;
  conn.connect();
  for (auto _ : state) openWalkClose(conn, state);
}
BENCHMARK(BM_OpenAndWalk2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, attaching first: what one run of the tool pays.
void BM_AttachOpenAndWalk2000Lines(benchmark::State& state) {
  for (auto _ : state) {
    TZConnection conn;
    conn.connect();
    openWalkClose(conn, state);
  }
}
BENCHMARK(BM_AttachOpenAndWalk2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The server's own command-line client with the same statement, parameters written in,
// output discarded: the whole process, attach included.
void BM_IsqlSameSelect(benchmark::State& state) {
  const std::filesystem::path script = std::filesystem::temp_directory_path() /
                                       ("bench-queries-" + std::to_string(getpid()) + ".sql");
  {
    std::ofstream out(script);
    for (const std::string& line : detPedidoSql()) out << line << "\n";
    out << ";\n";
  }
  std::string sql;
  {
    std::ifstream in(script);
    sql.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const auto& [name, value] :
       {std::pair<std::string, std::string>{":PROVEEDOR", "'000999'"}, {":PEDIDO", "9000"}})
    sql.replace(sql.find(name), name.size(), value);
  std::ofstream(script) << sql;
  const std::string command = "isql-fb -q -ch WIN1252 -user SYSDBA -password plumtree7 -i '" +
                              script.string() + "' localhost/3055:tessilia >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("isql-fb failed");
      break;
    }
  }
  std::filesystem::remove(script);
}
BENCHMARK(BM_IsqlSameSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pedido

BENCHMARK_MAIN();
