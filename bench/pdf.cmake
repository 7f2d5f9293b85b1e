pedido_bench(bench_pdf ${CMAKE_CURRENT_SOURCE_DIR}/pdf.cpp DEPS pdf)
