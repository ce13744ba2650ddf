# Writes the C example of the README (the first ```c block under "Using the
# library from C") to OUT, so the example is compiled and run as a test.
#   cmake -DREADME=<README.md> -DOUT=<file.c> -P readme_example.cmake
file(READ ${README} text)
string(FIND "${text}" "## Using the library from C" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${README}: no section \"Using the library from C\"")
endif()
string(SUBSTRING "${text}" ${at} -1 text)
string(FIND "${text}" "```c\n" open)
if(open EQUAL -1)
  message(FATAL_ERROR "${README}: no C example under \"Using the library from C\"")
endif()
math(EXPR open "${open} + 5")
string(SUBSTRING "${text}" ${open} -1 text)
string(FIND "${text}" "```" close)
if(close EQUAL -1)
  message(FATAL_ERROR "${README}: the C example is not closed")
endif()
string(SUBSTRING "${text}" 0 ${close} example)
file(WRITE ${OUT}.new "/* From README.md: do not edit. */\n${example}")
# Rewritten only when it changed, so the build does not recompile it for nothing.
configure_file(${OUT}.new ${OUT} COPYONLY)
file(REMOVE ${OUT}.new)
