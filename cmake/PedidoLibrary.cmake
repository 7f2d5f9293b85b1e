# The .cpp files of a folder for the system being built. A folder's platform layers are the
# files that talk to the operating system; the Windows build takes the file of the same name
# from the folder's windows/ sub-folder instead, plus any Windows-only file there.
function(pedido_sources out dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(WIN32)
    file(GLOB windows_sources CONFIGURE_DEPENDS ${dir}/windows/*.cpp)
    foreach(windows_source IN LISTS windows_sources)
      get_filename_component(name ${windows_source} NAME)
      list(REMOVE_ITEM sources ${dir}/${name})
    endforeach()
    list(APPEND sources ${windows_sources})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# pedido_library(<name> DIR <dir> [DEPS <libs...>])
# One static library from the .cpp files of one folder (not its sub-folders but windows/). A
# folder with no sources yet becomes an interface library, so dependants link the same either
# way.
function(pedido_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  get_filename_component(dir ${ARG_DIR} ABSOLUTE)
  pedido_sources(sources ${dir})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pedido_test(<name> DIR <dir> [DEPS <libs...>])
# One GoogleTest executable from the .cpp files of one test folder, registered with CTest.
function(pedido_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  get_filename_component(dir ${ARG_DIR} ABSOLUTE)
  pedido_sources(sources ${dir})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PEDIDOPDF_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PEDIDOPDF_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # Listing the tests runs the executable under the emulator: at test time, when the test
    # run has its emulator ready, not at build time.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
                         PROPERTIES TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
