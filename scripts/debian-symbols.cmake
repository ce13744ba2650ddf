# Writes the symbols file of the Debian library package from abi/*.txt: the
# version node and every exported name in it, each with the release it first
# appeared in. A name the file already lists keeps its release; a new one
# takes the project's version.
#   cmake [-DOUT=<file, default debian/libvzdecode1.symbols>] -P scripts/debian-symbols.cmake
# scripts/test-packages.sh writes it into a scratch file and compares it with
# the checked-in one.
set(src ${CMAKE_CURRENT_LIST_DIR}/..)
include(${src}/cmake/AbiNames.cmake)

file(STRINGS ${src}/CMakeLists.txt project_line REGEX "^project\\(vzdecode VERSION ")
if(NOT project_line MATCHES "VERSION ([0-9]+)\\.([0-9]+\\.[0-9]+)")
  message(FATAL_ERROR "no project version in CMakeLists.txt")
endif()
set(version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
set(soname libvzdecode.so.${CMAKE_MATCH_1})
set(package libvzdecode${CMAKE_MATCH_1})

set(checked_in ${src}/debian/${package}.symbols)
if(NOT OUT)
  set(OUT ${checked_in})
endif()

# The release of each name the checked-in file lists.
if(EXISTS ${checked_in})
  file(STRINGS ${checked_in} lines REGEX "^ [^ ]+@${VZ_ABI_VERSION_NODE} ")
  foreach(line ${lines})
    string(REGEX REPLACE "^ ([^@]+)@[^ ]+ ([^ ]+)$" "\\1;\\2" pair "${line}")
    list(GET pair 0 name)
    list(GET pair 1 since)
    set(since_${name} ${since})
  endforeach()
endif()

file(GLOB lists ${src}/abi/*.txt)
vz_abi_names(names ${lists})
set(text "${soname} ${package} #MINVER#\n* Build-Depends-Package: libvzdecode-dev\n")
foreach(name ${VZ_ABI_VERSION_NODE} ${names})
  set(since ${version})
  if(DEFINED since_${name})
    set(since ${since_${name}})
  endif()
  string(APPEND text " ${name}@${VZ_ABI_VERSION_NODE} ${since}\n")
endforeach()
file(WRITE ${OUT} "${text}")
