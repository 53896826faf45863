# Turns an edition's UTF-8 text file (one slot a line) into a C++ source holding the texts in the
# edition's code page. iconv without //TRANSLIT fails on a character the code page cannot hold,
# and so does this script, so such a text stops the build.
#   cmake -DIN=<code>.txt -DOUT=<file>.cpp -DCODE=<code> -DCODEPAGE=<1250|1252> -P GenEdition.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/AnsiText.cmake)

ansi_text_lines(${IN} ${CODEPAGE} ${OUT}.ansi "a text" slots)
list(LENGTH slots count)
if(NOT count EQUAL 16)
  message(FATAL_ERROR "${count} lines; an edition has exactly 16 texts, one a line (${IN})")
endif()

set(body "")
foreach(slot ${slots})
  ansi_literal_text("${slot}" s)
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
