pedido_bench(bench_text ${CMAKE_CURRENT_SOURCE_DIR}/text.cpp DEPS report_text)
