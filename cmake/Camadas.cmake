# Layers enforced by the build.
#
# Sources spell their includes "layer/File.h". Each layer gets its own include root in the build
# tree holding a single link, <root>/<layer> -> src/<layer>, and a target sees only the roots of
# the layers it links. An include of a layer that is not below it finds no such file and stops
# the compile. The layer graph itself lives in src/CMakeLists.txt; each folder lists its files.

set(LEITOR_RAIZES_DIR ${CMAKE_BINARY_DIR}/camadas)

# leitor_raiz(<target> <dir>): the include root that shows only src/<dir> as "<dir>/...".
function(leitor_raiz alvo dir)
  set(_raiz ${LEITOR_RAIZES_DIR}/${alvo})
  get_filename_component(_pai ${_raiz}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${_pai})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${_raiz}/${dir} SYMBOLIC)
  add_library(${alvo}_raiz INTERFACE)
  target_include_directories(${alvo}_raiz INTERFACE ${_raiz})
  set_property(GLOBAL APPEND PROPERTY LEITOR_CAMADAS ${alvo})
  set_property(GLOBAL PROPERTY LEITOR_CAMADA_DIR_${alvo} ${dir})
endfunction()

# leitor_camada(<target> <dir> USA <targets...>): a layer library; its files are listed in
# src/<dir>/CMakeLists.txt, it may include only the layers it USA (and theirs, transitively).
function(leitor_camada alvo dir)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "" "" "USA")
  add_library(${alvo} STATIC)
  leitor_raiz(${alvo} ${dir})
  target_link_libraries(${alvo} PUBLIC ${alvo}_raiz ${_arg_USA})
  set_property(GLOBAL PROPERTY LEITOR_CAMADA_USA_${alvo} ${alvo}_raiz ${_arg_USA})
  add_subdirectory(${dir})
  leitor_lista_completa(${alvo} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  leitor_cabecalhos_comuns(${alvo})
endfunction()

# leitor_programa(<target> <dir> USA <targets...>): a program that is a layer of its own.
function(leitor_programa alvo dir)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "" "" "USA")
  add_executable(${alvo})
  leitor_raiz(${alvo} ${dir})
  target_link_libraries(${alvo} PRIVATE ${alvo}_raiz ${_arg_USA})
  set_property(GLOBAL PROPERTY LEITOR_CAMADA_USA_${alvo} ${alvo}_raiz ${_arg_USA})
  add_subdirectory(${dir})
  leitor_lista_completa(${alvo} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
endfunction()

# leitor_cabecalhos_comuns(<target>): Qt's and the standard library's most used headers, parsed
# once per layer instead of once per file (LEITOR_PCH).
function(leitor_cabecalhos_comuns alvo)
  if(LEITOR_PCH)
    target_precompile_headers(${alvo} PRIVATE <QByteArray> <QString> <QStringList> <algorithm> <memory>
                              <optional> <vector>)
  endif()
endfunction()

# leitor_lista_completa(<target> <folder>): fails the configure when a .cpp or .h in <folder>
# is missing from the target's list, so a file brought in by a merge is never silently left out.
function(leitor_lista_completa alvo pasta)
  file(GLOB _presentes RELATIVE ${pasta} ${pasta}/*.cpp ${pasta}/*.h)
  get_target_property(_fontes ${alvo} SOURCES)
  set(_listados)
  foreach(_f IN LISTS _fontes)
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${pasta})
    get_filename_component(_dir ${_abs} DIRECTORY)
    if(_dir STREQUAL pasta)
      get_filename_component(_nome ${_abs} NAME)
      list(APPEND _listados ${_nome})
    endif()
  endforeach()
  list(REMOVE_ITEM _presentes ${_listados})
  if(_presentes)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${pasta})
    list(JOIN _presentes ", " _faltam)
    message(FATAL_ERROR "Not listed in ${_rel}/CMakeLists.txt: ${_faltam}")
  endif()
endfunction()
