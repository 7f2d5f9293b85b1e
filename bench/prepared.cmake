pedido_bench(bench_prepared ${CMAKE_CURRENT_SOURCE_DIR}/prepared.cpp DEPS report_prepared)
