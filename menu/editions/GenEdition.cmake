# Turns an edition's UTF-8 text file (one slot a line) into a C++ source holding the texts in the
# edition's code page. iconv without //TRANSLIT fails on a character the code page cannot hold,
# and so does this script, so such a text stops the build.
#   cmake -DIN=<code>.txt -DOUT=<file>.cpp -DCODE=<code> -DCODEPAGE=<1250|1252> -P GenEdition.cmake
cmake_minimum_required(VERSION 3.25)
set(converted ${OUT}.ansi)
execute_process(
  COMMAND iconv -f UTF-8 -t CP${CODEPAGE} ${IN}
  OUTPUT_FILE ${converted}
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${converted})
  message(FATAL_ERROR "a text cannot be held by code page ${CODEPAGE} (${IN}): ${err}")
endif()

file(READ ${converted} hex HEX)
file(REMOVE ${converted})
string(LENGTH "${hex}" hexlen)

# Split at LF (a CR before it is dropped) and write every byte as an octal escape when it is not
# plain printable ASCII (quotes, backslash, '?' and the characters CMake's lists treat
# specially included), so the source stays 7-bit and no escape can swallow the next character.
set(slots)
set(current "")
set(pos 0)
while(pos LESS hexlen)
  string(SUBSTRING "${hex}" ${pos} 2 byte)
  math(EXPR pos "${pos} + 2")
  math(EXPR value "0x${byte}")
  if(value EQUAL 10)
    list(APPEND slots "${current}")
    set(current "")
  elseif(value EQUAL 13)
  elseif(value GREATER_EQUAL 32 AND value LESS 127 AND NOT value EQUAL 34 AND NOT value EQUAL 92
         AND NOT value EQUAL 63 AND NOT value EQUAL 59 AND NOT value EQUAL 91
         AND NOT value EQUAL 93)
    string(ASCII ${value} ch)
    string(APPEND current "${ch}")
  else()
    math(EXPR o1 "${value} / 64")
    math(EXPR o2 "(${value} / 8) % 8")
    math(EXPR o3 "${value} % 8")
    string(APPEND current "\\${o1}${o2}${o3}")
  endif()
endwhile()
if(NOT current STREQUAL "")
  list(APPEND slots "${current}")
endif()
list(LENGTH slots count)
if(NOT count EQUAL 16)
  message(FATAL_ERROR "${count} lines; an edition has exactly 16 texts, one a line (${IN})")
endif()

set(body "")
foreach(s ${slots})
  string(APPEND body "    \"${s}\",\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from menu/editions/${CODE}.txt (code page ${CODEPAGE}); do not edit.\n"
"#include \"Editions.h\"\n\n"
"namespace editions {\n\n"
"namespace {\n"
"const std::string texts[SlotCount + 1] = {\n"
"    \"\",\n"
"${body}"
"};\n"
"}  // namespace\n\n"
"const std::string& Text(int slot) {\n"
"    return slot >= 1 && slot <= SlotCount ? texts[slot] : texts[0];\n"
"}\n"
"const char* Code() { return \"${CODE}\"; }\n"
"int CodePage() { return ${CODEPAGE}; }\n\n"
"}  // namespace editions\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
