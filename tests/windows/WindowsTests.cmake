# The tests of the Windows build, run under Wine by scripts/test: the suites that need neither
# the server nor POSIX calls, the Windows layers' own suite, the failure lines of
# pedidopdf.exe, the same order printed here and by the Linux build, and real orders from the
# server printed by both.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gmock gtest_main)
  target_compile_options(${lib} PRIVATE -w -g0)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
include(GoogleTest)

# Text layout over the Windows font service, and the font reader and subsetter; the other
# suites read font files by path or use POSIX calls and run on Linux only for now.
pedido_test(test_truetype DIR pdf/truetype DEPS truetype)
pedido_test(test_report_text DIR report/text DEPS report_text)
pedido_test(test_windows DIR windows DEPS printmodule)

add_executable(render_order windows/render/RenderOrder.cpp)
target_link_libraries(render_order PRIVATE printmodule)
target_link_options(render_order PRIVATE -static)

# A client library that loads and refuses every attach.
add_library(standin_fbclient SHARED windows/standin/StandInClient.cpp)
set_target_properties(standin_fbclient PROPERTIES PREFIX "" OUTPUT_NAME fbclient
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/standin)

set(PEDIDOPDF_LINUX_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH
    "The Linux build whose documents the Windows build's are compared with")
add_test(NAME windows.CommandLineFailures
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/command-line-failures $<TARGET_FILE:pedidopdf>
                 $<TARGET_FILE:standin_fbclient>)
add_test(NAME windows.SameOrderSamePdf
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/same-order-same-pdf
                 ${PEDIDOPDF_LINUX_BUILD}/tests/render_order $<TARGET_FILE:render_order>)
# Real orders from the real server through the fbclient.dll bridge (tools/wine-fbclient).
add_test(NAME windows.RealOrder
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/real-order ${PEDIDOPDF_LINUX_BUILD}/pedidopdf
                 $<TARGET_FILE:pedidopdf> ${PROJECT_BINARY_DIR}/wine-fbclient)
# The zip that scripts/package --windows makes.
add_test(NAME windows.PackageZip
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/package-zip
                 ${PROJECT_SOURCE_DIR}/scripts/windows-zip ${PROJECT_BINARY_DIR})
set_tests_properties(windows.CommandLineFailures windows.SameOrderSamePdf windows.RealOrder
                     windows.PackageZip PROPERTIES TIMEOUT 300)
