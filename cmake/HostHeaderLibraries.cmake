# For a cross build: the inspector's header-only libraries from the build
# host's Debian packages (CLI11, nlohmann-json, fmt), as imported targets of
# the names their own package files give. Their folders are linked into
# <build>/host-headers, so that the target's compiler sees them and nothing
# else of the host's /usr/include. fmt is used header-only (FMT_HEADER_ONLY):
# the host's compiled fmt is not for the target.
include_guard(GLOBAL)

function(vz_host_header_library target folder)
  set(dir /usr/include)
  if(NOT IS_DIRECTORY ${dir}/${folder})
    message(FATAL_ERROR "${folder} headers not found in ${dir} (Debian package ${ARGV2})")
  endif()
  set(staged ${PROJECT_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${staged})
  if(NOT EXISTS ${staged}/${folder})
    file(CREATE_LINK ${dir}/${folder} ${staged}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
endfunction()

vz_host_header_library(CLI11::CLI11 CLI libcli11-dev)
vz_host_header_library(nlohmann_json::nlohmann_json nlohmann nlohmann-json3-dev)
vz_host_header_library(fmt::fmt fmt libfmt-dev)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
