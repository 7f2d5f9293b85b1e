# The whole-process benchmark (bench/whole-process.sh): the database and PDF floors it compares
# pedidopdf with, and pedidopdf on a throwaway database.
find_library(FBCLIENT_LIBRARY NAMES fbclient REQUIRED)
find_path(FBCLIENT_INCLUDE_DIR ibase.h REQUIRED)
find_package(ZLIB REQUIRED)

set(wp ${CMAKE_CURRENT_SOURCE_DIR}/whole-process)
add_executable(order_statements ${wp}/order_statements.cpp)
target_link_libraries(order_statements PRIVATE data)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/order_statements.h
  COMMAND order_statements ${CMAKE_CURRENT_BINARY_DIR}/order_statements.h
  DEPENDS order_statements
  COMMENT "Order statements for the database floor")

add_executable(db_floor ${wp}/db_floor.c ${CMAKE_CURRENT_BINARY_DIR}/order_statements.h)
target_include_directories(db_floor PRIVATE ${FBCLIENT_INCLUDE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(db_floor PRIVATE ${FBCLIENT_LIBRARY})

add_executable(pdf_floor ${wp}/pdf_floor.c)
target_link_libraries(pdf_floor PRIVATE ZLIB::ZLIB)

add_executable(pedidopdf_at ${wp}/pedidopdf_at.cpp)
target_link_libraries(pedidopdf_at PRIVATE app_lib)

add_custom_target(whole_process DEPENDS pedidopdf db_floor pdf_floor pedidopdf_at)
