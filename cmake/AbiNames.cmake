# The exported names: abi/*.txt, one list per family, one name a line (lines
# that do not start with a letter or an underscore are comments). The
# library's version script and the test of its exports both read them here.
include_guard(GLOBAL)

# The version node of every export on ELF hosts.
set(VZ_ABI_VERSION_NODE VZDECODE_1.0)

# vz_abi_names(<var> <list file>...): the names of the lists, sorted; fails
# on a name listed twice.
function(vz_abi_names var)
  set(names "")
  foreach(f ${ARGN})
    file(STRINGS ${f} listed REGEX "^[A-Za-z_]")
    list(APPEND names ${listed})
  endforeach()
  list(SORT names)
  set(unique ${names})
  list(REMOVE_DUPLICATES unique)
  if(NOT names STREQUAL unique)
    message(FATAL_ERROR "the export list names a function twice")
  endif()
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# vz_version_script(<output> <list file>...): a linker version script that
# puts every listed name into VZ_ABI_VERSION_NODE and makes every other
# symbol local. Rewritten only when its text changes, so an unchanged list
# relinks nothing.
function(vz_version_script out)
  vz_abi_names(names ${ARGN})
  list(JOIN names ";\n    " globals)
  file(CONFIGURE OUTPUT ${out} CONTENT
"/* Generated from abi/*.txt at configure time; do not edit. */
${VZ_ABI_VERSION_NODE} {
  global:
    ${globals};
  local:
    *;
};
" @ONLY)
endfunction()
