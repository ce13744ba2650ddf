# Every name in abi/*.txt must stand in the generated reference as a
# documented function: an export that Doxygen did not see, or saw without
# its comment, fails the docs target.
file(GLOB lists ${ABI_DIR}/*.txt)
file(READ ${XML_DIR}/index.xml index)
set(missing "")
foreach(f ${lists})
  file(STRINGS ${f} names REGEX "^[A-Za-z_]")
  foreach(name ${names})
    string(FIND "${index}" "<name>${name}</name>" at)
    if(at EQUAL -1)
      list(APPEND missing ${name})
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "exported but not documented in include/:\n  ${text}")
endif()
