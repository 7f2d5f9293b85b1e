pedido_bench(bench_expr ${CMAKE_CURRENT_SOURCE_DIR}/expr.cpp DEPS report_expr templates)
