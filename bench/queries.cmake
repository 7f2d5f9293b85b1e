pedido_bench(bench_queries ${CMAKE_CURRENT_SOURCE_DIR}/queries.cpp DEPS data)
