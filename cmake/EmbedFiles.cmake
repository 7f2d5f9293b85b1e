# cmake -DOUT=<file> -P EmbedFiles.cmake -- <files...>
# Writes OUT, a C++ file that defines pedido::embeddedFile(name): the bytes of each of the files
# by its file name, or nullptr for an unknown name. The files come one per argument after "--",
# so a path may hold blanks (or semicolons) and still stay one path.
set(files "")
set(listed FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(listed)
    list(APPEND files "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(listed TRUE)
  endif()
endforeach()

set(body "#include <cstring>\n#include <string_view>\n\nnamespace pedido {\n\nconst std::string_view* embeddedFile(std::string_view name) {\n")
foreach(f IN LISTS files)
  get_filename_component(n "${f}" NAME)
  file(READ "${f}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hex "${hex}")
  string(MAKE_C_IDENTIFIER "${n}" id)
  string(APPEND body "  static const char ${id}_data[] = {${hex} 0};\n")
  string(APPEND body "  static const std::string_view ${id}{${id}_data, sizeof ${id}_data - 1};\n")
  string(APPEND body "  if (name == \"${n}\") return &${id};\n")
endforeach()
string(APPEND body "  return nullptr;\n}\n\n}  // namespace pedido\n")
file(WRITE "${OUT}" "${body}")
