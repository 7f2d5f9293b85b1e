pedido_bench(bench_engine ${CMAKE_CURRENT_SOURCE_DIR}/engine.cpp DEPS report)
