pedido_bench(bench_truetype ${CMAKE_CURRENT_SOURCE_DIR}/truetype.cpp DEPS truetype)
