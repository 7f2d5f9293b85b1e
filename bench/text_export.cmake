pedido_bench(bench_text_export ${CMAKE_CURRENT_SOURCE_DIR}/text_export.cpp DEPS pdf)
