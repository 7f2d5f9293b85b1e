# pedido_fuzz_target(<name> SOURCE <file> [DEPS <libs...>])
# With PEDIDOPDF_FUZZ (a clang build): the libFuzzer executable <name> from one source that
# defines LLVMFuzzerTestOneInput. The same source also builds the corpus replay test
# (tests/fuzz/), so every compiler runs it.
function(pedido_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  if(NOT PEDIDOPDF_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -g)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# pedido_corpus_replay(<name> FUZZER <file> CORPUS <dir> [DEPS <libs...>])
# A GoogleTest that feeds every file of a fuzz target's corpus (a folder in the source tree)
# once to the target's entry point, so that an input fuzzing found stays fixed; one CTest entry.
function(pedido_corpus_replay name)
  cmake_parse_arguments(ARG "" "FUZZER;CORPUS" "DEPS" ${ARGN})
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/CorpusReplay.cpp
                         ${PROJECT_SOURCE_DIR}/${ARG_FUZZER})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    PEDIDOPDF_CORPUS_DIR="${PROJECT_SOURCE_DIR}/${ARG_CORPUS}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
