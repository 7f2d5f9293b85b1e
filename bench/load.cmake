# The tool pointed at a throwaway database, for scripts/load.
add_executable(pedidopdf_on ${CMAKE_CURRENT_SOURCE_DIR}/load/pedidopdf_on.cpp)
target_link_libraries(pedidopdf_on PRIVATE app_lib)
